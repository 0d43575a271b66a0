/*
 * Sets up a renderer and stage for one route, offscreen or in a window, then compares the kept
 * frame with a full redraw of the same stage. The constructor leaves early when the route cannot
 * be made, so ok() must hold before renderer(), stage() or differences() is used.
 */
#include "support/display/KeptFrameRoute.h"

#include <cstdlib>

namespace testsupport {

std::string KeptRoute::name() const {
  return std::string(texture ? "InATexture" : "OnTheOutput") + (window ? "OfAWindow" : "Offscreen");
}

KeptFrameRoute::KeptFrameRoute(KeptRoute route) {
  if (route.window) {
    if (!std::getenv("DISPLAY")) {
      skipped_ = true;
      return;
    }
    platform::Renderer::Options o;
    o.mode = platform::Renderer::Mode::Window;
    window_ = platform::Renderer::create(o);
    windowStage_ = std::make_shared<platform::Stage>();
  } else {
    offscreen_ = std::make_unique<RenderFixture>();
  }
  if (!ok()) return;
  renderer().keepFrameInTexture(route.texture);
  // A loaded machine may take over a second between two frames: that must not make them whole.
  renderer().setKeptFrameMaxAgeMs(UINT64_MAX);
}

KeptFrameRoute::~KeptFrameRoute() {
  // The stage goes before the renderer that drew it.
  windowStage_.reset();
  window_.reset();
}

bool KeptFrameRoute::ok() const { return window_ ? true : offscreen_ && offscreen_->ok(); }

int KeptFrameRoute::differences(int tolerance) {
  // The kept frame is read first, because renderFrame draws over it.
  SDL_Surface* kept = renderer().readKeptFrame();
  renderer().renderFrame(stage());
  SDL_Surface* whole = renderer().readPixels();
  int n = -1;
  if (kept && whole && kept->w == whole->w && kept->h == whole->h) {
    n = 0;
    for (int y = 0; y < kept->h; ++y)
      for (int x = 0; x < kept->w; ++x) {
        // Pitch counts bytes, so dividing by 4 gives pixels per row.
        const auto a = static_cast<const std::uint32_t*>(kept->pixels)[y * kept->pitch / 4 + x];
        const auto b = static_cast<const std::uint32_t*>(whole->pixels)[y * whole->pitch / 4 + x];
        // Shifts 0, 8 and 16 compare the colour channels; the top byte is left out.
        for (int sh = 0; sh < 24; sh += 8)
          n += std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > tolerance;
      }
  }
  if (kept) SDL_FreeSurface(kept);
  if (whole) SDL_FreeSurface(whole);
  return n;
}

}  // namespace testsupport
