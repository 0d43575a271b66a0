/*
 * Wraps the SDL and uname calls behind the screen saver, back key, exit and system texts. Back-key
 * handlers sit in a list of their own: the native stage's key-down event reaches onKeyDown(),
 * which passes on just the back keys.
 */
#include "platform/device/Device.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>

#include "platform/runtime/Loop.h"
#include "platform/util/Trace.h"

namespace platform::device {

namespace {
ListenerList<KeyEvent&>& backHandlers() {
  static ListenerList<KeyEvent&> list;
  return list;
}

void onKeyDown(KeyEvent& e) {
  if (Device::isBackKey(e.keyCode)) backHandlers().dispatch(e);
}
}  // namespace

void Device::keepAwake(bool flag) {
  awake_ = flag;
  if (flag)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Device::isBackKey(int keyCode) { return keyCode == SDLK_ESCAPE || keyCode == SDLK_AC_BACK; }

void Device::onBackKey(const Callback<KeyEvent&>& handler) {
  // The hook into the native stage is made on first use and stays when handlers are removed;
  // hooking again is avoided so that a press is dispatched once.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    NativeStage::instance().keyDown().add(Callback<KeyEvent&>(&onKeyDown));
  }
  backHandlers().add(handler);
}

void Device::removeBackKey(const Callback<KeyEvent&>& handler) { backHandlers().remove(handler); }

void Device::exitApp() {
  JH_TRACE("device", "exit");
  exitRequested_ = true;
  Loop::instance().quit();
}

std::string Device::osVersion() {
  utsname u{};
  if (uname(&u) != 0) return SDL_GetPlatform();
  // Joins system name, release and machine, in the form "Linux 6.1.0 x86_64".
  return concat(u.sysname, " ", u.release, " ", u.machine);
}

std::string Device::deviceModel() {
  utsname u{};
  if (uname(&u) != 0) return "";
  return concat(SDL_GetPlatform(), " ", u.machine);
}

}  // namespace platform::device
