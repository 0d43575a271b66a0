// The art of two floor events: the dice game's atlas "fuben/dice" (table, stakes, big and small,
// the tumbling die and its six faces, the start button) and the wine contest's "fuben/wine" (the
// hostess in four pieces, the cups' cover, the pour frames, the speech bubble).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"
#include "tools/respack/PagePacker.h"

namespace respack {

namespace {

struct Piece {
  std::string name;
  int w, h;
  // Draws the piece into its rectangle of the page; null: drawn by its name.
  void (*draw)(SDL_Surface*, const SDL_Rect&, int index) = nullptr;
  int index = 0;
};

// Packs the pieces into one page and writes the page as PNG and its XML beside it.
void writeAtlas(Out& out, const std::vector<Piece>& pieces, const std::string& stem) {
  std::vector<SDL_Point> sizes;
  for (const auto& p : pieces) sizes.push_back({p.w, p.h});
  const PageLayout layout = packSmallest(sizes, 1024);
  const std::vector<SDL_Rect>& at = layout.at;
  SDL_Surface* page = newSurface(layout.w, layout.h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << stem << ".png\">\n";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SDL_SetClipRect(page, &at[i]);
    if (pieces[i].draw)
      pieces[i].draw(page, at[i], pieces[i].index);
    else
      drawNamed(page, at[i], pieces[i].name, "fuben");
    SDL_SetClipRect(page, nullptr);
    extrude(page, at[i]);
    xml << "  <SubTexture name=\"" << pieces[i].name << "\" x=\"" << at[i].x << "\" y=\"" << at[i].y << "\" width=\""
        << at[i].w << "\" height=\"" << at[i].h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write("Resource/fuben/" + stem + ".xml", xml.str());
  out.write("Resource/fuben/" + stem + ".png", pngBytes(page));
  SDL_FreeSurface(page);
}

// ---- dice ----

void pips(SDL_Surface* s, const SDL_Rect& r, int face, std::uint32_t colour) {
  // Pip places on a 3 x 3 lattice, by face.
  static const int kPlaces[7][6][2] = {{},
                                       {{1, 1}},
                                       {{0, 0}, {2, 2}},
                                       {{0, 0}, {1, 1}, {2, 2}},
                                       {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                       {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
                                       {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  const int d = std::max(4, r.w / 7);
  for (int i = 0; i < face; ++i) {
    const int cx = r.x + r.w * (1 + 2 * kPlaces[face][i][0]) / 6, cy = r.y + r.h * (1 + 2 * kPlaces[face][i][1]) / 6;
    fill(s, {cx - d / 2, cy - d / 2, d, d}, colour);
  }
}

void drawFace(SDL_Surface* s, const SDL_Rect& r, int face) {
  fill(s, {r.x + 4, r.y + 4, r.w - 8, r.h - 8}, 0x5A5A5AFF);
  fill(s, {r.x + 6, r.y + 6, r.w - 12, r.h - 12}, 0xF8F4EAFF);
  pips(s, {r.x + 6, r.y + 6, r.w - 12, r.h - 12}, face, face == 1 || face == 4 ? 0xC02020FF : 0x202020FF);
}

// A tumbling die: the cube seen from a corner that turns from frame to frame.
void drawTumble(SDL_Surface* s, const SDL_Rect& r, int frame) {
  const int shift = (frame * 13) % 30;
  fill(s, {r.x + 15 + shift / 3, r.y + 20, r.w - 40, r.h - 40}, 0xC8C4B8FF);
  fill(s, {r.x + 10, r.y + 10 + shift / 2, r.w - 40, r.h - 40}, 0xF4F0E4FF);
  pips(s, {r.x + 10, r.y + 10 + shift / 2, r.w - 40, r.h - 40}, 1 + frame % 6, 0x303030FF);
}

void drawDots(SDL_Surface* s, const SDL_Rect& r, int tier) {
  for (int i = 0; i < tier; ++i) fill(s, {r.x + 4 + (i % 2) * 18, r.y + 4 + (i / 2) * 18, 14, 14}, 0xF0D040FF);
}

void drawWord(SDL_Surface* s, const SDL_Rect& r, int kind) {
  // 1 big, 2 small; odd index the selected look.
  const bool big = kind <= 2, lit = kind % 2 == 1;
  fill(s, {r.x + 8, r.y + 8, r.w - 16, r.h - 16}, lit ? 0xE04030FF : 0x803028FF);
  text(s, big ? "大" : "小", r.x + r.w / 2 - 28, r.y + r.h / 2 - 32, 56);
}

void drawStart(SDL_Surface* s, const SDL_Rect& r, int disabled) {
  plate(s, r, disabled ? 0x707070FF : 0xD05A20FF, "");
  text(s, "开 始", r.x + r.w / 2 - 44, r.y + r.h / 2 - 18, 34);
}

// ---- wine ----

// The hostess drawn over the whole 320 x 440 figure; each piece shows its quarter.
void drawHostess(SDL_Surface* s, const SDL_Rect& r, int piece) {
  const int ox = r.x - (piece % 2) * 160, oy = r.y - (piece / 2) * 220;
  fill(s, {ox + 110, oy + 30, 100, 110}, 0xF0D0B0FF);   // face
  fill(s, {ox + 100, oy + 10, 120, 40}, 0x201818FF);    // hair
  fill(s, {ox + 130, oy + 75, 14, 8}, 0x302020FF);      // eyes
  fill(s, {ox + 176, oy + 75, 14, 8}, 0x302020FF);
  fill(s, {ox + 148, oy + 110, 24, 8}, 0xC03040FF);     // mouth
  fill(s, {ox + 70, oy + 150, 180, 280}, 0xB02848FF);   // robe
  fill(s, {ox + 40, oy + 180, 40, 160}, 0xB02848FF);    // sleeves
  fill(s, {ox + 240, oy + 180, 40, 160}, 0xB02848FF);
  fill(s, {ox + 120, oy + 220, 80, 16}, 0xF0C040FF);    // sash
}

void drawCover(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, {r.x + 10, r.y + 20, r.w - 20, r.h - 30}, 0x7A4A22FF);
  fill(s, {r.x + 4, r.y + r.h - 18, r.w - 8, 12}, 0x5A3416FF);
  text(s, "?", r.x + r.w / 2 - 12, r.y + r.h / 2 - 26, 48);
}

// A jar tipping further from frame to frame, its stream lengthening into a cup.
void drawPour(SDL_Surface* s, const SDL_Rect& r, int frame) {
  const int tilt = frame * 6;
  fill(s, {r.x + 30, r.y + 20 + tilt / 2, 90, 70}, 0x8A5A2AFF);
  fill(s, {r.x + 110, r.y + 30 + tilt / 2, 30, 20}, 0x6A4020FF);
  fill(s, {r.x + 136, r.y + 45 + tilt / 2, 8, 40 + tilt * 2}, 0xE8D8A0FF);
  fill(s, {r.x + 110, r.y + r.h - 50, 60, 40}, 0xD0C0A0FF);
}

void drawBubble(SDL_Surface* s, const SDL_Rect& r, int) {
  fill(s, r, 0x505050FF);
  fill(s, {r.x + 2, r.y + 2, r.w - 4, r.h - 4}, 0x302A40FF);
}

void drawTail(SDL_Surface* s, const SDL_Rect& r, int) {
  // A triangle pointing left, in rows.
  for (int row = 0; row < r.h; ++row) {
    const int half = r.h / 2, len = r.w * (half - std::abs(row - half)) / std::max(1, half);
    fill(s, {r.x + r.w - len, r.y + row, len, 1}, 0x302A40FF);
  }
}

std::vector<Piece> dicePieces() {
  std::vector<Piece> p = {{"diceBg1", 230, 80}, {"diceBg2", 230, 80}, {"diceBg3", 600, 540},
                          {"diceBg5", 150, 150}, {"diceBg6", 150, 150}, {"diceBg7", 400, 110},
                          {"diceBg8", 60, 200}};
  for (int i = 1; i <= 4; ++i) p.push_back({"dice" + std::to_string(i), 40, 40, drawDots, i});
  p.push_back({"diceBig1", 110, 110, drawWord, 1});
  p.push_back({"diceBig2", 110, 110, drawWord, 2});
  p.push_back({"diceSmall1", 110, 110, drawWord, 3});
  p.push_back({"diceSmall2", 110, 110, drawWord, 4});
  for (int i = 1; i <= 8; ++i) p.push_back({"diceleft_" + std::to_string(i), 100, 100, drawTumble, i});
  for (int i = 1; i <= 6; ++i) p.push_back({"dianshu_" + std::to_string(i), 100, 100, drawFace, i});
  p.push_back({"startBtn1", 200, 70, drawStart, 0});
  p.push_back({"startBtn2", 200, 70, drawStart, 1});
  return p;
}

std::vector<Piece> winePieces() {
  std::vector<Piece> p;
  for (int i = 1; i <= 4; ++i) p.push_back({"p" + std::to_string(i), 160, 220, drawHostess, i - 1});
  p.push_back({"wineTimes", 80, 40});
  p.push_back({"wineUnkonw", 100, 120, drawCover, 0});
  for (int i = 1; i <= 6; ++i) p.push_back({"yingjiu_" + std::to_string(i), 300, 180, drawPour, i});
  p.push_back({"wineTalk1", 20, 24, drawTail, 0});
  p.push_back({"wineTalk2", 43, 35, drawBubble, 0});
  return p;
}

}  // namespace

void writeDiceWineArt(Out& out) {
  writeAtlas(out, dicePieces(), "dice");
  writeAtlas(out, winePieces(), "wine");
}

}  // namespace respack
