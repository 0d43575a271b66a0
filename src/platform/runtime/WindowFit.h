#pragma once
// The window on a desktop: made no larger than the display's usable area, keeping its shape, and
// resizable; a resize updates the native stage's size (whoever draws re-fits the design space).
#include <SDL2/SDL.h>

namespace platform {

struct WindowSize {
  int width = 0;
  int height = 0;
};

class WindowFit {
 public:
  // The largest size of the shape wanted.width : wanted.height within usable, or wanted itself
  // when it fits (or when usable is unknown, 0 x 0).
  static WindowSize fit(WindowSize wanted, WindowSize usable);
  // The usable area of the first display (0 x 0 when video is not available).
  static WindowSize usableArea();
  // fit() against the first display's usable area.
  static WindowSize initialSize(WindowSize wanted);

  // Makes the window resizable and feeds its size changes to NativeStage; one window at a time.
  static void follow(SDL_Window* window);
  static void unfollow();

 private:
  static int onEvent(void* user, SDL_Event* e);
};

}  // namespace platform
