#pragma once
// Waits in tests end on the virtual clock or on an event; real time only bounds a wait that never
// ends, and generously, so that a loaded machine slows a test without failing it.
namespace testsupport {

inline constexpr int kWallSafetyMs = 60000;

}  // namespace testsupport
