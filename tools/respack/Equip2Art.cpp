// The pictures of the equipment detail (group "EquipInfo": the attribute panel, the slot titles,
// the wash and gem buttons) and of the crafting page (group "EquipMake": the six kind icons and
// the glow behind the chosen one).
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec equip2Atlas(const std::string& stem) {
  std::vector<Tex> t;
  if (stem == "equipInfo") {
    t = {{"infoBg", 600, 290}, {"washBtn", 90, 60}, {"mountBtn", 90, 60}};
    for (int i = 1; i <= 4; ++i) t.push_back({"equipPosTitle" + std::to_string(i), 120, 30});
  } else if (stem == "equipMake") {
    for (int i = 1; i <= 6; ++i) t.push_back({"equipType" + std::to_string(i), 100, 100});
    t.push_back({"navBgLight", 110, 110});
  }
  return {"atf_a/" + stem, stem, false, t};
}

}  // namespace respack
