// The atlases of the role page's group "Role" (loaded into the shared store) and of hero
// information's group "HeroInfo", with the heads of the role page fixture's heroes that the
// shared hero atlas does not carry. Placeholder art by name.
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec rolePageAtlas(const std::string& stem) {
  std::vector<Tex> t;
  if (stem == "role") {
    t = {{"teamBtn", 80, 96},       {"full", 18, 22},          {"light", 18, 22},      {"reputationVal", 390, 26},
         {"roleHeader", 640, 100},  {"roleFrame", 359, 362},   {"body_bg", 320, 330},  {"titleOrnament", 30, 24},
         {"titleHeadBand", 420, 34}};
    for (int id : {108, 109, 110}) t.push_back({"h" + std::to_string(id), 90, 90});
  } else if (stem == "heroInfo") {
    t = {{"probg", 600, 620}};
  }
  return {"atf_a/" + stem, stem, false, t};
}

}  // namespace respack
