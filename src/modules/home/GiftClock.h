#pragma once
// The seconds the online-gift countdown counts: CLOCK_BOOTTIME, which neither goes back when the
// wall clock is set nor stops while the machine sleeps. While the runtime clock is virtual (tests)
// it reads that instead.
#include <cstdint>
#include <functional>

namespace modules::home {

std::int64_t giftSeconds();
// Replaces the source; an empty function restores the default.
void setGiftSecondsSource(std::function<std::int64_t()> source);

}  // namespace modules::home
