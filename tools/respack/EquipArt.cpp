// The equipment screens' pictures: the host's group "Equip" (the washing modes' buttons, which
// stay in the shared manager) and the hero strip's band and switch in the shared group.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// Works in two passes. Every texture gets its place first, since the page height is known only
// after the last shelf. Drawing and XML then read the same list, so the written coordinates match
// the pixels. The stem names both files and is also the group handed to drawNamed.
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
    // The pointer refers into texs, which stays unchanged during the call. The 1-pixel offset
    // inside a cell 2 pixels larger leaves a margin for extrude.
    placed.push_back({&t, x + 1, y + 1});
    x += t.w + 2;
    shelf = std::max(shelf, t.h + 2);
  }
  // The height is exact, not rounded up to a power of two: equipShared fits one shelf, 116 + 2 =
  // 118 high.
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

void writeEquipArt(Out& out) {
  writeSheet(out, "atf_a/equip", "equip",
             {{"sliverWash0", 150, 50}, {"sliverWash1", 150, 50}, {"goldWash0", 150, 50}, {"goldWash1", 150, 50}});
  writeSheet(out, "atf_a/common", "equipShared", {{"head_bg", 640, 116}, {"noWear0", 90, 90}, {"noWear1", 90, 90}});
}

}  // namespace respack
