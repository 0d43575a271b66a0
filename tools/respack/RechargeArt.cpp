// The atlases of the payment screens: the recharge list and its VIP strip, the card screen and
// the VIP screen. The card screen draws the strip too, so its group also lists the recharge atlas.
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec rechargeAtlas() {
  return {"atf_a/recharge",
          "recharge",
          false,
          {{"icon1", 90, 90},
           {"icon2", 90, 90},
           {"icon3", 90, 90},
           {"extra8", 70, 70},
           {"extra10", 70, 70},
           {"extra12", 70, 70},
           {"t1", 300, 50},
           {"t2", 300, 50},
           {"rowBg", 600, 110},
           {"stripBg", 620, 70},
           {"vipBtn", 100, 60},
           {"closeBtn", 56, 56}}};
}

AtlasSpec cardAtlas() {
  return {"atf_a/card",
          "card",
          false,
          {{"cardBanner", 600, 110},
           {"weekCard", 290, 250},
           {"monthCard", 290, 250},
           {"yes1", 180, 56},
           {"no1", 180, 56},
           {"yes2", 180, 56},
           {"no2", 180, 56},
           {"getBtn", 130, 50},
           {"getBtnGrey", 130, 50},
           {"dayBg", 200, 32}}};
}

AtlasSpec vipAtlas() {
  return {"atf_a/vipScreen",
          "vipScreen",
          false,
          {{"tab0", 150, 80}, {"tab1", 150, 80}, {"stamp", 110, 70}, {"vipPanel", 460, 610}, {"closeBtn", 56, 56}}};
}

}  // namespace respack
