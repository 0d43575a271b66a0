// The battle effects' art: frame atlases for every frame effect row, the digit glyphs and event
// words of the atlas "fight", the cut-in borders and name plate, and the cut-in pictures.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// Frame resources by kind, with their frame counts (2, 3, 5 and 8 among them) and frame size.
struct FrameRes {
  // Names both output files, prefixes every frame name and picks the burst's colour through
  // colourOf, so changing it changes all three.
  std::string id;
  // The count must be at least 1, because writeFrameAtlas divides by a column count taken from it.
  // The size is that of one frame without the gap around it.
  int frames, w, h;
};

std::vector<FrameRes> frameResources() {
  std::vector<FrameRes> out;
  const int counts[] = {5, 8, 3, 2, 5, 8};
  // Runs on through all three loops, so a frame count depends on an id's place in the whole
  // sequence: fg7 gets 5, fg11 gets 8, and fg100, ninth in line, gets counts[8 % 6] = 3. Inserting
  // an id shifts the counts of all that follow.
  int k = 0;
  for (const char* id : {"fg7", "fg11", "fg12", "fg15", "fg80", "fg81", "fg90", "fg91"})
    out.push_back({id, counts[k++ % 6], 142, 182});
  for (int i = 100; i <= 110; ++i) out.push_back({"fg" + std::to_string(i), counts[k++ % 6], 120, 60});
  for (const char* id : {"fg1", "fg2", "fg3", "fg4", "fg5", "fg6", "fg10", "fg13", "fg14", "fg16", "fg17", "fg18"})
    out.push_back({id, counts[k++ % 6], 160, 120});
  return out;
}

// A burst in the resource's colour growing over the frames.
void drawFrame(SDL_Surface* s, const SDL_Rect& r, const std::string& id, int i, int n) {
  const std::uint32_t c = colourOf(id) & 0xFFFFFF00;
  // Goes from 0 on the first frame to 1 on the last; a single frame counts as fully grown, which
  // also avoids dividing by zero. With n = 5 and i = 2, t is 0.5, so the burst covers three
  // quarters of each side.
  const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 1;
  const int w = std::max(8, static_cast<int>(r.w * (0.5 + 0.5 * t))), h = std::max(8, static_cast<int>(r.h * (0.5 + 0.5 * t)));
  fill(s, {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h}, c | 0xE0);
  fill(s, {r.x + r.w / 2 - 4, r.y + r.h / 2 - 4, 8, 8}, 0xFFFFFFFF);
}

void writeFrameAtlas(Out& out, const FrameRes& res) {
  const int cols = std::min(res.frames, 4);
  // Rounds up so that a part-filled last row still gets its space: 5 frames give 4 columns and 2
  // rows, 3 frames give 3 columns and 1 row.
  const int rows = (res.frames + cols - 1) / cols;
  SDL_Surface* page = newSurface(cols * (res.w + 2), rows * (res.h + 2));
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << res.id << ".atf\">\n";
  for (int i = 0; i < res.frames; ++i) {
    // Each cell is 2 pixels larger than its frame and the frame starts 1 pixel in, which keeps
    // neighbours 2 pixels apart. For 142 by 182 frames, i = 4 lands at x = 1, y = 185.
    const SDL_Rect r{1 + (i % cols) * (res.w + 2), 1 + (i / cols) * (res.h + 2), res.w, res.h};
    drawFrame(page, r, res.id, i, res.frames);
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d", res.id.c_str(), i + 1);
    xml << "  <SubTexture name=\"" << name << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w
        << "\" height=\"" << r.h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  // Encoded once, before the surface is freed; both trees receive the same bytes.
  const platform::Bytes atf = platform::atf::wrap(pngBytes(page));
  SDL_FreeSurface(page);
  for (const char* tree : {"atf_a", "atf"}) {
    out.write(std::string(tree) + "/fight/effect/" + res.id + ".xml", xml.str());
    out.write(std::string(tree) + "/fight/effect/" + res.id + ".atf", atf);
  }
}

// Glyphs and words of the atlas "fight", drawn when the atlas is built.
struct Glyph {
  std::string name, shown;
  int w, h;
  std::uint32_t rgba;
};

// Built on first use and then kept. The order must stay fixed, since drawGlyph finds its entry by
// the index that fightEffectFrames handed out.
std::vector<Glyph>& glyphs() {
  static std::vector<Glyph> g = [] {
    std::vector<Glyph> v;
    struct Set {
      const char* prefix;
      std::uint32_t rgba;
      // Glyph width in pixels for each character.
      std::map<char, int> adv;
    };
    const Set sets[] = {
        {"hurtHp", 0xE02020FF, {{'x', 43}, {'0', 31}, {'1', 21}, {'2', 38}, {'3', 34}, {'4', 36}, {'5', 43}, {'6', 34}, {'7', 31}, {'8', 30}, {'9', 33}}},
        {"angerD", 0xFF9020FF, {{'x', 43}, {'j', 36}, {'0', 31}, {'1', 21}, {'2', 38}, {'3', 34}, {'4', 36}, {'5', 43}, {'6', 34}, {'7', 31}, {'8', 30}, {'9', 33}}},
        {"addHp", 0x30D040FF, {{'x', 30}, {'0', 30}, {'1', 20}, {'2', 30}, {'3', 28}, {'4', 31}, {'5', 30}, {'6', 28}, {'7', 31}, {'8', 30}, {'9', 30}}}};
    for (const Set& s : sets)
      for (const auto& [c, w] : s.adv) {
        // The name keeps the key character while the picture shows a sign: addHpx shows "+",
        // hurtHpx shows "-", and angerDj shows "+".
        const std::string shown = c == 'x' ? (std::string(s.prefix) == "addHp" ? "+" : "-") : c == 'j' ? "+" : std::string(1, c);
        v.push_back({std::string(s.prefix) + c, shown, w, 40, s.rgba});
      }
    const std::pair<const char*, const char*> words[] = {{"dodgeWord", "闪避"},  {"critWord", "暴击"},   {"parryWord", "格挡"},
                                                         {"yuanhuWord", "援护"}, {"punchWord", "反击"},  {"chumoWord", "除魔"},
                                                         {"qushanWord", "驱散"}, {"mianduWord", "免毒"}, {"miankongWord", "免控"}};
    for (const auto& [name, shown] : words) v.push_back({name, shown, 96, 48, 0xFFE060FF});
    // An empty text makes drawGlyph fill the whole rectangle with the colour.
    v.push_back({"daozhaTop", "", 660, 16, 0xD0A040FF});
    v.push_back({"dazhaoBottom", "", 660, 16, 0xD0A040FF});
    v.push_back({"heroNameBg", "", 68, 150, 0x402010D0});
    return v;
  }();
  return g;
}

void drawGlyph(SDL_Surface* s, const SDL_Rect& r, int index) {
  const Glyph& g = glyphs()[static_cast<std::size_t>(index)];
  if (g.shown.empty()) {
    fill(s, r, g.rgba);
    return;
  }
  // A faint tile of the glyph's own colour, its alpha replaced by 0x30, lies behind the text.
  fill(s, r, (g.rgba & 0xFFFFFF00) | 0x30);
  text(s, g.shown, r.x + 2, r.y + 2, g.h - 8, g.rgba);
}

}  // namespace

std::vector<FightFrame> fightEffectFrames() {
  std::vector<FightFrame> out;
  // The frame carries only a plain function and an int, so the glyph's position travels as that
  // int.
  for (std::size_t i = 0; i < glyphs().size(); ++i)
    out.push_back({glyphs()[i].name, glyphs()[i].w, glyphs()[i].h, drawGlyph, static_cast<int>(i)});
  return out;
}

// Writes only the separate files; the glyphs reach their page through fightEffectFrames.
void writeFightEffectArt(Out& out) {
  for (const FrameRes& r : frameResources()) writeFrameAtlas(out, r);
  // Cut-in pictures: a splash per hero art id, a name per big-move icon id.
  for (int id : headFiles()) {
    SDL_Surface* s = newSurface(700, 205);
    // The alpha is forced to full because JPEG stores none.
    panel(s, {0, 0, 700, 205}, colourOf("skillnamebg" + std::to_string(id)) | 0xFF, "hero " + std::to_string(id));
    out.write("Resource/fight/skillnamebg/" + std::to_string(id) + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
  for (int icon : {12}) {
    SDL_Surface* s = newSurface(491, 90);
    // The words are fixed, so a further icon id in the list would get the same picture.
    text(s, "天外飞仙", 10, 10, 60, 0xFFE060FF);
    out.write("Resource/fight/skillname/" + std::to_string(icon) + ".png", pngBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
