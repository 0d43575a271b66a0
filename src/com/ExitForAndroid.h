#pragma once
// The back key asks whether to quit, and every activation keeps the screen awake. Installed on
// every machine: Escape is the back key of a desktop.
#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/NativeStage.h"

namespace com {

class ExitForAndroid {
 public:
  ExitForAndroid() = delete;

  static constexpr const char* QUIT_TEXT = "您确认要退出游戏吗？";

  // Installs the activation and back-key handlers once.
  static void Init();
  // Takes them away again (tests).
  static void uninstall();

  // What 确认 calls: the runtime's exit by default.
  static void setExitService(std::function<void()> exit);
  // The quit dialog on screen, if any.
  static std::shared_ptr<platform::Sprite> dialog();

 private:
  static void onActivate();
  static void onBackKey(platform::KeyEvent& e);
  static void closeDialog();
};

}  // namespace com
