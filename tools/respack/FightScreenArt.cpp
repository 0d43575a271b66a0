// The battle screen's pictures in the atlas "fight" (speed and skip buttons, the info card, the
// move bar, the wave countdown) and the move icons as files of their own.
#include <string>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

void outline(SDL_Surface* s, const SDL_Rect& r, int t, std::uint32_t rgba) {
  fill(s, {r.x, r.y, r.w, t}, rgba);
  fill(s, {r.x, r.y + r.h - t, r.w, t}, rgba);
  fill(s, {r.x, r.y, t, r.h}, rgba);
  fill(s, {r.x + r.w - t, r.y, t, r.h}, rgba);
}

// Button captions by index.
const char* const kCaptions[] = {"1x", "2x", "跳过", "开始战斗"};

void drawButton(SDL_Surface* s, const SDL_Rect& r, int i) {
  plate(s, r, i == 2 ? 0xB04030FF : 0x3070C0FF, "");
  text(s, kCaptions[i], r.x + 14, r.y + r.h / 2 - 12, 22);
}

// The info card's back: a dark panel with a gold border; its corners are 45 x 38, so the
// one-pixel centre at (45, 38) stretches into the whole card.
void drawTipsBg(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x101828E0);
  outline(s, r, 3, 0xC0A050FF);
  outline(s, {r.x + 6, r.y + 6, r.w - 12, r.h - 12}, 1, 0x806030FF);
}

// The hp and anger icons: a red cross and an orange flame-like block.
void drawIcon(SDL_Surface* s, const SDL_Rect& r, int i) {
  const std::uint32_t c = i == 0 ? 0xE03030FF : 0xFF9020FF;
  if (i == 0) {
    fill(s, {r.x + r.w / 2 - 4, r.y + 3, 8, r.h - 6}, c);
    fill(s, {r.x + 4, r.y + r.h / 2 - 4, r.w - 8, 8}, c);
  } else {
    for (int k = 0; k < r.h - 4; ++k) fill(s, {r.x + r.w / 2 - k / 3, r.y + 2 + k, 2 * (k / 3) + 1, 1}, c);
  }
}

void drawPlate(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x203060D0);
  outline(s, r, 2, 0x6080C0FF);
}

// A main-attribute flag: a coloured badge with its number.
void drawFlag(SDL_Surface* s, const SDL_Rect& r, int n) {
  fill(s, r, (colourOf("attr" + std::to_string(n)) & 0xFFFFFF00) | 0xFF);
  outline(s, r, 2, 0xFFFFFFFF);
  text(s, std::to_string(n), r.x + r.w / 2 - 6, r.y + r.h / 2 - 12, 20);
}

void drawBarBg(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x302018E8);
  outline(s, r, 3, 0xA08040FF);
}

void drawSelect(SDL_Surface* s, const SDL_Rect& r, int) { outline(s, r, 5, 0xFFD040FF); }

void drawLock(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x404040FF);
  outline(s, r, 2, 0x808080FF);
  fill(s, {r.x + r.w / 2 - 14, r.y + r.h / 2 - 4, 28, 22}, 0xA0A0A0FF);
  outline(s, {r.x + r.w / 2 - 9, r.y + r.h / 2 - 18, 18, 16}, 4, 0xA0A0A0FF);
}

// The start button's shimmer: a light bar sweeping left to right over five frames.
void drawShimmer(SDL_Surface* s, const SDL_Rect& r, int i) {
  const int x = r.x + 10 + i * (r.w - 40) / 4;
  fill(s, {x, r.y + 6, 20, r.h - 12}, 0xFFFFFF60);
}

void drawBand(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x000000B0);
  fill(s, {r.x, r.y, r.w, 3}, 0xE0C060FF);
  fill(s, {r.x, r.y + r.h - 3, r.w, 3}, 0xE0C060FF);
  text(s, "下一波", r.x + 200, r.y + r.h / 2 - 20, 34);
}

void drawDigit(SDL_Surface* s, const SDL_Rect& r, int n) {
  text(s, std::to_string(n), r.x + 16, r.y + 4, 72, 0xFFD040FF);
}

}  // namespace

std::vector<FightFrame> fightScreenFrames() {
  std::vector<FightFrame> out = {
      {"jiashu1", 100, 60, drawButton, 0},        {"jiashu2", 100, 60, drawButton, 1},
      {"jumpBtn", 100, 60, drawButton, 2},        {"heroTipsBg", 91, 77, drawTipsBg, 0},
      {"heroTipsHp", 36, 26, drawIcon, 0},        {"heroTipsAnger", 36, 26, drawIcon, 1},
      {"heroTipsSkillNameBg", 200, 36, drawPlate, 0},
      {"skillSelectBg", 640, 400, drawBarBg, 0},  {"skillSelect", 90, 90, drawSelect, 0},
      {"skillLock", 90, 90, drawLock, 0},         {"startFightBg", 220, 80, drawButton, 3},
      {"nextFightBg", 640, 120, drawBand, 0},
  };
  for (int n = 1; n <= 5; ++n) out.push_back({"heroAttrFlag" + std::to_string(n), 40, 40, drawFlag, n});
  for (int i = 0; i < 5; ++i) out.push_back({"startFight_" + std::to_string(i + 1), 220, 80, drawShimmer, i});
  for (int n = 1; n <= 3; ++n) out.push_back({"nextFightD" + std::to_string(n), 80, 100, drawDigit, n});
  return out;
}

const std::vector<int>& fightSkillIcons() {
  static const std::vector<int> ids = {1, 2, 11, 12, 13, 14};
  return ids;
}

void writeFightScreenArt(Out& out) {
  for (int id : fightSkillIcons()) {
    SDL_Surface* s = newSurface(80, 80);
    plate(s, {0, 0, 80, 80}, (colourOf("skill" + std::to_string(id)) & 0xFFFFFF00) | 0xFF, std::to_string(id));
    out.write("Images/fightSkill/" + std::to_string(id) + ".png", pngBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
