#include <cmath>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

void writePictures(Out& out) {
  // The spinner: twelve dots on a ring, fading round it.
  {
    SDL_Surface* s = newSurface(64, 64);
    for (int i = 0; i < 12; ++i) {
      const double a = i * M_PI / 6;
      const int cx = 32 + static_cast<int>(std::lround(24 * std::sin(a)));
      const int cy = 32 - static_cast<int>(std::lround(24 * std::cos(a)));
      const std::uint32_t alpha = 60 + i * 16;
      fill(s, {cx - 4, cy - 4, 8, 8}, 0xFFFFFF00 | alpha);
    }
    out.write("Resource/loading/loading.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  auto full = [&](const std::string& rel, const std::string& name) {
    SDL_Surface* s = newSurface(640, 960);
    backdrop(s, {0, 0, 640, 960}, paletteTop(name), paletteBottom(name), name);
    out.write(rel, pngBytes(s));
    SDL_FreeSurface(s);
  };
  full("Resource/bgImg/bg_public.png", "bg_public");
  full("Resource/loading/splash.png", "splash");
  // ---- Widget kit I: the home screen's cloud, a soft white shape on transparency ----
  // Faint: the white texts of the home screen's top stand on it.
  {
    SDL_Surface* s = newSurface(320, 120);
    for (int i = 0; i < 5; ++i) fill(s, {20 + i * 50, 40 - (i % 2) * 20, 100, 70 + (i % 2) * 20}, 0xF4F4F420);
    out.write("Resource/common/cloud.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  // ---- end of widget kit I ----
  // ---- Home screen, unlock showcase and plot dialogue: loose pictures ----
  auto picture = [&](const std::string& rel, int w, int h, const std::string& label, bool jpg = false) {
    SDL_Surface* s = newSurface(w, h);
    drawNamed(s, {0, 0, w, h}, label, "home");
    out.write(rel, jpg ? jpgBytes(s) : pngBytes(s));
    SDL_FreeSurface(s);
  };
  // The waterfall: a light band that moves down frame by frame, faint enough that the building
  // and caption it runs past still show.
  for (int i = 1; i <= 4; ++i) {
    SDL_Surface* s = newSurface(90, 220);
    fill(s, {20, 0, 50, 220}, 0x9FC8E850);
    for (int y = (i - 1) * 14; y < 220; y += 56) fill(s, {28, y, 34, 18}, 0xF0F8FF70);
    out.write("Resource/UIHome/pubu" + std::to_string(i) + ".png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  picture("Resource/UIHome/fristPayBg.png", 560, 620, "fristPayBg");
  picture("Resource/UIHome/closeBtn.png", 64, 64, "closeBtn");
  picture("Resource/UIHome/rechangeBtn.png", 200, 80, "rechangeBtn");
  // The showcase's light: rays from the centre on transparency.
  {
    SDL_Surface* s = newSurface(320, 320);
    for (int r = 0; r < 16; ++r) {
      const double a = r * M_PI / 8;
      for (int d = 20; d < 160; d += 4) {
        const int x = 160 + static_cast<int>(std::lround(d * std::cos(a)));
        const int y = 160 + static_cast<int>(std::lround(d * std::sin(a)));
        const std::uint32_t alpha = static_cast<std::uint32_t>(200 - d);
        fill(s, {x - 3, y - 3, 6, 6}, 0xFFF0A000 | alpha);
      }
    }
    out.write("Resource/common/guide/ps1.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  for (int id = 1; id <= 22; ++id)
    picture("Resource/common/guide/gs_icon" + std::to_string(id) + ".png", 200, 200, "gs_icon" + std::to_string(id));
  for (int id : heroBodies())
    picture("Resource/common/heroBody/b" + std::to_string(id) + ".jpg", 288, 400, "b" + std::to_string(id), true);
  picture("Resource/common/plotTalkBg.png", 640, 200, "plotTalkBg");
  {
    // The plot dialogue's speaker.
    SDL_Surface* s = newSurface(130, 130);
    figure(s, {0, 0, 130, 130}, 7003);
    out.write("Resource/common/plotTalkHead.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  // ---- end of home screen, unlock showcase and plot dialogue ----
}

}  // namespace respack
