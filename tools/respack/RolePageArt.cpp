// The atlases of the role page's group "Role" (loaded into the shared store) and of hero
// information's group "HeroInfo", with the heads of the role page fixture's heroes that the
// shared hero atlas does not carry. Placeholder art by name.
#include "tools/respack/Pack.h"

#include <algorithm>

#include "tools/respack/Canvas.h"
#include "tools/respack/Captions.h"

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

bool isSlotPicture(const std::string& name) {
  static const char* const kSlots[] = {"arm_box", "clothes_box", "shoe_box", "jewelry_box",
                                       "out_ack", "inside_ack", "light_ack", "air_ack"};
  return std::find(std::begin(kSlots), std::end(kSlots), name) != std::end(kSlots);
}

// The plus mark lies in the slot's bottom-right corner, 10 in from both edges: the kind is written
// across the top, where the mark never comes.
void slotPicture(SDL_Surface* s, const SDL_Rect& r, const std::string& name) {
  plate(s, r, colourOf(name), "");
  caption(s, {r.x + 4, r.y + 8, r.w - 8, std::min(24, r.h / 3)}, captionOf(name), 14);
}

// A bold plus with a dark rim on a clear ground, so that what it lies on still shows round it; the
// frames of its animation grow it a little.
void plusMark(SDL_Surface* s, const SDL_Rect& r, int frame) {
  const int side = std::min(r.w, r.h), arm = side * (30 + 4 * frame) / 100, bar = std::max(4, side / 6);
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int rim = 2; rim >= 0; rim -= 2) {
    const std::uint32_t c = rim ? 0x1E2A12FF : 0x8CE05AFF;
    fill(s, {cx - arm - rim, cy - bar / 2 - rim, 2 * (arm + rim), bar + 2 * rim}, c);
    fill(s, {cx - bar / 2 - rim, cy - arm - rim, bar + 2 * rim, 2 * (arm + rim)}, c);
  }
}

}  // namespace respack
