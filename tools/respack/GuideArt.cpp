// The tutorial's art: the atlas "guide" (tip box and its two arrows, the dialogue box, the two
// portraits, the pointing hand's frames) and the formation lessons' own hand picture. An arrow's
// point is a corner pixel of its picture, so that a tip's position is where its arrow touches.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"
#include "tools/respack/PagePacker.h"

namespace respack {

namespace {

constexpr std::uint32_t kGold = 0xF1DF1CFF, kBoxBody = 0x2A1A0AE6, kTalkBody = 0x1E140CE6, kTalkEdge = 0xC8A050FF;

// Pointing up: the point at the top-left pixel, the left edge upright.
void arrowUp(SDL_Surface* s, const SDL_Rect& r) {
  for (int y = 0; y < r.h; ++y) {
    const int w = std::max(1, (r.w * (y + 1)) / r.h);
    fill(s, {r.x, r.y + y, w, 1}, kGold);
  }
}

// Pointing down: the point at pixel (2, h - 1).
void arrowDown(SDL_Surface* s, const SDL_Rect& r) {
  for (int y = 0; y < r.h; ++y) {
    const int left = (2 * y) / (r.h - 1), right = r.w - ((r.w - 3) * y) / (r.h - 1);
    fill(s, {r.x + left, r.y + y, std::max(1, right - left), 1}, kGold);
  }
}

void framedBox(SDL_Surface* s, const SDL_Rect& r, std::uint32_t edge, std::uint32_t body, int border) {
  fill(s, r, edge);
  fill(s, {r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border}, body);
}

// The pointing hand: a brown glove with a light outline, the index finger up, the rest of the
// picture clear so that what it points at shows; dark enough that a white name under it still
// reads. frame (0 to 3) lifts it a little.
void pointingHand(SDL_Surface* s, const SDL_Rect& r, int frame) {
  constexpr std::uint32_t kEdge = 0xFFE8B0FF, kGlove = 0x7A4A1CFF;
  const int lift = frame * r.h / 40;
  const int fw = std::max(4, r.w / 5), fx = r.x + r.w / 3;
  const SDL_Rect finger{fx, r.y + lift, fw, r.h / 2};
  const SDL_Rect palm{r.x + r.w / 5, r.y + r.h / 2 - r.h / 10 + lift, r.w * 3 / 5, r.h / 2 - lift};
  for (const SDL_Rect& part : {finger, palm}) fill(s, part, kEdge);
  fill(s, {finger.x + 2, finger.y + 2, finger.w - 4, finger.h}, kGlove);
  fill(s, {palm.x + 2, palm.y + 2, palm.w - 4, palm.h - 4}, kGlove);
}

struct Piece {
  std::string name;
  int w, h;
};

}  // namespace

void writeGuideAtlas(Out& out) {
  std::vector<Piece> pieces = {{"guideTipsArrow1", 24, 25}, {"guideTipsArrow2", 24, 25}, {"guideTipsBg", 312, 62},
                               {"guideBg", 81, 85},         {"guidePepole", 150, 180},    {"guidePepole1", 150, 180}};
  for (int i = 1; i <= 4; ++i) pieces.push_back({"shou_" + std::to_string(i), 60, 70});
  std::vector<SDL_Point> sizes;
  for (const auto& p : pieces) sizes.push_back({p.w, p.h});
  const PageLayout layout = packSmallest(sizes, 512);
  SDL_Surface* page = newSurface(layout.w, layout.h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"guide.atf\">\n";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    const SDL_Rect& r = layout.at[i];
    SDL_SetClipRect(page, &r);
    if (p.name == "guideTipsArrow1") arrowUp(page, r);
    else if (p.name == "guideTipsArrow2") arrowDown(page, r);
    else if (p.name == "guideTipsBg") framedBox(page, r, kGold, kBoxBody, 2);
    else if (p.name == "guideBg") framedBox(page, r, kTalkEdge, kTalkBody, 4);
    else if (p.name.rfind("shou_", 0) == 0) pointingHand(page, r, p.name.back() - '1');
    // The two narrators of the lessons: figures of their own.
    else if (p.name == "guidePepole") figure(page, r, 7001);
    else if (p.name == "guidePepole1") figure(page, r, 7002);
    else drawNamed(page, r, p.name, "guide");
    SDL_SetClipRect(page, nullptr);
    xml << "  <SubTexture name=\"" << p.name << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w
        << "\" height=\"" << r.h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write("atf_a/common/guide.xml", xml.str());
  out.write("atf_a/common/guide.atf", platform::atf::wrap(pngBytes(page)));
  SDL_FreeSurface(page);

  // The formation lessons load their gliding hand on their own.
  SDL_Surface* hand = newSurface(80, 90);
  pointingHand(hand, {0, 0, 80, 90}, 0);
  out.write("Resource/common/guide/hand.png", pngBytes(hand));
  SDL_FreeSurface(hand);
}

}  // namespace respack
