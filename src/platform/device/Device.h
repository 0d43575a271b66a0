#pragma once
// Device services: keeping the screen awake, the back key, leaving the app, and the device's
// model and OS texts.
#include <string>

#include "platform/runtime/NativeStage.h"
#include "platform/signal/Callback.h"

namespace platform::device {

class Device {
 public:
  // True keeps the screen from idling (no screen saver); false gives it back.
  static void keepAwake(bool flag);
  static bool awake() { return awake_; }

  // The back key: Escape on every machine, and the Android back key where SDL reports one.
  static bool isBackKey(int keyCode);
  // Calls `handler` for each back-key press on the native stage; the same handler once.
  static void onBackKey(const Callback<KeyEvent&>& handler);
  static void removeBackKey(const Callback<KeyEvent&>& handler);

  // Ends the run: the loop stops after the pass under way.
  static void exitApp();
  static bool exitRequested() { return exitRequested_; }
  static void resetExit() { exitRequested_ = false; }

  // "Linux x86_64" and the like; "" when unknown.
  static std::string osVersion();
  // The machine's model text (the host name of the hardware class on a desktop).
  static std::string deviceModel();

 private:
  static inline bool awake_ = false;
  static inline bool exitRequested_ = false;
};

}  // namespace platform::device
