/*
 * Shrinks a wanted window size to fit the display and, for one followed window, passes its size
 * changes on to NativeStage. follow() installs an SDL event watch; its callback picks out that
 * window's events and calls sizeToStage(). g_window is both the followed window and the mark that
 * a watch is installed, so the two must change together.
 */
#include "platform/runtime/WindowFit.h"

#include <algorithm>

#include "platform/runtime/NativeStage.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
SDL_Window* g_window = nullptr;

void sizeToStage(SDL_Window* w) {
  int pw = 0, ph = 0;
  // The renderer's output is in pixels, which can be more than the window size on a high-density
  // display; the window size serves when there is no renderer or the query fails.
  if (SDL_Renderer* r = SDL_GetRenderer(w); r && SDL_GetRendererOutputSize(r, &pw, &ph) == 0) {
    NativeStage::instance().setFullScreenSize(pw, ph);
    return;
  }
  SDL_GetWindowSize(w, &pw, &ph);
  NativeStage::instance().setFullScreenSize(pw, ph);
}
}  // namespace

WindowSize WindowFit::fit(WindowSize wanted, WindowSize usable) {
  if (wanted.width <= 0 || wanted.height <= 0) return wanted;
  if (usable.width <= 0 || usable.height <= 0) return wanted;
  if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
  // The tighter side sets the scale for both: 640x960 within 1440x720 gives min(2.25, 0.75), so
  // 480x720.
  const double s = std::min(double(usable.width) / wanted.width, double(usable.height) / wanted.height);
  // Rounded down so that the whole window stays inside; never below one pixel.
  return {std::max(1, int(wanted.width * s)), std::max(1, int(wanted.height * s))};
}

WindowSize WindowFit::usableArea() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  SDL_Rect r{};
  WindowSize out;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0) out = {r.w, r.h};
  // SDL counts subsystem inits, so this undoes only the one above and leaves video running for
  // others who started it.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return out;
}

WindowSize WindowFit::initialSize(WindowSize wanted) {
  const WindowSize usable = usableArea();
  const WindowSize out = fit(wanted, usable);
  JH_TRACE("window", "wanted ", wanted.width, "x", wanted.height, ", usable ", usable.width, "x", usable.height,
           ", opening ", out.width, "x", out.height);
  return out;
}

void WindowFit::follow(SDL_Window* window) {
  unfollow();
  if (!window) return;
  g_window = window;
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_AddEventWatch(&WindowFit::onEvent, nullptr);
}

void WindowFit::unfollow() {
  if (!g_window) return;
  SDL_DelEventWatch(&WindowFit::onEvent, nullptr);
  g_window = nullptr;
}

int WindowFit::onEvent(void*, SDL_Event* e) {
  if (g_window && e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
      e->window.windowID == SDL_GetWindowID(g_window))
    sizeToStage(g_window);
  return 0;
}

}  // namespace platform
