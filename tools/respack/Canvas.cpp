#include "tools/respack/Canvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <vector>

#include "tools/respack/Captions.h"
#include "tools/respack/Pack.h"

namespace respack {

const std::string& facePath() {
  static const std::string p = [] {
    const char* env = std::getenv("JIANGHU_TEXT_GAME_FACE_PATH");
    return std::string(env && *env ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  }();
  return p;
}

namespace {
std::map<int, TTF_Font*>& fonts() {
  static std::map<int, TTF_Font*> f;
  return f;
}
}  // namespace

TTF_Font* labelFont(int size) {
  auto& f = fonts();
  if (auto it = f.find(size); it != f.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(facePath().c_str(), size, 0);
  f[size] = font;
  return font;
}

void closeFonts() {
  for (auto& [size, f] : fonts())
    if (f) TTF_CloseFont(f);
  fonts().clear();
}

SDL_Surface* newSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  return s;
}

void fill(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c) {
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
}

void text(SDL_Surface* s, const std::string& utf8, int x, int y, int size, std::uint32_t c) {
  TTF_Font* f = labelFont(size);
  if (!f || utf8.empty()) return;
  SDL_Color col{Uint8(c >> 24), Uint8((c >> 16) & 0xFF), Uint8((c >> 8) & 0xFF), Uint8(c & 0xFF)};
  SDL_Surface* t = TTF_RenderUTF8_Blended(f, utf8.c_str(), col);
  if (!t) return;
  SDL_Rect dst{x, y, t->w, t->h};
  SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(t, nullptr, s, &dst);
  SDL_FreeSurface(t);
}

void panel(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c, const std::string& name) {
  auto darker = [](std::uint32_t v) {
    auto ch = [&](int shift) { return ((v >> shift) & 0xFF) * 3 / 5; };
    return (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | 0xFF;
  };
  fill(s, r, darker(c));
  const int b = (r.w > 6 && r.h > 6) ? 2 : 0;
  fill(s, {r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b}, c);
  caption(s, {r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b}, shownText(name), r.h >= 40 && r.w >= 60 ? 12 : 8);
}

void extrude(SDL_Surface* s, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0 || SDL_MUSTLOCK(s)) return;
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  const int pitch = s->pitch / 4;
  auto copy = [&](int fx, int fy, int tx, int ty) {
    if (tx < 0 || ty < 0 || tx >= s->w || ty >= s->h || fx < 0 || fy < 0 || fx >= s->w || fy >= s->h) return;
    px[ty * pitch + tx] = px[fy * pitch + fx];
  };
  for (int x = r.x; x < r.x + r.w; ++x) copy(x, r.y, x, r.y - 1), copy(x, r.y + r.h - 1, x, r.y + r.h);
  for (int y = r.y - 1; y <= r.y + r.h; ++y) {
    const int fy = std::clamp(y, r.y, r.y + r.h - 1);
    copy(r.x, fy, r.x - 1, y), copy(r.x + r.w - 1, fy, r.x + r.w, y);
  }
}

namespace {
int writeBytes(SDL_RWops* ctx, const void* p, size_t size, size_t num) {
  auto* out = static_cast<platform::Bytes*>(ctx->hidden.unknown.data1);
  const auto* b = static_cast<const std::uint8_t*>(p);
  out->insert(out->end(), b, b + size * num);
  return static_cast<int>(num);
}
}  // namespace

namespace {
// A write-only stream that appends to out.
SDL_RWops* byteSink(platform::Bytes& out) {
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<platform::Bytes*>(c->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
    return static_cast<size_t>(writeBytes(c, p, size, num));
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}
}  // namespace

platform::Bytes jpgBytes(SDL_Surface* s) {
  platform::Bytes out;
  IMG_SaveJPG_RW(s, byteSink(out), 1, 90);
  return out;
}

std::uint32_t colourOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Muted, readable tones.
  const std::uint32_t r = 60 + (h & 0x7F), g = 60 + ((h >> 8) & 0x7F), b = 60 + ((h >> 16) & 0x7F);
  return (r << 24) | (g << 16) | (b << 8) | 0xFF;
}

namespace {
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  auto ch = [&](int shift) {
    const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround(va + (vb - va) * t)) & 0xFF;
  };
  return (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
std::uint32_t shade(std::uint32_t c, double f) {
  auto ch = [&](int shift) { return std::min<std::uint32_t>(255, std::lround(((c >> shift) & 0xFF) * f)); };
  return (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | (c & 0xFF);
}
void pixel(SDL_Surface* s, int x, int y, std::uint32_t c) {
  const SDL_Rect& clip = s->clip_rect;
  if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
  auto* row = static_cast<std::uint32_t*>(s->pixels) + y * (s->pitch / 4);
  row[x] = SDL_MapRGBA(s->format, c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}
// Inside a rounded rectangle of radius rad (pixel centres).
bool inRounded(int x, int y, const SDL_Rect& r, int rad) {
  const int lx = x - r.x, ly = y - r.y;
  const int cx = lx < rad ? rad : (lx >= r.w - rad ? r.w - rad - 1 : lx);
  const int cy = ly < rad ? rad : (ly >= r.h - rad ? r.h - rad - 1 : ly);
  const double dx = lx - cx, dy = ly - cy;
  return dx * dx + dy * dy <= (rad + 0.25) * (rad + 0.25);
}
double luminance(std::uint32_t rgb) {
  auto lin = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}
}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {
// Dark enough that white (the plate's own name, or the caption its screen writes) reads on its
// lightest part.
std::uint32_t underWhite(std::uint32_t c) {
  for (int i = 0; i < 40 && contrastRatio(0xFFFFFF, shade(c, 1.35) >> 8) < 4.5; ++i) c = shade(c, 0.92);
  return c;
}
}  // namespace

namespace {
// A plus or a minus: bars half the button's smaller side long, white over a shadow of the plate's
// edge colour.
void stepSign(SDL_Surface* s, const SDL_Rect& r, bool plus, std::uint32_t shadow) {
  const int m = std::min(r.w, r.h);
  const int len = std::max(5, m / 2), thick = std::max(3, m / 8);
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  const SDL_Rect across{cx - len / 2, cy - thick / 2, len, thick}, down{cx - thick / 2, cy - len / 2, thick, len};
  const int off = std::max(1, m / 25);
  for (const auto& [ink, d] : {std::pair{shadow, off}, std::pair{0xFFFFFFFFu, 0}}) {
    fill(s, {across.x + d, across.y + d, across.w, across.h}, ink);
    if (plus) fill(s, {down.x + d, down.y + d, down.w, down.h}, ink);
  }
}
}  // namespace

void plate(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c, const std::string& name) {
  if (r.w <= 0 || r.h <= 0) return;
  c = underWhite(c);
  const int rad = std::max(1, std::min({r.w, r.h}) / 4);
  const int border = (r.w > 12 && r.h > 12) ? 2 : 1;
  const SDL_Rect inner{r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border};
  const std::uint32_t edge = shade(c, 0.45), top = shade(c, 1.35), bottom = shade(c, 0.8);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      if (!inRounded(x, y, r, rad)) continue;
      const bool body = inner.w > 0 && inner.h > 0 && inRounded(x, y, inner, std::max(1, rad - border));
      const double t = r.h > 1 ? double(y - r.y) / (r.h - 1) : 0;
      pixel(s, x, y, body ? mix(top, bottom, t) : edge);
    }
  const std::string shown = shownText(name);
  // A step button's sign is drawn as bars at the button's scale: a glyph small enough to fit any
  // caption reads as a speck on it.
  if (shown == "+" || shown == "-" || shown == "−") return stepSign(s, r, shown == "+", edge);
  int codePoints = 0;
  for (unsigned char ch : shown) codePoints += (ch & 0xC0) != 0x80;
  const bool sign = codePoints == 1;
  if (shown.empty()) return;
  const bool large = (r.h >= 40 && r.w >= 60) || (sign && r.h >= 30);
  // A button's caption reads at the button's size: two fifths of its height (20 points on a
  // 50-point button), a step smaller where the width asks it; small plates keep 10.
  std::vector<int> sizes{10};
  if (large)
    for (int size : kCaptionSizes)
      if (size <= r.h * 2 / 5 || size == kCaptionSizes[0]) sizes.insert(sizes.begin(), size);
  for (int size : sizes) {
    TTF_Font* f = labelFont(size);
    int tw = 0, th = 0;
    if (!f || TTF_SizeUTF8(f, shown.c_str(), &tw, &th) != 0) continue;
    if (tw > r.w - 6 - (size > kCaptionSizes[0] ? size / 2 : 0) || th > r.h - 4) continue;
    text(s, shown, r.x + (r.w - tw) / 2 + 1, r.y + (r.h - th) / 2 + 1, size, 0x000000A0);
    text(s, shown, r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, size);
    return;
  }
}

void cornerLabel(SDL_Surface* s, const SDL_Rect& r, const std::string& name) {
  const std::string shown = shownText(name);
  const int size = r.h >= 60 && r.w >= 80 ? 14 : 10;
  TTF_Font* f = labelFont(size);
  if (!f || shown.empty()) return;
  int tw = 0, th = 0;
  TTF_SizeUTF8(f, shown.c_str(), &tw, &th);
  if (tw + 4 > r.w || th + 4 > r.h) return;
  const SDL_Rect band{r.x + 1, r.y + r.h - th - 5, r.w - 2, th + 4};
  fill(s, band, 0x1E1812FF);
  caption(s, band, shown, size);
}

void backdrop(SDL_Surface* s, const SDL_Rect& r, std::uint32_t top, std::uint32_t bottom, const std::string&) {
  for (int y = 0; y < r.h; ++y) {
    const double t = r.h > 1 ? double(y) / (r.h - 1) : 0;
    fill(s, {r.x, r.y + y, r.w, 1}, mix(top, bottom, t));
  }
}

namespace {
// The colour of a pixel as 0xRRGGBB, and whether it is opaque.
std::uint32_t rgbAt(SDL_Surface* s, int x, int y, bool& opaque) {
  Uint8 r = 0, g = 0, b = 0, a = 0;
  const auto* row = static_cast<const std::uint32_t*>(s->pixels) + y * (s->pitch / 4);
  SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
  opaque = a == 255;
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}
}  // namespace

void caption(SDL_Surface* s, const SDL_Rect& r, const std::string& utf8, int size) {
  TTF_Font* f = labelFont(size);
  if (!f || utf8.empty()) return;
  int tw = 0, th = 0;
  TTF_SizeUTF8(f, utf8.c_str(), &tw, &th);
  if (tw > r.w - 2 || th > r.h) return;
  const int x = r.x + (r.w - tw) / 2, y = r.y + (r.h - th) / 2;
  // The worst pixel under the text decides: an ink must read on every one of them.
  double onWhite = 21, onBlack = 21;
  bool seeThrough = false;
  for (int yy = std::max(0, y); yy < std::min(s->h, y + th); ++yy)
    for (int xx = std::max(0, x); xx < std::min(s->w, x + tw); ++xx) {
      bool opaque = false;
      const std::uint32_t c = rgbAt(s, xx, yy, opaque);
      seeThrough = seeThrough || !opaque;
      onWhite = std::min(onWhite, contrastRatio(0xFFFFFF, c));
      onBlack = std::min(onBlack, contrastRatio(0x000000, c));
    }
  std::uint32_t ink = 0xFFFFFFFF;
  if (seeThrough || (onWhite < 4.5 && onBlack < 4.5)) fill(s, {x - 2, y, tw + 4, th}, 0x1E1812FF);
  else if (onWhite < 4.5) ink = 0x000000FF;
  text(s, utf8, x, y, size, ink);
}

void outlineFrame(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c, int t) {
  t = std::max(1, std::min({t, r.w / 2, r.h / 2}));
  fill(s, {r.x, r.y, r.w, t}, c);
  fill(s, {r.x, r.y + r.h - t, r.w, t}, c);
  fill(s, {r.x, r.y, t, r.h}, c);
  fill(s, {r.x + r.w - t, r.y, t, r.h}, c);
}

void glow(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgb, double phase) {
  if (r.w <= 0 || r.h <= 0) return;
  const bool round = std::abs(r.w - r.h) <= 2;
  const double band = std::max(3.0, std::min(r.w, r.h) * (round ? 0.1 : 0.08));
  const double peak = band * (0.6 + 0.5 * phase);
  const double cx = r.x + (r.w - 1) / 2.0, cy = r.y + (r.h - 1) / 2.0, rad = std::min(r.w, r.h) / 2.0 - 0.5;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      // How far in from the edge the pixel lies.
      const double in = round ? rad - std::hypot(x - cx, y - cy)
                              : std::min({double(x - r.x), double(r.x + r.w - 1 - x), double(y - r.y),
                                          double(r.y + r.h - 1 - y)});
      if (in < 0) continue;
      const double k = std::max(0.0, 1.0 - std::abs(in - peak) / band);
      if (k <= 0) continue;
      pixel(s, x, y, (rgb << 8) | static_cast<std::uint32_t>(std::lround(230 * k * k)));
    }
}

namespace {
// A hash whose every bit depends on every character (ids differing in one digit look apart).
std::uint32_t fnv(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  h ^= h >> 16, h *= 0x85EBCA6Bu, h ^= h >> 13, h *= 0xC2B2AE35u, h ^= h >> 16;
  return h;
}
// A colour of hue (degrees), saturation and value (0 to 1), opaque.
std::uint32_t hsv(double hue, double sat, double val) {
  const double c = val * sat, x = c * (1 - std::abs(std::fmod(hue / 60.0, 2) - 1)), m = val - c;
  double r = 0, g = 0, b = 0;
  if (hue < 60) r = c, g = x;
  else if (hue < 120) r = x, g = c;
  else if (hue < 180) g = c, b = x;
  else if (hue < 240) g = x, b = c;
  else if (hue < 300) r = x, b = c;
  else r = c, b = x;
  auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround((v + m) * 255)); };
  return (ch(r) << 24) | (ch(g) << 16) | (ch(b) << 8) | 0xFF;
}
void disc(SDL_Surface* s, double cx, double cy, double rad, std::uint32_t c) {
  for (int y = int(cy - rad); y <= int(cy + rad) + 1; ++y)
    for (int x = int(cx - rad); x <= int(cx + rad) + 1; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad) pixel(s, x, y, c);
}
}  // namespace

void figure(SDL_Surface* s, const SDL_Rect& r, int heroId) {
  if (r.w < 8 || r.h < 8) return;
  const std::string key = std::to_string(heroId);
  const std::uint32_t h = fnv("hero" + key);
  // The backdrop: a calm gradient of the hero's own hue.
  const double hue = (h >> 20) % 360;
  // Dark enough that a white name written over the picture reads on it.
  const std::uint32_t bg = hsv(std::fmod(hue + 180, 360), 0.35, 0.4);
  backdrop(s, r, bg, mix(bg, 0x101010FF, 0.55) | 0xFF, "");
  static constexpr std::uint32_t kSkin[] = {0xF1C9A0FF, 0xE0AC80FF, 0xC98E62FF};
  static constexpr std::uint32_t kHair[] = {0x1A1410FF, 0x3A2618FF, 0x6A6A70FF, 0x101820FF};
  const std::uint32_t skin = kSkin[h % 3], hair = kHair[(h >> 4) % 4];
  const std::uint32_t robe = hsv(hue, 0.55, 0.75);
  const std::uint32_t trim = mix(robe, 0xFFFFFFFF, 0.45) | 0xFF;
  const double cx = r.x + r.w / 2.0;
  const double headR = std::min(r.w * 0.2, r.h * 0.16);
  const double headY = r.y + r.h * (r.h > r.w * 1.6 ? 0.22 : 0.36);
  // Shoulders and robe: widening from the neck to the foot of the picture.
  const double top = headY + headR * 0.8;
  for (int y = int(top); y < r.y + r.h; ++y) {
    const double half = std::min(r.w * 0.46, headR * 0.7 + (y - top) * 1.1);
    fill(s, {int(cx - half), y, int(2 * half), 1}, robe);
  }
  // The collar: a light V under the chin.
  for (int i = 0; i < int(headR); ++i) {
    fill(s, {int(cx - headR * 0.6 + i * 0.6), int(top + i), 2, 1}, trim);
    fill(s, {int(cx + headR * 0.6 - i * 0.6) - 2, int(top + i), 2, 1}, trim);
  }
  // A weapon over the shoulder for some.
  if ((h >> 8) % 3 == 1)
    for (int i = 0; i < int(r.h * 0.5); ++i) fill(s, {int(cx + headR * 1.3 + i * 0.35), int(top - headR + i), 2, 1}, 0xC8C8D0FF);
  // Long hair behind the head for some.
  if ((h >> 12) % 2 == 0) fill(s, {int(cx - headR * 1.05), int(headY), int(headR * 2.1), int(headR * 1.6)}, hair);
  disc(s, cx, headY, headR, skin);
  // Eyes.
  const int eye = std::max(1, int(headR / 6));
  fill(s, {int(cx - headR * 0.4), int(headY), eye, eye}, 0x201010FF);
  fill(s, {int(cx + headR * 0.4) - eye, int(headY), eye, eye}, 0x201010FF);
  // Headwear: a bun, a wide hat, a band or a crown of hair.
  switch ((h >> 16) % 4) {
    case 0:
      disc(s, cx, headY - headR * 0.55, headR * 0.75, hair);
      disc(s, cx, headY - headR * 1.25, headR * 0.4, hair);
      break;
    case 1:
      fill(s, {int(cx - headR * 1.8), int(headY - headR * 0.9), int(headR * 3.6), std::max(2, int(headR * 0.25))}, 0x3A2A1AFF);
      fill(s, {int(cx - headR * 0.7), int(headY - headR * 1.5), int(headR * 1.4), int(headR * 0.65)}, 0x3A2A1AFF);
      break;
    case 2:
      disc(s, cx, headY - headR * 0.5, headR * 0.85, hair);
      fill(s, {int(cx - headR), int(headY - headR * 0.5), int(headR * 2), std::max(2, int(headR * 0.2))}, trim);
      break;
    default:
      for (int i = -2; i <= 2; ++i) disc(s, cx + i * headR * 0.4, headY - headR * 0.8, headR * 0.35, hair);
      break;
  }
}

void frameTile(SDL_Surface* s, const SDL_Rect& r, std::uint32_t body, Edges out) {
  fill(s, r, body);
  const int b = std::max(1, std::min({r.w, r.h, 12}) / 3);
  const std::uint32_t light = mix(kFrameBorder, body, 0.45);
  if (out.left) fill(s, {r.x, r.y, b, r.h}, kFrameBorder), fill(s, {r.x + b, r.y, 1, r.h}, light);
  if (out.right) fill(s, {r.x + r.w - b, r.y, b, r.h}, kFrameBorder), fill(s, {r.x + r.w - b - 1, r.y, 1, r.h}, light);
  if (out.top) fill(s, {r.x, r.y, r.w, b}, kFrameBorder), fill(s, {r.x, r.y + b, r.w, 1}, light);
  if (out.bottom) fill(s, {r.x, r.y + r.h - b, r.w, b}, kFrameBorder), fill(s, {r.x, r.y + r.h - b - 1, r.w, 1}, light);
  // A square stud where two outer sides meet.
  const int k = std::min({r.w, r.h, 2 * b + 4});
  const std::uint32_t stud = 0xC9A043FF;
  if (out.left && out.top) fill(s, {r.x, r.y, k, k}, stud);
  if (out.right && out.top) fill(s, {r.x + r.w - k, r.y, k, k}, stud);
  if (out.left && out.bottom) fill(s, {r.x, r.y + r.h - k, k, k}, stud);
  if (out.right && out.bottom) fill(s, {r.x + r.w - k, r.y + r.h - k, k, k}, stud);
}

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}
// Skins whose screens write their own caption on them.
bool captionedSkin(const std::string& n) {
  return oneOf(n, {"globalBtn1", "globalBtn2", "globalBtn4", "globalBtn5", "navBtn0", "navBtn1", "titleBtn",
                   "countMinBtn", "countMaxBtn"});
}
bool isButton(const std::string& n) {
  return contains(n, "Btn") || contains(n, "btn") || contains(n, "Close") || captionedSkin(n) ||
         oneOf(n, {"inter", "fast", "login", "reg", "server", "passport", "panelReg", "panelLogin", "goTeam", "world0",
                   "world1", "guild0", "guild1", "private0", "private1", "close", "mall", "wulin", "shenbing",
                   "bubble"});
}
// Bodies that carry dark text: parchment, framed.
bool isParchment(const std::string& n) {
  return oneOf(n, {"listBg", "yellowBg", "errorBg", "plotTalkBg", "plotNameBg"});
}
// Bodies that carry white text: the toast's box.
bool isDarkBox(const std::string& n) { return n == "pubicMsgBg"; }
inline constexpr std::uint32_t kDarkBoxBody = 0x2B2118FF;
// Bars that carry both dark and white texts (the name and the numbers of the top bar): a flat
// mid grey on which both read at 4.5.
// The shared name plate is one of them: the item and hero lists write their names on it in black,
// the rankings in white, at the same place.
bool isTwoInkPlate(const std::string& n) { return n == "top_bg" || n == "nameBg1"; }
inline constexpr std::uint32_t kTwoInkBody = 0x767676FF;
// Plates under a text the screen writes: no name of their own.
bool isTextPlate(const std::string& n) {
  return oneOf(n, {"titleBg", "titleBg1", "top_bg", "navBg", "heraldBg", "plotNameBg", "nameBg1", "gestNameBg",
                   "serverBoxBg", "nameBox", "loading_bg", "msgBg", "proBgHome", "bottomBg", "mapnameBg"});
}
bool isBackground(const std::string& n, const SDL_Rect& r) {
  return n.rfind("bg", 0) == 0 || contains(n, "Bg") || (r.w >= 400 && r.h >= 300);
}
}  // namespace

bool frameEdges(const std::string& n, Edges& e) {
  e = {};
  if (n == "leftTop") e = {true, true, false, false};
  else if (n == "leftMiddle") e = {true, false, false, false};
  else if (n == "leftBottom") e = {true, false, false, true};
  else if (n == "middleTop") e = {false, true, false, false};
  else if (n == "middleMid") e = {};
  else if (n == "middleBottom") e = {false, false, false, true};
  else if (n == "side11" || n == "pro_left") e = {true, true, false, true};
  else if (n == "side12" || n == "pro_right") e = {false, true, true, true};
  else if (n == "mid") e = {false, true, false, true};
  else return false;
  return true;
}

std::uint32_t paletteTop(const std::string& screen) {
  const std::uint32_t c = colourOf(screen);
  // Dim, slightly warm: white and gold texts read on it.
  return mix(c, 0x30281EFF, 0.55) | 0xFF;
}

std::uint32_t paletteBottom(const std::string& screen) { return mix(paletteTop(screen), 0x0A0806FF, 0.6) | 0xFF; }

namespace {
bool isGlow(const std::string& n) {
  return (n.rfind("light", 0) == 0 && n != "light_ack") || contains(n, "Light") || contains(n, "glow") ||
         contains(n, "Glow");
}
// Selection and item frames; the hero card's frame tiles ("border0_1") join into a frame of their own.
bool isRing(const std::string& n) {
  static const std::regex tile("border[0-9]+_[0-9]+");
  return (contains(n, "Border") || contains(n, "border") || contains(n, "chose_status")) && !std::regex_match(n, tile);
}
bool isCloseMark(const std::string& n) { return contains(n, "Close") || contains(n, "close"); }
bool isBuilding(const std::string& n) {
  static const std::regex b("(ui[0-9]|map[0-9][0-9])");
  return std::regex_match(n, b);
}
// Portraits and bodies of heroes, by their id: "h3", "head101", "b104", "role_2", "pk_role_5", "avatar1".
bool heroPicture(const std::string& n, int& id) {
  static const std::regex f("(h|head|b|role_|pk_role_|avatar)([0-9]+)");
  std::smatch m;
  if (!std::regex_match(n, m, f)) return false;
  // The arena figure's frames are one hero, and so are the role portraits' four looks of a role.
  id = m[1] == "pk_role_" ? 900 : std::stoi(m[2].str()) + (m[1] == "role_" ? 800 : 0);
  return true;
}

// A close button: a plate with a white cross, no text.
void closeMark(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c) {
  plate(s, r, c, "");
  const int n = std::min(r.w, r.h) / 2, t = std::max(2, n / 6);
  const int x0 = r.x + (r.w - n) / 2, y0 = r.y + (r.h - n) / 2;
  for (int i = 0; i < n; ++i) {
    fill(s, {x0 + i - t / 2, y0 + i, t, 1}, 0xFFFFFFFF);
    fill(s, {x0 + n - 1 - i - t / 2, y0 + i, t, 1}, 0xFFFFFFFF);
  }
}

// A building: a roof over walls with a door, in the building's own colour.
void building(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c) {
  const int roofH = r.h * 2 / 5, wallTop = r.y + roofH;
  const std::uint32_t roof = shade(c, 0.55), wall = shade(c, 1.15);
  fill(s, {r.x + r.w / 8, wallTop, r.w * 3 / 4, r.h - roofH}, wall);
  for (int y = 0; y < roofH; ++y) {
    const int half = r.w / 4 + (r.w / 4) * y / std::max(1, roofH);
    fill(s, {r.x + r.w / 2 - half, r.y + y, 2 * half, 1}, roof);
  }
  fill(s, {r.x + r.w / 2 - r.w / 12, r.y + r.h - r.h / 4, r.w / 6, r.h / 4}, shade(c, 0.35));
}
}  // namespace

// The shared list row (drawn twice, the second mirrored): a parchment frame round the item box and
// a white body from x 112 under the item lists' inks (black names and lines, dark red
// descriptions, green prices, the shop's red countdown), where the rows' translucent stripes
// leave even the red bonus of a piece readable. The rankings' rows take their own dark row from
// their groups.
void listRow(SDL_Surface* s, const SDL_Rect& r) {
  // The right side is the seam where the mirrored half joins: no border there.
  frameTile(s, r, kFrameBody, {true, true, false, true});
  fill(s, {r.x + 112, r.y + 8, r.w - 112, r.h - 16}, 0xFFFFFFFF);
}

// The home header's dragon (drawn twice, the second mirrored at the right edge): a coil down the
// outer edge that curls in under the portrait, clear of the portrait itself (from x 20 and y 10
// to y 100 of the screen, as the header places it).
void dragonOrnament(SDL_Surface* s, const SDL_Rect& r) {
  const std::uint32_t body = 0x3E8A6AFF, scale = 0x9ED8B0FF;
  const int down = std::min(r.h, 100);
  for (int y = 0; y < down; y += 3) {
    const double cx = r.x + 9 + 4 * std::sin(y / 9.0);
    disc(s, cx, r.y + y, 5, body);
    if (y % 12 == 0) disc(s, cx, r.y + y, 2, scale);
  }
  for (int x = 0; x < r.w - 4; x += 3) {
    const double cy = r.y + down + 8 + 3 * std::sin(x / 7.0);
    disc(s, r.x + 9 + x, std::min<double>(cy, r.y + r.h - 6), 5, body);
  }
  disc(s, r.x + r.w - 8, r.y + down + 8, 6, 0xC9A043FF);
}

// The attribute panel's power background, drawn tall enough to lie under the panel's two attribute
// pages as well: a dark band under the power and level row (the experience frame lies over it),
// and below it a parchment body under the pages' dark names and values.
void attributePanel(SDL_Surface* s, const SDL_Rect& r) {
  constexpr int kHeader = 60;
  fill(s, {r.x, r.y, r.w, std::min(r.h, kHeader)}, kDarkBoxBody);
  if (r.h > kHeader) frameTile(s, {r.x, r.y + kHeader, r.w, r.h - kHeader}, kFrameBody, {true, true, true, true});
}

// A card of the mind page: its level and bonus are written white on the upper half, its
// popularity label and need in black (or red when short) on the lower, so the card is dark above
// and parchment below.
void mindCard(SDL_Surface* s, const SDL_Rect& r, std::uint32_t c) {
  const std::uint32_t body = underWhite(c);
  fill(s, r, shade(body, 0.5));
  fill(s, {r.x + 2, r.y + 2, r.w - 4, r.h - 4}, body);
  const int lower = r.h * 56 / 100;
  frameTile(s, {r.x + 4, r.y + lower, r.w - 8, r.h - lower - 4}, kFrameBody, {true, true, true, true});
}

// The pawn exchange's background: the screen writes its three figures on it from x 300 (rows 60
// apart from y 210 of the picture) and names none, so the picture says what each is, left of it.
void pawnBoard(SDL_Surface* s, const SDL_Rect& r, const std::string& screen) {
  backdrop(s, r, paletteTop(screen), paletteBottom(screen), "");
  static const char* const kLabels[] = {"剩余次数", "消耗元宝", "获得银两"};
  TTF_Font* f = labelFont(14);
  if (!f) return;
  for (int i = 0; i < 3; ++i) {
    int tw = 0, th = 0;
    TTF_SizeUTF8(f, kLabels[i], &tw, &th);
    text(s, kLabels[i], r.x + 286 - tw, r.y + 210 + 60 * i + (30 - th) / 2, 14, 0xF2E6C8FF);
  }
}

// Hero information's panel: parchment under the page's dark texts (the growth values, the move,
// the description, the attribute pages of a hero not yet recruited), with the right-hand column's
// fixed labels the page leaves to it: the growth names left of their values (rows 32 apart from
// y 30 of the picture) and the move's heading above its name.
void heroInfoPanel(SDL_Surface* s, const SDL_Rect& r) {
  frameTile(s, r, kFrameBody, {true, true, true, true});
  static const char* const kGrowth[] = {"气血成长", "攻击成长", "防御成长", "身法成长"};
  for (int i = 0; i < 4; ++i) text(s, kGrowth[i], r.x + 362, r.y + 34 + 32 * i, 14, 0x2F2108FF);
  text(s, "绝技", r.x + 362, r.y + 153, 14, 0x2F2108FF);
}

// The role page's formation button: the 3 x 3 cells of the formation (columns 22 apart from x 3,
// rows 29 apart from y 7, where the page puts its occupied and chosen marks), so that it reads as
// the formation it opens.
void formationGrid(SDL_Surface* s, const SDL_Rect& r) {
  plate(s, r, 0x3A4A5AFF, "");
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) outlineFrame(s, {r.x + 3 + col * 22, r.y + 7 + row * 29, 18, 22}, 0xD8C890FF, 2);
}

namespace {
void drawNamedUnclipped(SDL_Surface* s, const SDL_Rect& r, const std::string& name, const std::string& screen);
}  // namespace

void drawNamed(SDL_Surface* s, const SDL_Rect& r, const std::string& name, const std::string& screen) {
  // Discs of a figure or an ornament may reach past the picture's edge: they stay inside it, not on
  // its neighbour in the atlas.
  SDL_Rect outer;
  SDL_GetClipRect(s, &outer);
  SDL_Rect inner;
  if (!SDL_IntersectRect(&outer, &r, &inner)) return;
  SDL_SetClipRect(s, &inner);
  drawNamedUnclipped(s, r, name, screen);
  SDL_SetClipRect(s, &outer);
}

namespace {
void drawNamedUnclipped(SDL_Surface* s, const SDL_Rect& r, const std::string& name, const std::string& screen) {
  Edges e;
  if (name == "dragon") return dragonOrnament(s, r);
  if (name == "teamBtn") return formationGrid(s, r);
  if (isSlotPicture(name)) return slotPicture(s, r, name);
  if (name.size() == 4 && name.rfind("can", 0) == 0 && name[3] >= '1' && name[3] <= '4') return plusMark(s, r, name[3] - '1');
  if (name == "pro_bg") return attributePanel(s, r);
  if (name == "numBg") return plate(s, r, 0xB02020FF, "");
  // The equipment detail writes its red values (0xE60012) on this panel: near white, so they read.
  if (name == "infoBg" && screen == "equipInfo") return frameTile(s, r, 0xFFFDF8FF, {true, true, true, true});
  if (name == "bg_hock") return pawnBoard(s, r, screen);
  if (name == "probg" && screen == "heroInfo") return heroInfoPanel(s, r);
  if (oneOf(name, {"hpPro", "ackPro", "defPro", "speedPro"})) return mindCard(s, r, colourOf(name));
  int hero = 0;
  if (frameEdges(name, e)) return frameTile(s, r, kFrameBody, e);
  if (isParchment(name)) return frameTile(s, r, kFrameBody, {true, true, true, true});
  // A group's own name plate (the dungeon log's) is dark under its gold names.
  if (isTwoInkPlate(name) && (name != "nameBg1" || screen == "global"))
    return frameTile(s, r, kTwoInkBody, {true, true, true, true});
  if (isDarkBox(name)) return frameTile(s, r, kDarkBoxBody, {true, true, true, true});
  if (name == "choseBoxBg" && screen == "global") return listRow(s, r);
  // The daily tasks' rows write their names and counts in dark inks.
  if (name == "taskBg") return frameTile(s, r, kFrameBody, {true, true, true, true});
  // The ring's frames breathe: "light1" to "light5" move the glow a little inwards.
  // Role creation's light rings the chosen portrait (300 high) and lets the name bar below show;
  // its blood is a soft pool at the portrait's foot, clear elsewhere.
  if (name == "light" && r.h >= 600) return glow(s, {r.x, r.y, r.w, 300}, 0xFFE890);
  if (name == "blood") return glow(s, {r.x + 6, r.y, 130, 24}, 0xB02020);
  if (isGlow(name)) return glow(s, r, 0xFFE890, std::isdigit(static_cast<unsigned char>(name.back())) ? (name.back() - '1') / 4.0 : 0);
  // The sale's strike over a list price, the mind page's choice frame and the activity strip's
  // frames round its tabs all lie over what must still be read.
  if (name == "hide") return fill(s, {r.x, r.y + r.h / 2 - 1, r.w, 3}, 0xD02020FF);
  if (isRing(name) || name == "chose" || name == "AC_menuBg" || name == "AC_box2") return outlineFrame(s, r, colourOf(name), std::max(2, std::min(r.w, r.h) / 16));
  if (heroPicture(name, hero)) return figure(s, r, hero);
  if (isBuilding(name)) {
    building(s, r, colourOf(name));
    return cornerLabel(s, r, name);
  }
  if (captionOf(name).empty() && isCloseMark(name)) return closeMark(s, r, 0x9A3A2AFF);
  if (isButton(name) || !captionOf(name).empty())
    return plate(s, r, colourOf(name), captionedSkin(name) ? "" : name);
  if (isTextPlate(name)) return plate(s, r, mix(colourOf(name), 0x201810FF, 0.5) | 0xFF, "");
  if (isBackground(name, r)) return backdrop(s, r, paletteTop(screen), paletteBottom(screen), name);
  // Icons and pictures nothing else labels: a soft tile, no text, dark enough that a white count
  // or name a screen writes over it reads.
  const std::uint32_t body = underWhite(colourOf(name));
  fill(s, r, shade(body, 0.5));
  fill(s, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, body);
}

}  // namespace

}  // namespace respack
