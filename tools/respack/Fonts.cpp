/*
 * Packs the game face into a font package and renders bitmap fonts from it, each an XML glyph
 * table with a PNG page. The face file is read first, and if it can't be opened nothing is written
 * and out.ok turns false. Each bitmap font then goes through three passes: render the glyphs,
 * place them in rows to learn the page height, then copy them and write their table entries.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "conf/GameConfig.h"
#include "platform/formats/Utf8.h"
#include "platform/package/Package.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// A bitmap font in the BMFont XML form, its glyphs rasterised from the game face in one colour
// with a dark outline.
void bitmapFont(Out& out, const std::string& name, const std::u32string& chars, int size, std::uint32_t rgba,
                const std::string& dir = "Resource/font/", const std::string& xmlStem = "") {
  TTF_Font* f = labelFont(size);
  if (!f) {
    out.ok = false;
    return;
  }
  struct Glyph {
    char32_t c;
    SDL_Surface* s;
    int advance;
  };
  std::vector<Glyph> glyphs;
  // The colour is 0xRRGGBBAA, so 0xFFE070FF gives 255, 224, 112; the low byte is ignored and
  // glyphs are drawn opaque.
  const SDL_Color fg{Uint8(rgba >> 24), Uint8((rgba >> 16) & 0xFF), Uint8((rgba >> 8) & 0xFF), 255};
  const SDL_Color dark{20, 20, 20, 255};
  for (char32_t c : chars) {
    TTF_SetFontOutline(f, 2);
    SDL_Surface* back = TTF_RenderGlyph32_Blended(f, c, dark);
    // The outline is a setting of the font itself, so it must be back at 0 before the front glyph
    // and its metrics are taken.
    TTF_SetFontOutline(f, 0);
    SDL_Surface* front = TTF_RenderGlyph32_Blended(f, c, fg);
    int minx, maxx, miny, maxy, adv = 0;
    TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv);
    if (!back || !front) continue;
    // The outlined glyph is 2 pixels larger on every side, so the plain one goes in at (2, 2) to
    // sit centred.
    SDL_Rect at{2, 2, front->w, front->h};
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    glyphs.push_back({c, back, adv + 2});
  }
  const int lineHeight = TTF_FontLineSkip(f) + 4;
  const int base = TTF_FontAscent(f) + 2;
  int pageW = 256, x = 0, y = 0, shelf = 0;
  std::vector<SDL_Rect> at;
  for (const auto& g : glyphs) {
    // Rows fill left to right with a one-pixel gap. With glyphs 30 wide, eight end at x = 248; the
    // ninth would need 279, more than 256, and opens a new row.
    if (x + g.s->w + 1 > pageW) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    at.push_back({x, y, g.s->w, g.s->h});
    x += g.s->w + 1;
    shelf = std::max(shelf, g.s->h + 1);
  }
  // Height rounds up to a power of two: 130 used rows give 256.
  int pageH = 1;
  while (pageH < y + shelf) pageH *= 2;
  SDL_Surface* page = newSurface(pageW, pageH);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"" << name << "\" size=\"" << size << "\"/>\n"
      << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << pageW << "\" scaleH=\""
      << pageH << "\" pages=\"1\"/>\n  <pages><page id=\"0\" file=\"" << name << ".png\"/></pages>\n"
      << "  <chars count=\"" << glyphs.size() << "\">\n";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // Without blending, the glyph's own alpha is copied to the page unchanged.
    SDL_SetSurfaceBlendMode(glyphs[i].s, SDL_BLENDMODE_NONE);
    // SDL_BlitSurface may write the clipped rectangle back, so it gets a copy and at[i] stays
    // intact for the XML.
    SDL_Rect dst = at[i];
    SDL_BlitSurface(glyphs[i].s, nullptr, page, &dst);
    xml << "    <char id=\"" << static_cast<unsigned>(glyphs[i].c) << "\" x=\"" << at[i].x << "\" y=\"" << at[i].y
        << "\" width=\"" << at[i].w << "\" height=\"" << at[i].h << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\""
        << glyphs[i].advance << "\" page=\"0\" chnl=\"15\"/>\n";
    SDL_FreeSurface(glyphs[i].s);
  }
  xml << "  </chars>\n</font>\n";
  out.write(dir + (xmlStem.empty() ? name : xmlStem) + ".xml", xml.str());
  out.write(dir + name + ".png", pngBytes(page));
  SDL_FreeSurface(page);
}

// What the screens write in "outline": counts, ratios ("3/5"), times ("12:30"), levels ("5级"),
// fighting power, comprehension ("领悟:12") and the wash lines, which name any attribute
// ("攻击+12.34%", "攻击+7%(8%)").
std::u32string outlineChars() {
  // Attribute names add only characters not yet present, so each gets one glyph and one table
  // entry.
  std::u32string chars = U"0123456789+-%/:.()级领悟";
  for (std::size_t i = 1; i < conf::GameConfig::PRO_TO_ID.size(); ++i)
    for (char32_t c : platform::utf8::decode(conf::GameConfig::PRO_TO_ID[i]))
      if (chars.find(c) == std::u32string::npos) chars += c;
  return chars;
}

}  // namespace

void writeFonts(Out& out) {
  std::ifstream in(facePath(), std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "respack: no game face at %s (install fonts-wqy-microhei)\n", facePath().c_str());
    out.ok = false;
    return;
  }
  platform::Bytes ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::package::PackageWriter pkg("fonts");
  pkg.member("lishu_fonts", "font", std::move(ttf));
  out.write("Resource/font/fonts.pkg", pkg.write());
  bitmapFont(out, "outline", outlineChars(), 30, 0xFFE070FF);
  bitmapFont(out, "vip", U"VIP0123456789", 24, 0xFFD040FF);
  // The battle's round and wave counter ("回合:3/30"), its XML named "fightTop" beside the page.
  bitmapFont(out, "fontTop", U"回合:/0123456789", 18, 0xFFFFFFFF, "Resource/fight/", "fightTop");
}

}  // namespace respack
