// The boss event's art: the atlas "GMD" (one page with its XML, pictures on shelves in list order),
// the ready and battle screens' pictures, the three gates' bosses and the result panels' picture.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

// The boss ranking's pictures (RankArt.cpp).
std::vector<Tex> rankBossTextures();

namespace {

// The order here decides each picture's place on the page. The rectangles go into the XML, so
// entries can be added or moved without other edits.
std::vector<Tex> bossTextures() {
  return {{"headBorder", 291, 344}, {"bossHurtBorder", 60, 60}, {"xuetiao1", 300, 30},  {"xuetiao2", 300, 30},
          {"xuetiao3", 300, 30},    {"xuetiao4", 300, 30},      {"zheng", 60, 60},      {"xie", 60, 60},
          {"box1", 360, 30},        {"hp1", 60, 22},            {"hp2", 60, 22},        {"hpArrow", 16, 20},
          {"bossEct3", 300, 60},    {"topBtn", 80, 80},         {"detailBtn", 80, 80},  {"box3", 300, 44},
          {"startBtn1", 220, 90},   {"startBtn2", 160, 70},     {"lijifuhuo", 160, 70}, {"gobackBtn", 90, 56},
          {"paihang", 120, 34},     {"quxiao", 40, 40},         {"refreshBtn", 100, 50}, {"nameBg", 110, 26},
          {"winFlag", 60, 60},      {"borderLine", 640, 6},     {"guwu", 90, 90},       {"victory", 200, 80},
          {"failure", 200, 80},     {"pass", 200, 80}};
}

// The flag alone picks the encoding, so it has to agree with the extension in rel. JPEG drops
// transparency.
void picture(Out& out, const std::string& rel, int w, int h, const std::string& name, bool jpg) {
  SDL_Surface* s = newSurface(w, h);
  drawNamed(s, {0, 0, w, h}, name, "GMD");
  out.write(rel, jpg ? jpgBytes(s) : pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

void writeBossArt(Out& out) {
  auto gmd = bossTextures();
  // The ranking's pictures join the same list and so share the GMD page and XML.
  for (auto& r : rankBossTextures()) gmd.push_back(std::move(r));
  writeSheet(out, "Resource/activity", "GMD", gmd);
  picture(out, "Resource/activity/bg1.jpg", 640, 560, "bg1", true);
  picture(out, "Resource/activity/bg2.jpg", 640, 720, "bg2", true);
  // Gates 1 to 3 write b997, b998 and b999.
  for (int gate = 1; gate <= 3; ++gate)
    picture(out, "Resource/common/heroBody/b" + std::to_string(996 + gate) + ".jpg", 280, 330,
            "boss" + std::to_string(gate), true);
  picture(out, "Resource/activity/OverPanel.png", 630, 640, "OverPanel", false);
}

}  // namespace respack
