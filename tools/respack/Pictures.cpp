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
  auto full = [&](const std::string& rel, std::uint32_t rgba, const std::string& name) {
    SDL_Surface* s = newSurface(640, 960);
    panel(s, {0, 0, 640, 960}, rgba, "");
    text(s, name, 12, 930, 14);
    out.write(rel, pngBytes(s));
    SDL_FreeSurface(s);
  };
  full("Resource/bgImg/bg_public.png", 0x2A2420FF, "bg_public");
  full("Resource/loading/splash.png", 0x3A2A1CFF, "splash");
  // ---- Widget kit I: the home screen's cloud, a soft white shape on transparency ----
  {
    SDL_Surface* s = newSurface(320, 120);
    for (int i = 0; i < 5; ++i) fill(s, {20 + i * 50, 40 - (i % 2) * 20, 100, 70 + (i % 2) * 20}, 0xF4F4F4D0);
    out.write("Resource/common/cloud.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  // ---- end of widget kit I ----
}

}  // namespace respack
