// The friends screen's group "Friend" (the rows' chat button, the name input's background), the
// daily tasks' group "Task" (row and prize-box backgrounds, the tier plate, the reached and done
// stamps, the go button, the marker and the scenario's task icons), and the icons of the social
// scenario's tier items.
#include <SDL2/SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// Shelves of textures one below the other, a page as wide as the widest shelf.
void writeSheet(Out& out, const std::string& folder, const std::string& stem, const std::vector<Tex>& texs) {
  constexpr int kPageW = 1024;
  struct At {
    const Tex* tex;
    int x, y;
  };
  std::vector<At> placed;
  int x = 0, y = 0, shelf = 0;
  for (const auto& t : texs) {
    if (x > 0 && x + t.w > kPageW) {
      x = 0;
      y += shelf + 2;
      shelf = 0;
    }
    placed.push_back({&t, x, y});
    x += t.w + 2;
    shelf = std::max(shelf, t.h);
  }
  int h = 1;
  while (h < y + shelf) h *= 2;
  SDL_Surface* s = newSurface(kPageW, h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << stem << ".png\">\n";
  for (const auto& p : placed) {
    drawNamed(s, {p.x, p.y, p.tex->w, p.tex->h}, p.tex->name, stem);
    extrude(s, {p.x, p.y, p.tex->w, p.tex->h});
    xml << "  <SubTexture name=\"" << p.tex->name << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\""
        << p.tex->w << "\" height=\"" << p.tex->h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write(folder + "/" + stem + ".xml", xml.str());
  out.write(folder + "/" + stem + ".png", pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

void writeSocialArt(Out& out) {
  writeSheet(out, "atf_a/friend", "friend", {{"chatBtn", 70, 56}, {"inputBg", 400, 60}});
  writeSheet(out, "atf_a/task", "task",
             {{"taskBg", 600, 140},
              {"prizeBg", 600, 80},
              {"tierPlate", 100, 28},
              {"reachStamp", 60, 60},
              {"doneStamp", 90, 60},
              {"goBtn", 110, 50},
              {"tierMarker", 40, 20},
              {"taskIco1", 90, 90},
              {"taskIco2", 90, 90},
              {"taskIco3", 90, 90},
              {"taskIco4", 90, 90}});
  // Found by file when no texture of that name is loaded, as the shop's goods are.
  for (int id : {6001, 6002, 6003}) {
    SDL_Surface* s = newSurface(128, 128);
    const std::string name = "item" + std::to_string(id);
    panel(s, {0, 0, 80, 80}, colourOf(name), name);
    out.write("atf_a/item/" + name + ".atf", platform::atf::wrap(pngBytes(s)));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
