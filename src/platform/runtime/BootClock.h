#pragma once
// Whole seconds for countdowns that must neither go back when the wall clock is set nor stop
// while the machine sleeps (CLOCK_BOOTTIME). While the runtime clock is virtual (tests) it
// reads that instead.
#include <cstdint>
#include <functional>

namespace platform {

std::int64_t bootSeconds();

// Fractional seconds since the runtime started, on the same clock (virtual while the runtime
// clock is). Server cooldowns count on it, so they keep running while the device sleeps.
double bootTime();
// Replaces bootTime's source; an empty function restores the default.
void setBootTimeSource(std::function<double()> source);

}  // namespace platform
