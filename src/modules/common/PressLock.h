#pragma once
// The press lock of buttons: for 0.3 s after a touch on a button begins, neither the button nor an
// item list row that holds it takes new touches. The lock is a flag of its own beside
// touchable(): an object takes touches when its screen allows it and it is not locked, so the
// end of a lock never turns on what the screen switched off meanwhile.
#include "platform/display/DisplayObjectContainer.h"

namespace modules::common {

inline constexpr double PRESS_LOCK_SECONDS = 0.3;

// Counts the locks laid on one object; each lock ends by itself on the frame clock.
class PressLockState {
 public:
  bool locked() const { return locks_ > 0; }
  // One more lock, released after the seconds on the main juggler while `life` lives.
  void lockFor(const platform::LifeToken& life, double seconds);

 private:
  int locks_ = 0;
};

// The base of item list rows: a row takes no touches while a button in it is locked.
class PressLockRow : public platform::Sprite {
 public:
  bool pressLocked() const { return lock_.locked(); }
  void pressLock(double seconds = PRESS_LOCK_SECONDS) { lock_.lockFor(lifeToken(), seconds); }
  platform::DisplayObject* hitTest(platform::Point local) override {
    return pressLocked() ? nullptr : Sprite::hitTest(local);
  }

 private:
  PressLockState lock_;
};

}  // namespace modules::common
