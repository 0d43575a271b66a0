// The floor grid's art: its tiles, contents, exit glow and particle textures (added to the atlas
// "grid" of the dungeon), and the tutorial atlas "guide" with the pointing hand's frames.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

std::vector<GridPiece> gridArtPieces() {
  std::vector<GridPiece> out;
  for (int i = 1; i <= 6; ++i) out.push_back({"grid" + std::to_string(i), 118, 118});
  for (const char* n : {"moneyGrid", "baoxiang", "gridMonster_1", "gridMonster_2", "gridSmallMonster1", "gridSmallMonster2",
                        "gridMonster1", "gridMonster2", "gridPlayer1", "wine1", "wine2", "dice", "unknown1", "unknown2"})
    out.push_back({n, 90, 90});
  for (int i = 1; i <= 8; ++i) out.push_back({"meng_" + std::to_string(i), 170, 160});
  for (int i = 1; i <= 3; ++i) out.push_back({"particle" + std::to_string(i), 16, 16});
  return out;
}

void writeGuideAtlas(Out& out) {
  std::vector<GridPiece> pieces;
  for (int i = 1; i <= 4; ++i) pieces.push_back({"shou_" + std::to_string(i), 60, 70});
  const int pageW = 256;
  int x = 0;
  SDL_Surface* page = newSurface(pageW, 128);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"guide.atf\">\n";
  for (const auto& p : pieces) {
    const SDL_Rect r{x + 1, 1, p.w, p.h};
    drawNamed(page, r, p.name, "guide");
    xml << "  <SubTexture name=\"" << p.name << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w
        << "\" height=\"" << r.h << "\"/>\n";
    x += p.w + 2;
  }
  xml << "</TextureAtlas>\n";
  out.write("atf_a/common/guide.xml", xml.str());
  out.write("atf_a/common/guide.atf", platform::atf::wrap(pngBytes(page)));
  SDL_FreeSurface(page);
}

}  // namespace respack
