// The art of the power transfer ("TransPower": the drifting arrow and the arrow between the level
// figures), another player's view (its header band and the cards' frame, in the shared group) and
// the player information sheet ("InfoList": its backdrop and the experience bar). One page each.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

void writeColumn(Out& out, const std::string& folder, const std::string& stem, const std::vector<Tex>& texs) {
  int w = 0, h = 0;
  for (const auto& t : texs) {
    w = std::max(w, t.w + 2);
    h += t.h + 2;
  }
  SDL_Surface* s = newSurface(w, h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << stem << ".png\">\n";
  int y = 1;
  for (const auto& t : texs) {
    drawNamed(s, {1, y, t.w, t.h}, t.name, stem);
    xml << "  <SubTexture name=\"" << t.name << "\" x=\"1\" y=\"" << y << "\" width=\"" << t.w << "\" height=\"" << t.h
        << "\"/>\n";
    y += t.h + 2;
  }
  xml << "</TextureAtlas>\n";
  out.write(folder + "/" + stem + ".xml", xml.str());
  out.write(folder + "/" + stem + ".png", pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

void writePowerArt(Out& out) {
  writeColumn(out, "atf_a/transPower", "transPower", {{"transArrow", 80, 40}, {"levelArrow", 40, 30}});
  // Shared: another player's view opens over many screens and loads no group of its own.
  writeColumn(out, "atf_a/common", "otherView", {{"otherHeader", 640, 100}, {"otherFrame", 359, 362}});
  writeColumn(out, "atf_a/infoList", "infoList", {{"infoListBg", 600, 640}, {"infoExpBar", 330, 20}});
}

}  // namespace respack
