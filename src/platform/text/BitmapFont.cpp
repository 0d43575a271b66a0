/*
 * Turns a BMFont XML description and its page images into a glyph table, then measures and draws
 * text from it at any size. loadFile gathers the page images and hands them to parse, which
 * refuses the font if a glyph rectangle does not fit its page. Drawing relies on that check when
 * it samples a page. A face shares the font and adds one scale factor; measuring and drawing step
 * the pen by the same sums, so their widths agree. After parsing, the font changes only its record
 * of missing characters.
 */
#include "platform/text/BitmapFont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/formats/Utf8.h"
#include "platform/fs/WholeFile.h"
#include "platform/util/Trace.h"

namespace platform::text {

namespace {
// Offsets, advances and sizes beyond this are not a font but bad data.
constexpr int kMaxMetric = 4096;
}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view xml, std::vector<Pixels> pages) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) {
    JH_TRACE("text", "bitmap font: malformed XML");
    return nullptr;
  }
  pugi::xml_node root = doc.child("font");
  if (!root) {
    JH_TRACE("text", "bitmap font: no <font> root");
    return nullptr;
  }
  auto font = std::make_shared<BitmapFont>();
  font->face_ = root.child("info").attribute("face").as_string();
  // The size may be written negative in this format, so only its magnitude counts: -32 is kept as
  // 32.
  font->size_ = std::abs(root.child("info").attribute("size").as_int());
  pugi::xml_node common = root.child("common");
  font->lineHeight_ = common.attribute("lineHeight").as_int();
  font->base_ = common.attribute("base").as_int();
  // pugixml reads an absent attribute as 0, so a missing size or line height is refused here too.
  // A nonzero size also keeps the division in BitmapFace sound.
  if (font->size_ <= 0 || font->size_ > kMaxMetric || font->lineHeight_ <= 0 || font->lineHeight_ > kMaxMetric ||
      std::abs(font->base_) > kMaxMetric) {
    JH_TRACE("text", "bitmap font: missing size or line height");
    return nullptr;
  }
  // The pages must be in place before the glyph loop, which checks each rectangle against their
  // dimensions.
  font->pages_ = std::move(pages);
  for (pugi::xml_node c : root.child("chars").children("char")) {
    // One bad glyph refuses the whole font: x 250 with width 10 ends at 260 and fails on a page
    // 256 wide. A glyph of zero width or height passes, so a space can advance the pen without
    // drawing.
    BitmapGlyph g;
    g.x = c.attribute("x").as_int();
    g.y = c.attribute("y").as_int();
    g.width = c.attribute("width").as_int();
    g.height = c.attribute("height").as_int();
    g.xOffset = c.attribute("xoffset").as_int();
    g.yOffset = c.attribute("yoffset").as_int();
    g.xAdvance = c.attribute("xadvance").as_int();
    g.page = c.attribute("page").as_int();
    // Sums in 64 bits: numbers near the int limit must not wrap past the check.
    if (g.page < 0 || g.page >= static_cast<int>(font->pages_.size()) || g.x < 0 || g.y < 0 || g.width < 0 ||
        g.height < 0 || static_cast<long long>(g.x) + g.width > font->pages_[g.page].width() ||
        static_cast<long long>(g.y) + g.height > font->pages_[g.page].height() || std::abs(g.xOffset) > kMaxMetric ||
        std::abs(g.yOffset) > kMaxMetric || std::abs(g.xAdvance) > kMaxMetric) {
      JH_TRACE("text", "bitmap font: glyph ", c.attribute("id").as_uint(), " outside its page");
      return nullptr;
    }
    font->glyphs_[static_cast<char32_t>(c.attribute("id").as_uint())] = g;
  }
  // An amount is bounded but its characters are not checked against the glyphs; a repeated pair
  // keeps its last amount.
  for (pugi::xml_node k : root.child("kernings").children("kerning"))
    font->kernings_[{static_cast<char32_t>(k.attribute("first").as_uint()),
                     static_cast<char32_t>(k.attribute("second").as_uint())}] =
        std::clamp(k.attribute("amount").as_int(), -kMaxMetric, kMaxMetric);
  return font;
}

std::shared_ptr<BitmapFont> BitmapFont::loadFile(const std::string& xmlPath) {
  auto bytes = fs::readWholeFile(xmlPath);
  if (!bytes) {
    JH_TRACE("text", "bitmap font: cannot read ", xmlPath);
    return nullptr;
  }
  std::string xml(bytes->begin(), bytes->end());
  pugi::xml_document doc;
  // The XML is read here only for its page names. If that fails, parse gets the text without pages
  // and gives the result.
  if (!doc.load_string(xml.c_str())) return parse(xml, {});
  std::vector<std::pair<int, std::string>> files;
  for (pugi::xml_node p : doc.child("font").child("pages").children("page"))
    files.emplace_back(p.attribute("id").as_int(), p.attribute("file").as_string());
  // Page ids must lie in 0 to count - 1, in any order: two pages with ids 1 and 0 load, ids 1 and
  // 2 do not. An image that cannot be loaded leaves an empty page, and parse then refuses a glyph
  // with any area on it.
  std::vector<Pixels> pages(files.size());
  std::filesystem::path dir = std::filesystem::path(xmlPath).parent_path();
  for (auto& [id, file] : files) {
    // Page files sit beside the description; a page name never climbs out of that folder.
    std::filesystem::path leaf = std::filesystem::path(file).filename();
    if (id < 0 || id >= static_cast<int>(pages.size()) || leaf.empty()) return nullptr;
    pages[id] = Pixels::loadFile((dir / leaf).string());
  }
  return parse(xml, std::move(pages));
}

// The pointer leads into the font's own map, so it must not outlive the font.
const BitmapGlyph* BitmapFont::glyph(char32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? nullptr : &it->second;
}

const BitmapGlyph* BitmapFont::glyphFor(char32_t cp) const {
  const BitmapGlyph* g = glyph(cp);
  const bool blank = cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r';
  // insert reports true only the first time a character is added, which limits the trace to one
  // per character and font.
  if (!g && !blank && missingTraced_.insert(cp).second)
    JH_TRACE("text", "bitmap font ", face_, " has no glyph for '", utf8::encode(cp), "' (U+", std::hex, std::uppercase,
             static_cast<std::uint32_t>(cp), "): the character is not drawn");
  return g;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
  auto it = kernings_.find({first, second});
  return it == kernings_.end() ? 0 : it->second;
}

const Pixels& BitmapFont::page(int i) const {
  // A shared empty block gives an out-of-range index something to refer to.
  static const Pixels none;
  return i >= 0 && i < static_cast<int>(pages_.size()) ? pages_[i] : none;
}

BitmapFace::BitmapFace(std::shared_ptr<const BitmapFont> font, int size) : font_(std::move(font)) {
  // Read through font_, since the parameter has already been moved from. Size 24 of a font made at
  // 32 gives 0.75; a size of 0 or less keeps the native size.
  scale_ = size > 0 ? static_cast<double>(size) / font_->nativeSize() : 1.0;
}

int BitmapFace::lineHeight() const { return static_cast<int>(std::lround(font_->lineHeight() * scale_)); }
int BitmapFace::ascent() const { return static_cast<int>(std::lround(font_->base() * scale_)); }

int BitmapFace::measure(std::string_view utf8) const {
  double w = 0;
  char32_t prev = 0;
  for (char32_t cp : utf8::decode(utf8)) {
    // Widths add up unrounded and are rounded once: three advances of 9 at scale 0.75 make 20.25,
    // so 20, where rounding each would give 21. A missing glyph adds nothing, as in draw.
    if (const BitmapGlyph* g = font_->glyph(cp)) w += (g->xAdvance + font_->kerning(prev, cp)) * scale_;
    prev = cp;
  }
  return static_cast<int>(std::lround(w));
}

void BitmapFace::draw(Pixels& dst, int x, int y, std::string_view utf8, std::uint32_t rgb) const {
  Rgba tint{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
  double penX = x;
  char32_t prev = 0;
  for (char32_t cp : utf8::decode(utf8)) {
    const BitmapGlyph* g = font_->glyphFor(cp);
    if (!g) {
      prev = cp;
      continue;
    }
    penX += font_->kerning(prev, cp) * scale_;
    const Pixels& page = font_->page(g->page);
    // Offsets move the image, not the pen, so they do not affect the next character.
    int gx = static_cast<int>(std::lround(penX + g->xOffset * scale_));
    int gy = static_cast<int>(std::lround(y + g->yOffset * scale_));
    int gw = static_cast<int>(std::lround(g->width * scale_));
    int gh = static_cast<int>(std::lround(g->height * scale_));
    // Nearest sample of the scaled glyph, multiplied by the tint.
    // Only the part inside the block is visited, however large the scaled glyph.
    int dy0 = std::max(0, -gy), dy1 = std::min(gh, dst.height() - gy);
    // With gx -3, gw 12 and a block 8 wide, dx runs from 3 to 10 and lands on columns 0 to 7.
    int dx0 = std::max(0, -gx), dx1 = std::min(gw, dst.width() - gx);
    for (int dy = dy0; dy < dy1; ++dy) {
      // At scale 2, rows 0 and 1 both read source row 0; at 0.5, row 1 reads source row 2. The
      // minimum keeps the sample inside the glyph's rectangle, away from its neighbours on the
      // page.
      int sy = g->y + std::min(g->height - 1, static_cast<int>(dy / scale_));
      for (int dx = dx0; dx < dx1; ++dx) {
        int sx = g->x + std::min(g->width - 1, static_cast<int>(dx / scale_));
        Rgba s = page.at(sx, sy);
        if (s.a == 0) continue;
        // White takes the text colour exactly, black stays black, and the glyph keeps its own
        // alpha.
        s.r = static_cast<std::uint8_t>(s.r * tint.r / 255);
        s.g = static_cast<std::uint8_t>(s.g * tint.g / 255);
        s.b = static_cast<std::uint8_t>(s.b * tint.b / 255);
        dst.blend(gx + dx, gy + dy, s);
      }
    }
    penX += g->xAdvance * scale_;
    prev = cp;
  }
}

// Asks glyph rather than glyphFor, so a query leaves no missing-character trace.
bool BitmapFace::provides(char32_t cp) const { return font_->glyph(cp) != nullptr; }

}  // namespace platform::text
