// The trial tower's and the activity tab strip's art: the atlases "menu" and "shilianta" (one page
// each with its XML, pictures on shelves in list order), the three screen backgrounds, the
// player's quality frames and the inspire page's portrait.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

// The card flip's and the tower ranking's pictures (RankArt.cpp).
std::vector<Tex> rankTowerTextures();

namespace {

std::vector<Tex> menuTextures() {
  return {{"AC_box2", 320, 40}, {"AC_menuBg", 90, 60}, {"shilianta", 139, 107}, {"guangmingding", 139, 107},
          {"Ac_menuSelect", 139, 107}};
}

std::vector<Tex> towerTextures() {
  std::vector<Tex> t = {{"SLT_S3", 180, 44},     {"SLT_S4", 50, 40},       {"SLT_S5", 120, 50},
                        {"SLT_S6", 260, 90},     {"SLT_S7", 260, 90},      {"SLT_S8", 130, 110},
                        {"SLT_S9", 100, 140},    {"SLT_S10", 110, 36},     {"SLT_TOPBtn", 90, 90},
                        {"SLT_jiache", 130, 36}, {"SLT_refresh", 100, 50}, {"SLT_attrbox", 110, 36},
                        {"SLT_danyao", 40, 40},  {"SLT_select", 120, 120}, {"SLT_fangyu", 90, 90},
                        {"SLT_gongji", 90, 90},  {"SLT_qixue", 90, 90},    {"SLT_shengfa", 90, 90},
                        {"SLT_saodang", 120, 56}, {"SLT_cancel", 120, 56}, {"redFlag", 40, 50},
                        // The inspire button stands on the bonus box's top edge, over none of its lines.
                        {"guwu", 70, 70},        {"gobackBtn", 90, 56}};
  for (int i = 1; i <= 4; ++i) t.push_back({"SLT_Saodan_" + std::to_string(i), 90, 90});
  for (auto& r : rankTowerTextures()) t.push_back(std::move(r));
  return t;
}

// The caller must keep the extension in rel in step with jpg, which alone picks the encoder.
void picture(Out& out, const std::string& rel, int w, int h, const std::string& name, bool jpg) {
  SDL_Surface* s = newSurface(w, h);
  drawNamed(s, {0, 0, w, h}, name, "shilianta");
  out.write(rel, jpg ? jpgBytes(s) : pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

void writeTowerArt(Out& out) {
  writeSheet(out, "Resource/activity", "menu", menuTextures());
  writeSheet(out, "Resource/activity/shilianta", "shilianta", towerTextures());
  picture(out, "Resource/activity/shilianta/readyBg.jpg", 640, 600, "readyBg", true);
  picture(out, "Resource/activity/shilianta/startBg.jpg", 640, 698, "startBg", true);
  picture(out, "Resource/activity/shilianta/mapBg.jpg", 640, 839, "mapBg", true);
  for (int q = 1; q <= 5; ++q)
    picture(out, "Resource/activity/shilianta/heroBox" + std::to_string(q) + ".png", 92, 115,
            "heroBox" + std::to_string(q), false);
  // The drawing name is separate from the file name, so the file can be called just 8.png.
  picture(out, "Images/avatar/8.png", 300, 420, "avatar8", false);
}

}  // namespace respack
