#pragma once
// Waits in tests end on the virtual clock or on an event; real time only bounds a wait that never
// ends, and generously, so that a loaded machine slows a test without failing it.
namespace testsupport {

// A whole battle plays frame by frame through the real renderer: on a machine loaded with twice as
// many tests as cores and a busy loop per core (scripts/test-load.sh) one playback took over 60 s,
// and a sanitizer build plays several times slower still. CTest's own limit lies above these.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kWallSafetyMs = 600000;
#else
inline constexpr int kWallSafetyMs = 240000;
#endif

}  // namespace testsupport
