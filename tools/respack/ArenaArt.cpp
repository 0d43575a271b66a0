// The arena's atlas of the group "BiWuChang": background, tab skins, the two hanging buttons (58
// wide, so that they hang from x 29), portraits, nine-slice quality frames, badges and plates, the
// drill cards' back and buttons, the reward mark and the report pieces.
#include <SDL2/SDL.h>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec arenaAtlas() {
  std::vector<Tex> t = {{"biwuchangBg", 640, 700}, {"biwujiangli", 58, 120}, {"biwuzhankuang", 58, 120},
                        {"couren", 36, 36},        {"biwuRankNo", 44, 30},   {"biwuRankBg", 640, 220},
                        {"topnameBg", 110, 30},    {"rankBg", 90, 60},
                        // The top list writes white on its rows: a dark row of its own, found
                        // before the shared light one of the item lists.
                        {"choseBoxBg", 306, 121}};
  // The drill page, the reward rows and the report page.
  for (const Tex& x : std::vector<Tex>{{"caolianBtn1", 160, 60}, {"caolianBtn2", 160, 60}, {"caolianBg1", 640, 200},
                                       {"caolianBg2", 140, 120}, {"caolianBox", 115, 146}, {"winFlag", 40, 40},
                                       {"getFlag", 60, 40}, {"zhankuangArrow", 40, 24}, {"zhankuanBtn", 90, 44},
                                       {"zhankuangLine", 600, 4}})
    t.push_back(x);
  for (int i = 1; i <= 4; ++i) t.push_back({"biwuBtn0" + std::to_string(i), 200, 70});
  for (int i = 1; i <= 4; ++i) t.push_back({"h" + std::to_string(i), 107, 138});
  for (int i = 1; i <= 5; ++i) t.push_back({"c" + std::to_string(i), 16, 16});
  for (int i = 1; i <= 3; ++i) t.push_back({"biwuRankNo" + std::to_string(i), 44, 44});
  return {"atf_a/biwuchang", "biwuchang", false, t};
}

void writeArenaArt(Out& out) {
  SDL_Surface* s = newSurface(640, 560);
  backdrop(s, {0, 0, 640, 560}, 0x4A3A2AFF, 0x2A1E14FF, "zhankuang");
  out.write("Resource/biwuchang/zhankuang.jpg", jpgBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace respack
