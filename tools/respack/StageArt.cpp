// The stage adventure's art: the atlas "chuangdang" of its group, the detail panel's three-slice
// background, the award page's backdrop, the two block pictures the map texts are drawn into and
// a picture for every stage of the stand-in's stage scenario.
#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"
#include "tools/respack/PagePacker.h"

namespace respack {

namespace {

// One picture of the atlas. The name is both its entry in the XML and what drawFrame chooses the
// drawing by; w and h leave out the rim that the packer adds.
struct Frame {
  std::string name;
  int w, h;
};

// The card size, shared by the card-sized atlas entries, the two block pictures and the stage
// pictures. "gateBorder" is 180 x 480, so centred on a card it reaches 5 beyond it on every side.
constexpr int kCardW = 170, kCardH = 470;

// The order here is the order of the XML entries, not of the places on the page, since the packer
// takes the tallest first. A new name needs no case in drawFrame: it falls through to a panel
// labelled with the name.
std::vector<Frame> stageFrames() {
  return {{"chuangdangBg", 640, 960}, {"topBg", 640, 100},       {"topBtn1", 188, 69},       {"topBtn2", 188, 69},
          {"gateBtnDefault", 170, 66}, {"gateBtnDown", 170, 66}, {"dropBox", 70, 70},        {"gateBorder", 180, 480},
          {"gateCommonBg", 170, 80},  {"eliteBg", 170, 80},      {"gateNameBg", 50, 230},    {"gateEasy1", 64, 32},
          {"gateEasy2", 64, 32},      {"gateRed", 36, 36},       {"gateNew", 52, 32},        {"gateOver", kCardW, kCardH},
          {"gateOver1", 130, 64},     {"gateOver2", 130, 64},    {"gateOver3", 130, 64},     {"gateAwardYes", 96, 44},
          {"gateDefaultBg", kCardW, kCardH}, {"goOnNext", kCardW, kCardH}, {"cdDetailClose", 52, 52},
          {"gateDetailTitle", 270, 36}, {"cdDetailMoney", 30, 30}, {"cdDetailExp", 30, 30},
          {"gateEasyBtn1", 124, 52},  {"gateEasyBtn2", 124, 52},  {"gateAwardClose", 52, 52},
          {"gateSaodangSubBtn", 50, 50}, {"gateSaodangPlusBtn", 50, 50}, {"gateSaodangPgBg", 247, 24},
          {"gateSaodangPgFg", 247, 24}};
}

// Draws one picture inside r. The tests run from the top and the first match returns, so a special
// case has to stand above the general panel at the end.
void drawFrame(SDL_Surface* s, const SDL_Rect& r, const std::string& name) {
  // Colours are written 0xRRGGBBAA; setting the low byte makes the colour fully opaque whatever
  // alpha colourOf gave.
  const std::uint32_t c = colourOf(name) | 0xFF;
  if (name == "chuangdangBg") return backdrop(s, r, 0x1E2A38FF, 0x3A2A1EFF, name);
  if (name == "topBg") return backdrop(s, r, 0x2A1A10FF, 0x4A3020FF, name);
  if (name == "gateBorder") {
    // A frame round the picture: only the edges are drawn, the middle stays clear.
    const int e = 6;
    // Four strips that overlap at the corners, which does no harm as they share one opaque colour.
    // At 180 x 480 and 6 thick they leave a middle of 168 x 468.
    fill(s, {r.x, r.y, r.w, e}, 0xC8A050FF);
    fill(s, {r.x, r.y + r.h - e, r.w, e}, 0xC8A050FF);
    fill(s, {r.x, r.y, e, r.h}, 0xC8A050FF);
    fill(s, {r.x + r.w - e, r.y, e, r.h}, 0xC8A050FF);
    return;
  }
  if (name == "gateSaodangPgFg") {
    fill(s, r, 0xE0A030FF);
    return;
  }
  if (name == "gateSaodangPgBg") {
    fill(s, r, 0x2A2A2AFF);
    return;
  }
  if (name == "gateSaodangSubBtn") return plate(s, r, 0x6A4A2AFF, "-");
  if (name == "gateSaodangPlusBtn") return plate(s, r, 0x6A4A2AFF, "+");
  if (name == "gateAwardClose" || name == "cdDetailClose") return plate(s, r, 0x8A2A2AFF, "X");
  if (name == "gateRed") {
    // Inset by 6 on each side: the 36 x 36 picture holds a 24 x 24 square with a clear margin.
    fill(s, {r.x + 6, r.y + 6, r.w - 12, r.h - 12}, 0xE03020FF);
    return;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test: it takes
  // "gateBtnDefault" and "topBtn1" but not "gateEasyBtn1", which has its own case below.
  if (name.rfind("gateBtn", 0) == 0 || name.rfind("topBtn", 0) == 0) return plate(s, r, c, "");
  if (name == "gateEasyBtn1") return plate(s, r, 0x4A7A3AFF, "普通");
  if (name == "gateEasyBtn2") return plate(s, r, 0x9A3A2AFF, "精英");
  if (name == "gateEasy1") return panel(s, r, 0x3A6A3AFF, "普通");
  if (name == "gateEasy2") return panel(s, r, 0x8A2A2AFF, "精英");
  if (name == "gateNew") return panel(s, r, 0xE0A020FF, "新");
  if (name == "gateAwardYes") return panel(s, r, 0x3A8A3AFF, "已领取");
  if (name == "gateDefaultBg") return panel(s, r, 0x3A3A3AFF, "未开启");
  if (name == "goOnNext") return panel(s, r, 0x2A4A6AFF, "下一图");
  if (name == "gateOver") return panel(s, r, 0x6A4A1AFF, "通关奖励");
  if (name == "gateCommonBg" || name == "eliteBg") {
    // Keeps the name's colour but swaps its alpha for 0xB0, about 69% opaque: 0x336699FF would
    // become 0x336699B0.
    fill(s, r, (c & 0xFFFFFF00) | 0xB0);
    return;
  }
  // The card's white name stands on this strip: dark enough to read over any card.
  if (name == "gateNameBg") {
    fill(s, r, 0x1E1812E0);
    return;
  }
  panel(s, r, c, name);
}

// Packs, draws and describes the atlas. The frames, their sizes and their places run in parallel,
// so one index serves all three.
void writeAtlas(Out& out) {
  const auto frames = stageFrames();
  std::vector<SDL_Point> sizes;
  for (const auto& f : frames) sizes.push_back({f.w, f.h});
  // The limits tried are 256, 512 and 1024. The 640-wide pictures exceed the first two, so those
  // pages are widened to hold them.
  const PageLayout layout = packSmallest(sizes, 1024);
  const std::vector<SDL_Rect>& at = layout.at;
  SDL_Surface* page = newSurface(layout.w, layout.h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"chuangdang.png\">\n";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Nothing a picture draws lands on its neighbour.
    SDL_SetClipRect(page, &at[i]);
    drawFrame(page, at[i], frames[i].name);
    SDL_SetClipRect(page, nullptr);
    xml << "  <SubTexture name=\"" << frames[i].name << "\" x=\"" << at[i].x << "\" y=\"" << at[i].y << "\" width=\""
        << at[i].w << "\" height=\"" << at[i].h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write("atf_a/chuangdang/chuangdang.xml", xml.str());
  out.write("atf_a/chuangdang/chuangdang.png", pngBytes(page));
  SDL_FreeSurface(page);
}

// Encodes the surface, writes it and frees it: the caller hands s over and must not use it
// afterwards. JPEG has no alpha, so a picture with clear parts needs jpg false.
void picture(Out& out, const std::string& rel, SDL_Surface* s, bool jpg) {
  out.write(rel, jpg ? jpgBytes(s) : pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

// Each id is at once the file name under Images/mapImg, the source of the card's colour and its
// label. The list is built on the first call and lives until the program ends, so the reference
// may be kept.
const std::vector<std::string>& stagePictureIds() {
  static const std::vector<std::string> ids = {"st101", "st102", "st1102", "st103", "st1103", "st201", "st202"};
  return ids;
}

void writeStageArt(Out& out) {
  writeAtlas(out);
  // The detail background: fixed ends of 36 points, a centre that stretches, 573 high.
  SDL_Surface* bg = newSurface(493, 573);
  fill(bg, {0, 0, 493, 573}, 0x6B4A2BFF);
  // The inner field leaves 36 at the left and right and 8 above and below: 493 - 72 = 421 and 573
  // - 16 = 557. Its side edges thus fall where the fixed ends meet the centre.
  fill(bg, {36, 8, 421, 557}, 0x2A1C12F0);
  picture(out, "Resource/chuangdang/cdDetailBg.png", bg, false);
  SDL_Surface* award = newSurface(500, 600);
  backdrop(award, {0, 0, 500, 600}, 0x3A2A50FF, 0x1A1030FF, "gateAwardBg");
  picture(out, "Resource/chuangdang/gateAwardBg.jpg", award, true);
  SDL_Surface* drop = newSurface(560, 560);
  backdrop(drop, {0, 0, 560, 560}, 0x2A3A50FF, 0x101828FF, "gateDropBg");
  picture(out, "Resource/chuangdang/gateDropBg.jpg", drop, true);
  SDL_Surface* sweep = newSurface(480, 320);
  backdrop(sweep, {0, 0, 480, 320}, 0x503A2AFF, 0x281810FF, "gateSaodangBg");
  picture(out, "Resource/chuangdang/gateSaodangBg.jpg", sweep, true);
  // The drifting words: ten light brush strokes in one atlas.
  SDL_Surface* words = newSurface(400, 100);
  std::ostringstream wx;
  wx << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"eword.png\">\n";
  const char* glyphs[10] = {"江", "湖", "侠", "客", "剑", "刀", "风", "云", "山", "水"};
  // Ten cells of 40 fill the 400-wide page exactly. Names count from 1 while places count from 0:
  // i = 3 gives "eword4" at x = 120. Another glyph needs a wider surface as well as a larger
  // count.
  for (int i = 0; i < 10; ++i) {
    const int x = i * 40;
    text(words, glyphs[i], x + 4, 4, 30, 0xF0E6C8E0);
    wx << "  <SubTexture name=\"eword" << i + 1 << "\" x=\"" << x << "\" y=\"0\" width=\"40\" height=\"100\"/>\n";
  }
  wx << "</TextureAtlas>\n";
  out.write("Resource/chuangdang/eword.xml", wx.str());
  picture(out, "Resource/chuangdang/eword.png", words, false);
  // The block pictures: plain, the screen writes the map's texts into them.
  SDL_Surface* b1 = newSurface(kCardW, kCardH);
  fill(b1, {0, 0, kCardW, kCardH}, 0x203040FF);
  picture(out, "Images/mapImg/block1.jpg", b1, true);
  SDL_Surface* b2 = newSurface(kCardW, kCardH);
  fill(b2, {0, 0, kCardW, kCardH}, 0xE0D0B0FF);
  picture(out, "Images/mapImg/block2.jpg", b2, true);
  for (const auto& id : stagePictureIds()) {
    SDL_Surface* s = newSurface(kCardW, kCardH);
    backdrop(s, {0, 0, kCardW, kCardH}, colourOf(id) | 0xFF, 0x202020FF, id);
    picture(out, "Images/mapImg/" + id + ".jpg", s, true);
  }
}

}  // namespace respack
