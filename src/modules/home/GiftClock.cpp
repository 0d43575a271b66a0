/*
 * Gives the gift countdown its seconds from a replaceable source and falls back to the boot clock
 * when none is set.
 */
#include "modules/home/GiftClock.h"

#include "platform/runtime/BootClock.h"

namespace modules::home {

namespace {

std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}

}  // namespace

std::int64_t giftSeconds() {
  if (source()) return source()();
  return platform::bootSeconds();
}

void setGiftSecondsSource(std::function<std::int64_t()> s) { source() = std::move(s); }

}  // namespace modules::home
