// The result panel's art: the experience bar, the defeat pictures and the defeat shortcuts in the
// atlas "fight", and the main hero's portrait of the login fixtures in the images folder.
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// The bar's back: dark with a light rim.
void drawExpBg(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x303030FF);
  fill(s, {r.x, r.y, r.w, 2}, 0x909090FF);
  fill(s, {r.x, r.y + r.h - 2, r.w, 2}, 0x909090FF);
}

// The bar's fill: green with a lighter top third.
void drawExpFg(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x30C040FF);
  fill(s, {r.x, r.y, r.w, r.h / 3}, 0x80F090FF);
}

// A defeat picture by result value.
void drawDefeat(SDL_Surface* s, const SDL_Rect& r, int v) {
  panel(s, r, 0x802020E0, "fightoverRs" + std::to_string(v));
}

const char* kShortcuts[] = {"bz", "qx", "yxl", "sx", "xq"};

void drawShortcut(SDL_Surface* s, const SDL_Rect& r, int i) { plate(s, r, colourOf(kShortcuts[i]) | 0xFF, kShortcuts[i]); }

}  // namespace

std::vector<FightFrame> fightResultFrames() {
  std::vector<FightFrame> out = {{"fightoverExpBg", 460, 31, drawExpBg, 0}, {"fightoverExpFg", 460, 31, drawExpFg, 0}};
  for (int v = 4; v <= 6; ++v) out.push_back({"fightoverRs" + std::to_string(v), 360, 120, drawDefeat, v});
  for (int i = 0; i < 5; ++i) out.push_back({kShortcuts[i], 100, 100, drawShortcut, i});
  return out;
}

void writeFightResultArt(Out& out) {
  // The main hero of the login fixtures.
  for (int id : {101}) {
    SDL_Surface* s = newSurface(260, 300);
    figure(s, {0, 0, 260, 300}, id);
    out.write("Images/avatar/" + std::to_string(id) + ".png", pngBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
