/*
 * A face is an SDL_ttf font together with a share of the bytes it was opened from. open() is the
 * way to get one, and it starts SDL_ttf if needed. measure() and draw() first copy the text,
 * because SDL_ttf wants a terminated string and a string_view need not be one. draw() reduces the
 * rendered glyphs to a coverage mask, which the target pixels blend in the wanted colour.
 */
#include "platform/text/TrueTypeFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/util/Trace.h"

namespace platform::text {

bool ensureTtf() {
  // SDL_ttf counts its initialisations, so a running library is not started again; a failed start
  // is tried again on the next call.
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    JH_TRACE("text", "TTF_Init failed: ", TTF_GetError());
    return false;
  }
  return true;
}

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                 int faceIndex, int size, bool bold) {
  if (!bytes || bytes->empty() || !ensureTtf()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!rw) return nullptr;
  // The 1 hands rw over to SDL_ttf, which closes it even when opening fails, so the error path has
  // nothing to free.
  TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, size, faceIndex);
  if (!f) {
    JH_TRACE("text", "cannot open face: ", TTF_GetError());
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  std::unique_ptr<TrueTypeFace> face(new TrueTypeFace());
  face->bytes_ = std::move(bytes);
  face->font_ = f;
  return face;
}

TrueTypeFace::~TrueTypeFace() {
  // Once SDL_ttf has shut down, closing a font would touch a library that is gone. This body runs
  // before bytes_ is released, so the font closes while its data still exists.
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

int TrueTypeFace::lineHeight() const { return TTF_FontLineSkip(font_); }
int TrueTypeFace::ascent() const { return TTF_FontAscent(font_); }

int TrueTypeFace::measure(std::string_view utf8) const {
  if (utf8.empty()) return 0;
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

void TrueTypeFace::draw(Pixels& dst, int x, int y, std::string_view utf8, std::uint32_t rgb) const {
  if (utf8.empty()) return;
  std::string s(utf8);
  SDL_Surface* g = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!g) return;
  // The glyphs come white on transparent: their alpha is the coverage.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(g);
  if (!c) return;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(c->w) * c->h);
  for (int yy = 0; yy < c->h; ++yy) {
    // Rows are stepped by pitch in bytes, as a surface row may be padded, while the mask is packed
    // at c->w per row. The top byte of ARGB8888 is alpha.
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(c->pixels) +
                                                       static_cast<std::size_t>(yy) * c->pitch);
    for (int xx = 0; xx < c->w; ++xx) mask[static_cast<std::size_t>(yy) * c->w + xx] = row[xx] >> 24;
  }
  Rgba colour{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
              static_cast<std::uint8_t>(rgb), 255};
  dst.blendMask(mask.data(), c->w, c->h, c->w, x, y, colour);
  SDL_FreeSurface(c);
}

bool TrueTypeFace::provides(char32_t cp) const {
  return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) != 0;
}

}  // namespace platform::text
