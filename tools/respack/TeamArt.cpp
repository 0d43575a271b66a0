// The atlases of the hero screens' own groups and the fixtures' heads and moves. The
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
  } else if (stem == "actionSkill") {
    t = {{"actionSkillBg", 600, 480}};
  } else if (stem == "heroPage") {
    // In the shared store: the formation fixture's heroes and moves.
    for (int id : {101, 102, 103, 104, 105, 106, 107}) t.push_back({"h" + std::to_string(id), 90, 90});
    for (int id : {11, 12, 13}) t.push_back({"sk" + std::to_string(id), 80, 80});
    return {"atf_a/common", stem, false, t};
  }
  if (stem == "team")
    for (const char* n : {"posLeft", "posRight"}) t.push_back({n, 60, 60});
  if (stem == "team") {
    t.push_back({"teamBuff", 120, 50});
    t.push_back({"templeBtn", 120, 50});
    t.push_back({"teamBench", 640, 130});
  }
  return {"atf_a/" + stem, stem, false, t};
}

}  // namespace respack
