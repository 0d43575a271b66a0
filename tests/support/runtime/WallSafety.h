#pragma once
// Waits in tests end on the virtual clock or on an event; real time only bounds a wait that never
// ends, and generously, so that a loaded machine slows a test without failing it.
namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer build plays a whole battle several times slower; on a busy machine one playback
// took longer than the normal bound.
inline constexpr int kWallSafetyMs = 240000;
#else
inline constexpr int kWallSafetyMs = 60000;
#endif

}  // namespace testsupport
