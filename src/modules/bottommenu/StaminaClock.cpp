/*
 * Answers with the current second from a replaceable source, or from the boot clock while that
 * source is empty.
 */
#include "modules/bottommenu/StaminaClock.h"

#include "platform/runtime/BootClock.h"

namespace modules::bottommenu {

namespace {

std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}

}  // namespace

std::int64_t staminaSeconds() {
  // Tested on each call, so a replacement takes effect at once.
  if (source()) return source()();
  return platform::bootSeconds();
}

void setStaminaSecondsSource(std::function<std::int64_t()> s) { source() = std::move(s); }

}  // namespace modules::bottommenu
