#pragma once
// The stand-in for the app window: its full-screen size, the enter-frame event of every loop pass,
// activation and deactivation, and key events. The display helper feeds it from SDL.
#include "platform/runtime/ListenerList.h"
#include "platform/signal/Callback.h"

namespace platform {

struct KeyEvent {
  int keyCode = 0;  // SDL keycode; the back key arrives as Escape
  bool defaultPrevented = false;
  void preventDefault() { defaultPrevented = true; }
};

class NativeStage {
 public:
  static NativeStage& instance();

  // Screen size in pixels; defaults from the settings "display.width" and "display.height".
  int fullScreenWidth() const { return width_; }
  int fullScreenHeight() const { return height_; }
  void setFullScreenSize(int w, int h);
  bool active() const { return active_; }

  ListenerList<>& enterFrame() { return enterFrame_; }
  ListenerList<>& activate() { return activate_; }
  ListenerList<>& deactivate() { return deactivate_; }
  ListenerList<KeyEvent&>& keyDown() { return keyDown_; }
  ListenerList<KeyEvent&>& keyUp() { return keyUp_; }
  // Fired after the size changes.
  ListenerList<>& resize() { return resize_; }

  void dispatchEnterFrame() { enterFrame_.dispatch(); }
  // Repeated activations or deactivations are fired once.
  void setActive(bool on);
  void dispatchKeyDown(KeyEvent& e) { keyDown_.dispatch(e); }
  void dispatchKeyUp(KeyEvent& e) { keyUp_.dispatch(e); }

 private:
  NativeStage();
  int width_;
  int height_;
  bool active_ = true;
  ListenerList<> enterFrame_, activate_, deactivate_, resize_;
  ListenerList<KeyEvent&> keyDown_, keyUp_;
};

}  // namespace platform
