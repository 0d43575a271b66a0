#pragma once
// Whole seconds for countdowns that must neither go back when the wall clock is set nor stop
// while the machine sleeps (CLOCK_BOOTTIME). While the runtime clock is virtual (tests) it
// reads that instead.
#include <cstdint>

namespace platform {

std::int64_t bootSeconds();

}  // namespace platform
