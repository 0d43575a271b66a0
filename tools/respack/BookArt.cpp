// The hero book's and the breakthrough pages' art: the groups "HeroBook" and "HeroBreakShow",
// the card atlas "UIHeroVisit" the book's hero card draws its frame and badge from, the roll
// portraits "Images/mapImg/<id>.jpg" (0 the empty slot) and the breakthrough heroes' bodies.
#include <SDL2/SDL.h>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

std::vector<Tex> sized(const std::vector<std::string>& names, int w, int h) {
  std::vector<Tex> out;
  for (const auto& n : names) out.push_back({n, w, h});
  return out;
}

void append(std::vector<Tex>& to, const std::vector<Tex>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Heroes of the "book" scenario's rolls, and the breakthrough heroes without a body elsewhere.
const std::vector<int>& portraitIds() {
  static const std::vector<int> ids = {0, 101, 102, 103, 104, 105, 106, 107, 108, 3, 12};
  return ids;
}
const std::vector<int>& extraBodies() {
  static const std::vector<int> ids = {3, 12, 20};
  return ids;
}

}  // namespace

AtlasSpec heroBookAtlas() {
  std::vector<Tex> t = sized({"lv"}, 40, 30);
  append(t, sized({"fullBg"}, 130, 130));
  append(t, sized({"hasGet"}, 100, 70));
  append(t, sized({"moreTimes"}, 100, 60));
  append(t, sized({"prizeBtn"}, 90, 90));
  append(t, sized({"backBtn"}, 70, 60));
  return {"atf_a/heroBook", "heroBook", false, t};
}

AtlasSpec heroBreakShowAtlas() { return {"atf_a/heroBreakShow", "heroBreakShow", false, sized({"proBg"}, 600, 180)}; }

AtlasSpec uiHeroVisitAtlas() {
  // The card is 308 wide: each frame piece is its left half, mirrored for the right.
  std::vector<Tex> t;
  for (int k = 0; k < 4; ++k) {
    const std::string b = "border" + std::to_string(k) + "_";
    append(t, sized({b + "1", b + "3"}, 154, 50));
    append(t, sized({b + "2"}, 20, 60));
    append(t, sized({"d" + std::to_string(k)}, 90, 90));
  }
  return {"Resource/UIHeroVisit", "UIHeroVisit", false, t};
}

void writeBookArt(Out& out) {
  for (int id : portraitIds()) {
    SDL_Surface* s = newSurface(93, 300);
    if (id == 0) backdrop(s, {0, 0, 93, 300}, 0x303030FF, 0x101010FF, "");
    else figure(s, {0, 0, 93, 300}, id);
    out.write("Images/mapImg/" + std::to_string(id) + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
  for (int id : extraBodies()) {
    SDL_Surface* s = newSurface(288, 400);
    figure(s, {0, 0, 288, 400}, id);
    out.write("Resource/common/heroBody/b" + std::to_string(id) + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
