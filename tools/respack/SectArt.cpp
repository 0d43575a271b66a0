// The sect screen's, the camp choice's and the disciple host's atlases: one PNG page each with
// its XML, the pictures packed on shelves in list order.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// The stem picks the list here and names the files in writeSheet. A stem without a branch gives an
// empty list and so a page of height 0: a new sheet needs a branch here as well as a call in
// writeSectArt. The list order decides which pictures share a shelf.
std::vector<Tex> sectTextures(const std::string& stem) {
  std::vector<Tex> t;
  if (stem == "side") {
    t.push_back({"sideBg", 640, 960});
    for (const char* tab : {"sideBtn", "apprenBtn", "learnBtn", "swapBtn"}) {
      t.push_back({tab, 140, 56});
      // Gives each tab a second texture under the same name with "On" added, such as "sideBtn" and
      // "sideBtnOn", at the same size.
      t.push_back({std::string(tab) + "On", 140, 56});
    }
    t.push_back({"sideTitle1", 200, 40});
    t.push_back({"sideTitle2", 200, 40});
    t.push_back({"changeBtn", 100, 50});
    t.push_back({"swapBg", 600, 500});
    for (const char* s : {"s1", "s2", "s3"}) t.push_back({s, 80, 80});
  } else if (stem == "sideJoin") {
    t = {{"sideJoinBg", 640, 860}, {"camp2", 360, 340}, {"camp1", 360, 340}, {"choseLight", 380, 360},
         {"sideJoinMid", 640, 40}, {"joinBtn1", 50, 200},  {"joinBtn2", 50, 200}};
  } else if (stem == "student") {
    // Six tabs share the 640-point strip: at most 100 x 70 each.
    for (int i = 1; i <= 10; ++i) t.push_back({std::to_string(i), 100, 70});
    // The ten tabs fill the first shelf, 10 x 102 = 1020 of 1024 pixels, so this one starts the
    // second at y = 72.
    t.push_back({"light", 80, 12});
    t.push_back({"bg_studentStatus", 640, 530});
    t.push_back({"bg_studentRebel", 640, 530});
    t.push_back({"recordBtn", 100, 50});
    t.push_back({"statusBtn", 100, 50});
    t.push_back({"list_line", 540, 2});
    t.push_back({"recordBg", 543, 126});
    for (const char* p : {"pro1", "pro2", "pro3"}) t.push_back({p, 200, 20});
  } else if (stem == "sideInfo") {
    t.push_back({"noticeBg", 616, 128});
  } else if (stem == "sideSwap") {
    t.push_back({"swapListBg", 640, 557});
  } else if (stem == "sideLearn") {
    t.push_back({"bg_sideLearn", 640, 580});
    // The first stands beside the backdrop (642 + 270 = 912). The others go three to a shelf,
    // since a fourth would reach 1080.
    for (int i = 1; i <= 8; ++i) t.push_back({"learn" + std::to_string(i), 268, 310});
    t.push_back({"learning", 200, 30});
    t.push_back({"learnEnd", 200, 30});
  }
  return t;
}

}  // namespace

void writeSectArt(Out& out) {
  writeSheet(out, "atf_a/side", "side", sectTextures("side"));
  writeSheet(out, "atf_a/sideJoin", "sideJoin", sectTextures("sideJoin"));
  writeSheet(out, "atf_a/student", "student", sectTextures("student"));
  writeSheet(out, "atf_a/sideLearn", "sideLearn", sectTextures("sideLearn"));
  writeSheet(out, "atf_a/sideInfo", "sideInfo", sectTextures("sideInfo"));
  writeSheet(out, "atf_a/sideSwap", "sideSwap", sectTextures("sideSwap"));
  // The grandmasters' pictures of the stand-in's camps, loaded one by one by the practice page.
  for (const char* ico : {"101", "102", "103"}) {
    SDL_Surface* s = newSurface(89, 400);
    figure(s, {0, 0, 89, 400}, std::stoi(ico));
    out.write(std::string("Images/mapImg/") + ico + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
  // The camps' portraits of the information page.
  for (const char* ico : {"1", "2"}) {
    SDL_Surface* s = newSurface(240, 300);
    backdrop(s, {0, 0, 240, 300}, colourOf(std::string("avatar") + ico) | 0xFF, paletteBottom("side"), std::string("body") + ico);
    out.write(std::string("Images/avatar/") + ico + ".png", pngBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
