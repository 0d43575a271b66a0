// The battle's own art: the atlas "fight" with the death and anger-halo frames, the result
// backdrop, the battlefield backgrounds, the boss body pictures and the portraits the battle
// store loads from the "atf" tree.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"
#include "tools/respack/PagePacker.h"

namespace respack {

namespace {

// A frame of the atlas "fight": its name, size, and how to draw it at (x, y) of the page.
struct Frame {
  std::string name;
  int w, h;
  void (*draw)(SDL_Surface*, const SDL_Rect&, int index);
  int index;
};

// Dots on a ring of radius r round (cx, cy), every step radians from start.
void ring(SDL_Surface* s, int cx, int cy, double r, double start, int dots, int size, std::uint32_t rgb,
          std::uint32_t alpha) {
  for (int i = 0; i < dots; ++i) {
    const double a = start + i * 2 * M_PI / dots;
    const int x = cx + static_cast<int>(std::lround(r * std::cos(a)));
    const int y = cy + static_cast<int>(std::lround(r * std::sin(a)));
    fill(s, {x - size / 2, y - size / 2, size, size}, (rgb << 8) | alpha);
  }
}

// The halo turns a little each frame round its anchor, the frame's centre (71, 91).
void drawAnger(SDL_Surface* s, const SDL_Rect& r, int i) {
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  ring(s, cx, cy, 62, i * M_PI / 16, 16, 8, 0xFF8020, 150);
  ring(s, cx, cy, 50, -i * M_PI / 16, 12, 6, 0xFFD040, 110);
}

// The death burst grows and fades round its anchor (99, 129).
void drawDeath(SDL_Surface* s, const SDL_Rect& r, int i) {
  const int cx = r.x + 99, cy = r.y + 129;
  const double radius = 20 + i * 14;
  ring(s, cx, cy, radius, 0, 20, 10, 0xE0E0E0, static_cast<std::uint32_t>(220 - i * 30));
  fill(s, {cx - 6, cy - 40, 12, 80}, 0xC0202000 | static_cast<std::uint32_t>(200 - i * 28));
}

std::vector<Frame> fightFrames() {
  std::vector<Frame> out;
  for (int i = 0; i < 8; ++i) out.push_back({"angerEct_" + std::to_string(i + 1), 142, 182, drawAnger, i});
  for (int i = 0; i < 6; ++i) out.push_back({"deadEct_" + std::to_string(i + 1), 198, 258, drawDeath, i});
  for (const auto& f : fightEffectFrames()) out.push_back({f.name, f.w, f.h, f.draw, f.index});
  for (const auto& f : fightCardFrames()) out.push_back({f.name, f.w, f.h, f.draw, f.index});
  for (const auto& f : fightScreenFrames()) out.push_back({f.name, f.w, f.h, f.draw, f.index});
  for (const auto& f : fightResultFrames()) out.push_back({f.name, f.w, f.h, f.draw, f.index});
  return out;
}

void writeFightAtlas(Out& out) {
  const auto frames = fightFrames();
  std::vector<SDL_Point> sizes;
  for (const auto& f : frames) sizes.push_back({f.w, f.h});
  const PageLayout layout = packSmallest(sizes, 1024);
  const std::vector<SDL_Rect>& at = layout.at;
  SDL_Surface* page = newSurface(layout.w, layout.h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"fight.atf\">\n";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Nothing a frame draws lands on its neighbour.
    SDL_SetClipRect(page, &at[i]);
    frames[i].draw(page, at[i], frames[i].index);
    SDL_SetClipRect(page, nullptr);
    xml << "  <SubTexture name=\"" << frames[i].name << "\" x=\"" << at[i].x << "\" y=\"" << at[i].y << "\" width=\""
        << at[i].w << "\" height=\"" << at[i].h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write("atf_a/fight/fight.xml", xml.str());
  out.write("atf_a/fight/fight.atf", platform::atf::wrap(pngBytes(page)));
  SDL_FreeSurface(page);
}

void picture(Out& out, const std::string& rel, int w, int h, std::uint32_t rgba, const std::string& label, bool jpg) {
  SDL_Surface* s = newSurface(w, h);
  panel(s, {0, 0, w, h}, rgba, label);
  out.write(rel, jpg ? jpgBytes(s) : pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

const std::vector<int>& bossBodies() {
  static const std::vector<int> ids = {202};
  return ids;
}

void writeFightArt(Out& out) {
  writeFightAtlas(out);
  // The result backdrop, drawn at twice its size over the battlefield.
  picture(out, "Resource/fight/fightoverBg.png", 320, 480, 0x201810C0, "fightoverBg", false);
  // Battlefields by background id: the enemy half darker than the own half.
  for (int i = 0; i <= 5; ++i) {
    SDL_Surface* s = newSurface(640, 960);
    const std::uint32_t base = colourOf("fightBg" + std::to_string(i));
    panel(s, {0, 0, 640, 480}, (base & 0x7F7F7F00) | 0xFF, "");
    panel(s, {0, 480, 640, 480}, base | 0xFF, "");
    out.write("Resource/fight/bg/" + std::to_string(i) + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
  for (int id : bossBodies())
    picture(out, "Resource/common/heroBody/b" + std::to_string(id) + ".jpg", 218, 257, colourOf("b" + std::to_string(id)),
            "b" + std::to_string(id), true);
}

}  // namespace respack
