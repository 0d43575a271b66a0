// The hero temple's art: the atlases of the groups "HeroTemple" and "GetToken", the recruitment
// page's pieces of the "HeroVisit" atlas, the token icons and the grey button of the shared
// atlas, and the visit pictures of the fixture heroes.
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
}  // namespace

std::vector<Tex> templeSharedTextures() {
  // The token icons stand beside 25-point labels, and on one 30-point line of the pill exchange's
  // rows, over the description; the grey button has the pack's button size.
  auto out = sized({"plate1", "plate2", "plate3"}, 30, 30);
  append(out, sized({"globalBtn3"}, 180, 70));
  return out;
}

std::vector<Tex> templeVisitTextures() {
  auto out = sized({"bookBtn", "breakBtn"}, 90, 90);
  append(out, sized({"soul0", "soul1", "soul2", "soul3"}, 40, 40));
  append(out, sized({"d0", "d1", "d2", "d3"}, 90, 90));
  append(out, sized({"show"}, 240, 40));
  append(out, sized({"get", "can"}, 120, 60));
  return out;
}

AtlasSpec heroTempleAtlas() {
  // Half of the background, mirrored beside itself; the strip's counters sit at x 9, 142, 273.
  std::vector<Tex> t = sized({"bg_temple"}, 320, 839);
  append(t, sized({"plateBg"}, 420, 40));
  for (int n = 1; n <= 9; ++n) append(t, sized({"title" + std::to_string(n)}, 200, 50));
  append(t, sized({"pos_right"}, 40, 50));
  append(t, sized({"expSwapBtn", "soulSwapBtn"}, 90, 90));
  return {"atf_a/heroTemple", "heroTemple", false, t};
}

AtlasSpec getTokenAtlas() {
  std::vector<Tex> t = sized({"progressBg"}, 120, 440);
  append(t, sized({"res1", "res2"}, 90, 90));
  append(t, sized({"mustBtn0"}, 180, 70));
  return {"atf_a/getToken", "getToken", false, t};
}

const std::vector<int>& visitPictures() {
  static const std::vector<int> ids = {201, 202, 203};
  return ids;
}

void writeTempleArt(Out& out) {
  for (int id : visitPictures()) {
    SDL_Surface* s = newSurface(93, 408);
    figure(s, {0, 0, 93, 408}, id);
    out.write("Images/mapImg/" + std::to_string(id) + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
