#pragma once
// Feeds SDL's events to the runtime each loop pass: quitting, the window losing and regaining the
// foreground (deactivate / activate of the native stage), keys, and the pointer as touches at
// design coordinates.
#include <cstdint>

namespace platform {
class Renderer;
class Stage;
}  // namespace platform

namespace platform::device {

class EventPump {
 public:
  // Starts polling on every pass; the renderer maps pointer positions into the stage's space.
  static void install(Renderer* renderer, Stage* stage);
  static void uninstall();
  // One poll (tests call it directly).
  static void pump();

 private:
  static inline Renderer* renderer_ = nullptr;
  static inline Stage* stage_ = nullptr;
  static inline std::uint64_t pollId_ = 0;
  static inline bool pointerDown_ = false;
};

}  // namespace platform::device
