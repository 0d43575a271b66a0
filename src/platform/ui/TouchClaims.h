#pragma once
// Touches that a scroll container has taken over by dragging: controls under it (buttons,
// inputs, list rows) do not act on the release of a claimed touch.
namespace platform::ui {

class TouchClaims {
 public:
  static void claim(int touchId);
  static void release(int touchId);
  static bool isClaimed(int touchId);
};

}  // namespace platform::ui
