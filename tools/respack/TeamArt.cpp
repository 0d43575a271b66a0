// The atlases of the formation, passive-skill, comprehension and swap screens' own groups. The
// screens' hosts add their other textures here.
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec teamAtlas(const std::string& stem) {
  std::vector<Tex> t;
  if (stem == "team") {
    // Drawn at twice its size behind the three bonus columns.
    t = {{"teamBuffBg", 300, 120}};
  } else if (stem == "mental") {
    for (int i = 0; i <= 8; ++i) t.push_back({"mentalStudy" + std::to_string(i), 200, 200});
    t.push_back({"infobg", 300, 120});
  } else if (stem == "heroMind") {
    t = {{"hpPro", 115, 170}, {"ackPro", 115, 170}, {"defPro", 115, 170}, {"speedPro", 115, 170}, {"chose", 125, 180}};
  } else if (stem == "swapMind") {
    t = {{"nameBg", 160, 36}};
  }
  return {"atf_a/" + stem, stem, false, t};
}

}  // namespace respack
