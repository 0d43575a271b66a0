/*
 * Counts overlapping locks, each with its own timed release: two locks of 0.3 s begun 0.1 s apart
 * keep the object locked for 0.4 s in all.
 */
#include "modules/common/PressLock.h"

#include "platform/anim/Juggler.h"

namespace modules::common {

void PressLockState::lockFor(const platform::LifeToken& life, double seconds) {
  ++locks_;
  platform::Juggler::main().delayedCall(platform::Callback<>::guarded(life,
                                                                      [this] {
                                                                        if (locks_ > 0) --locks_;
                                                                      }),
                                        seconds);
}

}  // namespace modules::common
