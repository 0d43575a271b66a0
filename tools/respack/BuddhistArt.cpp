// The Buddhist page's pictures: the recipes group "GestMerge" (the kind buttons), the fragment
// page's group "GestPatchInfo" (its panels and the fire frames), the loss log's two files, and an
// atlas of the shared group with the pieces these pages and the looting page take from the shared
// manager.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

constexpr const char* kScreen = "buddhist";

// A flame that grows and falls back over the ten frames, so the loop reads as flicker.
void writeFires(Out& out) {
  const int w = 30, h = 40, pageW = 10 * (w + 2);
  SDL_Surface* s = newSurface(pageW, h + 2);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"gestFire.png\">\n";
  for (int i = 1; i <= 10; ++i) {
    const int x = (i - 1) * (w + 2) + 1;
    const int flame = 16 + ((i * 7) % 10) * 2;
    fill(s, {x + 9, 1 + h - flame, 12, flame}, 0xE8602CFF);
    fill(s, {x + 12, 1 + h - flame / 2, 6, flame / 2}, 0xF8D048FF);
    xml << "  <SubTexture name=\"fire" << i << "\" x=\"" << x << "\" y=\"1\" width=\"" << w << "\" height=\"" << h
        << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write("atf_a/gestPatchInfo/gestFire.xml", xml.str());
  out.write("atf_a/gestPatchInfo/gestFire.png", pngBytes(s));
  SDL_FreeSurface(s);
}

void writeFile(Out& out, const std::string& rel, const std::string& name, int w, int h) {
  SDL_Surface* s = newSurface(w, h);
  drawNamed(s, {0, 0, w, h}, name, kScreen);
  out.write(rel, pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

void writeBuddhistArt(Out& out) {
  writeSheet(out, "atf_a/gestMerge", "gestMerge",
             {{"gestType1", 120, 70}, {"gestType2", 120, 70}, {"gestType3", 120, 70}, {"gestType4", 120, 70}}, kScreen);
  writeSheet(out, "atf_a/gestPatchInfo", "gestPatchInfo", {{"itemBg", 300, 330}, {"proBg", 290, 330}}, kScreen);
  writeFires(out);
  writeSheet(out, "atf_a/common", "buddhistShared",
             {{"navBgLight", 150, 80},
              {"gongPosTitle1", 60, 30},
              {"gongPosTitle2", 60, 30},
              {"gongPosTitle3", 60, 30},
              {"gongPosTitle4", 60, 30},
              {"proBg", 640, 60},
              {"listBtnBg", 640, 110}}, kScreen);
  writeFile(out, "Resource/UIGestMerge/gestLogHead.png", "gestLogHead", 440, 30);
  writeFile(out, "Resource/UIGestMerge/gestLogLine.png", "gestLogLine", 600, 4);
}

}  // namespace respack
