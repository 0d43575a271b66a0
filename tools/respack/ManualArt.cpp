// The manual screens' pictures: the groups "GestList" (the chooser's button bar), "GestInfo" (the
// description panel and the four kind titles) and "GestLearn" (the frame quarter, the level panel
// and the experience bar's pieces), and the icons of the manuals the "manuals" scenario holds.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

void writeSheet(Out& out, const std::string& folder, const std::string& stem, const std::vector<Tex>& texs) {
  const int pageW = 1024;
  struct Placed {
    const Tex* tex;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = 0, y = 0, shelf = 0;
  for (const auto& t : texs) {
    if (x + t.w + 2 > pageW) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    placed.push_back({&t, x + 1, y + 1});
    x += t.w + 2;
    shelf = std::max(shelf, t.h + 2);
  }
  SDL_Surface* s = newSurface(pageW, y + shelf);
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

void writeManualArt(Out& out) {
  writeSheet(out, "atf_a/gestList", "gestList", {{"listBtnBg", 640, 108}});
  writeSheet(out, "atf_a/gestInfo", "gestInfo",
             {{"proBg", 600, 260},
              {"gongPosTitle1", 90, 30},
              {"gongPosTitle2", 90, 30},
              {"gongPosTitle3", 90, 30},
              {"gongPosTitle4", 90, 30}});
  writeSheet(out, "atf_a/gestLearn", "gestLearn",
             {{"bg", 300, 360}, {"proBg", 600, 140}, {"l_side", 5, 20}, {"val", 20, 20}, {"r_side", 5, 20}});
  // Icons of the scenario's manuals, found by file when no texture of that name is loaded.
  for (int id = 3101; id <= 3111; ++id) {
    SDL_Surface* s = newSurface(128, 128);
    const std::string name = "item" + std::to_string(id);
    panel(s, {0, 0, 80, 80}, colourOf(name), name);
    out.write("atf_a/item/" + name + ".atf", platform::atf::wrap(pngBytes(s)));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
