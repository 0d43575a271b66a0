#include "tools/respack/Canvas.h"

#include <SDL2/SDL_image.h>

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

}  // namespace respack
