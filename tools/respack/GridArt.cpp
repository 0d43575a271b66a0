// The floor grid's art: its tiles, contents, exit glow and particle textures (added to the atlas
// "grid" of the dungeon).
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

}  // namespace respack
