// The pictures of the shop (group "Mall": the row marks, the next-refresh label, the refresh
// button), the lottery ("Lottery": board, selection frame, discount mark, price-tag and countdown
// backgrounds) and the events screen ("Active": tab skins and the completion stamp), and the
// icons of the shop scenario's goods, prizes and draw items.
#include <SDL2/SDL.h>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec mallAtlas(const std::string& stem) {
  std::vector<Tex> t;
  if (stem == "mall") {
    t = {{"reduce", 40, 40}, {"hide", 60, 20}, {"nextRefresh", 150, 36}, {"refreshBtn", 120, 50}};
  } else if (stem == "lottery") {
    t = {{"boardBg", 440, 440}, {"selectFrame", 90, 90}, {"discount", 40, 40}, {"costBg", 150, 32},
         {"timeBg", 240, 64}};
  } else if (stem == "active") {
    t = {{"tab0", 150, 80}, {"tab1", 150, 80}, {"stamp", 90, 60}};
  }
  return {"atf_a/" + stem, stem, false, t};
}

}  // namespace respack
