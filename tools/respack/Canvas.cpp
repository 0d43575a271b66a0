#include "tools/respack/Canvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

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
  const int size = r.h >= 40 && r.w >= 60 ? 12 : 8;
  if (TTF_Font* f = labelFont(size)) {
    int tw = 0, th = 0;
    TTF_SizeUTF8(f, name.c_str(), &tw, &th);
    if (tw <= r.w - 2 && th <= r.h - 2) text(s, name, r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, size);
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

platform::Bytes pngBytes(SDL_Surface* s) {
  platform::Bytes out;
  IMG_SavePNG_RW(s, byteSink(out), 1);
  return out;
}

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
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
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
  const int size = r.h >= 40 && r.w >= 60 ? 14 : 10;
  if (TTF_Font* f = labelFont(size); f && !name.empty()) {
    int tw = 0, th = 0;
    TTF_SizeUTF8(f, name.c_str(), &tw, &th);
    if (tw <= r.w - 6 && th <= r.h - 4) {
      text(s, name, r.x + (r.w - tw) / 2 + 1, r.y + (r.h - th) / 2 + 1, size, 0x000000A0);
      text(s, name, r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, size);
    }
  }
}

void cornerLabel(SDL_Surface* s, const SDL_Rect& r, const std::string& name) {
  const int size = r.h >= 60 && r.w >= 80 ? 12 : 9;
  TTF_Font* f = labelFont(size);
  if (!f || name.empty()) return;
  int tw = 0, th = 0;
  TTF_SizeUTF8(f, name.c_str(), &tw, &th);
  if (tw + 8 > r.w || th + 6 > r.h) return;
  const SDL_Rect chip{r.x + 3, r.y + r.h - th - 5, tw + 6, th + 2};
  fill(s, chip, 0x000000A0);
  text(s, name, chip.x + 3, chip.y + 1, size, 0xF0F0F0FF);
}

void backdrop(SDL_Surface* s, const SDL_Rect& r, std::uint32_t top, std::uint32_t bottom, const std::string& name) {
  for (int y = 0; y < r.h; ++y) {
    const double t = r.h > 1 ? double(y) / (r.h - 1) : 0;
    fill(s, {r.x, r.y + y, r.w, 1}, mix(top, bottom, t));
  }
  cornerLabel(s, r, name);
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
  return oneOf(n, {"globalBtn1", "globalBtn2", "globalBtn4", "globalBtn5", "navBtn0", "navBtn1", "titleBtn"});
}
bool isButton(const std::string& n) {
  return contains(n, "Btn") || contains(n, "btn") || contains(n, "Close") || captionedSkin(n) ||
         oneOf(n, {"inter", "fast", "login", "reg", "server", "passport", "panelReg", "panelLogin", "goTeam", "world0",
                   "world1", "guild0", "guild1", "private0", "private1", "close", "mall", "wulin", "shenbing",
                   "bubble"});
}
// Bodies that carry dark text: parchment, framed.
bool isParchment(const std::string& n) {
  return oneOf(n, {"listBg", "yellowBg", "pubicMsgBg", "errorBg", "plotTalkBg", "plotNameBg"});
}
// Bars that carry both dark and white texts (the name and the numbers of the top bar): a flat
// mid grey on which both read at 4.5.
bool isTwoInkPlate(const std::string& n) { return n == "top_bg"; }
inline constexpr std::uint32_t kTwoInkBody = 0x767676FF;
// Plates under a text the screen writes: no name of their own.
bool isTextPlate(const std::string& n) {
  return oneOf(n, {"titleBg", "titleBg1", "top_bg", "navBg", "heraldBg", "plotNameBg", "nameBg1", "gestNameBg",
                   "serverBoxBg", "nameBox", "nameTitle", "loading_bg", "msgBg", "proBgHome", "bottomBg"});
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

void drawNamed(SDL_Surface* s, const SDL_Rect& r, const std::string& name, const std::string& screen) {
  Edges e;
  if (frameEdges(name, e)) return frameTile(s, r, kFrameBody, e);
  if (isParchment(name)) return frameTile(s, r, kFrameBody, {true, true, true, true});
  if (isTwoInkPlate(name)) return frameTile(s, r, kTwoInkBody, {true, true, true, true});
  if (isButton(name)) return plate(s, r, colourOf(name), captionedSkin(name) ? "" : name);
  if (isTextPlate(name)) return plate(s, r, mix(colourOf(name), 0x201810FF, 0.5) | 0xFF, "");
  if (isBackground(name, r)) return backdrop(s, r, paletteTop(screen), paletteBottom(screen), name);
  // Icons and pictures nothing else labels: a soft tile with its short name in the corner.
  fill(s, r, shade(colourOf(name), 0.5));
  fill(s, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, colourOf(name));
  cornerLabel(s, r, name.size() > 12 ? name.substr(0, 12) : name);
}

}  // namespace respack
