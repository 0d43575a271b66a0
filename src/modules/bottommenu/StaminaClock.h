#pragma once
// The seconds the stamina countdown counts: a clock that never goes back when the wall clock is
// set and keeps counting while the machine sleeps (CLOCK_BOOTTIME). While the runtime clock is
// virtual (tests) it reads that instead, so the countdown moves only with virtual time.
#include <cstdint>
#include <functional>

namespace modules::bottommenu {

std::int64_t staminaSeconds();
// Replaces the source; an empty function restores the default.
void setStaminaSecondsSource(std::function<std::int64_t()> source);

}  // namespace modules::bottommenu
