// The fighter card's pictures in the atlas "fight": touch area, backs, rank frames, hp bars and
// buff icons.
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// Rank colours, 1 to 4: green, blue, purple, orange.
constexpr std::uint32_t kRank[] = {0x40B040, 0x3070E0, 0xA040D0, 0xF09020};

void outline(SDL_Surface* s, const SDL_Rect& r, int t, std::uint32_t rgba) {
  fill(s, {r.x, r.y, r.w, t}, rgba);
  fill(s, {r.x, r.y + r.h - t, r.w, t}, rgba);
  fill(s, {r.x, r.y, t, r.h}, rgba);
  fill(s, {r.x + r.w - t, r.y, t, r.h}, rgba);
}

// The touch area: fully transparent, only its size matters.
void drawNothing(SDL_Surface*, const SDL_Rect&, int) {}

// A card back: dark red with a lighter diamond and border.
void drawBack(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x702020FF);
  outline(s, r, 4, 0xC08040FF);
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int i = 0; i < r.h / 4; ++i) fill(s, {cx - i * r.w / r.h, cy - r.h / 4 + i, 2 * i * r.w / r.h + 1, 1}, 0xA04030FF);
  for (int i = 0; i < r.h / 4; ++i) fill(s, {cx - i * r.w / r.h, cy + r.h / 4 - i, 2 * i * r.w / r.h + 1, 1}, 0xA04030FF);
}

// Head background of a rank: the rank colour, darkened.
void drawBoxBg(SDL_Surface* s, const SDL_Rect& r, int rank) {
  const std::uint32_t c = kRank[rank - 1];
  fill(s, r, (((c >> 1) & 0x7F7F7F) << 8) | 0xFF);
}

// Border of a rank: a frame in the rank colour with a clear middle; index 0 is the boss's gold.
void drawBox(SDL_Surface* s, const SDL_Rect& r, int rank) {
  const std::uint32_t c = rank == 0 ? 0xE0C040 : kRank[rank - 1];
  outline(s, r, rank == 0 ? 8 : 5, (c << 8) | 0xFF);
}

void drawHpBar(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x181818FF);
  outline(s, r, 2, 0x808080FF);
}

void drawHpBlock(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0xE02020FF);
  fill(s, {r.x, r.y, r.w, r.h / 3}, 0xFF6060FF);
}

// A buff icon: a disc-like square in a colour of its own id.
void drawBuff(SDL_Surface* s, const SDL_Rect& r, int id) {
  const std::uint32_t c = colourOf("buff" + std::to_string(id));
  fill(s, {r.x + 3, r.y + 3, r.w - 6, r.h - 6}, (c & 0xFFFFFF00) | 0xFF);
  outline(s, r, 3, 0xFFFFFFFF);
}

}  // namespace

std::vector<FightFrame> fightCardFrames() {
  std::vector<FightFrame> out = {
      {"heroAlphaBg", 92, 115, drawNothing, 0},       {"heroBg1", 92, 115, drawBack, 0},
      {"heroBg2", 226, 263, drawBack, 0},             {"heroBossBox", 218, 257, drawBox, 0},
      {"heroHpBar", 116, 16, drawHpBar, 0},           {"heroHpBossBar", 285, 42, drawHpBar, 0},
      {"heroHpBlock", 116, 9, drawHpBlock, 0},        {"heroHpBossBlock", 285, 42, drawHpBlock, 0},
  };
  for (int rank = 1; rank <= 4; ++rank) {
    out.push_back({"heroBoxBg" + std::to_string(rank), 92, 115, drawBoxBg, rank});
    out.push_back({"heroBox" + std::to_string(rank), 92, 115, drawBox, rank});
  }
  // The buff ids the battle fixtures use.
  for (int id : {0, 3}) out.push_back({"buff" + std::to_string(id), 30, 30, drawBuff, id});
  return out;
}

}  // namespace respack
