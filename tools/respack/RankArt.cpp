// The card flip's and the two rankings' pictures, added to the tower atlas and the event atlas.
// The rankings write white on their rows: each group has its own dark row ("choseBoxBg"), found
// before the shared light one of the item lists.
#include "tools/respack/Pack.h"

namespace respack {

std::vector<Tex> rankTowerTextures() {
  return {{"SLT_T1", 560, 30}, {"SLT_T2", 50, 50},  {"SLT_T3", 40, 40},     {"SLT_T4", 40, 40},
          {"SLT_T5", 20, 120}, {"SLT_T6", 120, 120}, {"SLT_T7", 170, 230},  {"SLT_T8", 170, 230},
          {"SLT_smalBg", 60, 60}, {"rankItemBg", 270, 34}, {"rankBg", 50, 50}, {"choseBoxBg", 306, 121}};
}

std::vector<Tex> rankBossTextures() { return {{"rankItemBg", 270, 34}, {"rankBg", 50, 50}, {"choseBoxBg", 306, 121}}; }

}  // namespace respack
