#pragma once
// The runtime's one clock: milliseconds since the app started. Real time by default; tests switch
// it to virtual time and move it by hand, so timed behaviour takes no real time and repeats exactly.
#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
 public:
  static Clock& instance();

  // Milliseconds since start (fractional).
  double nowMs() const;
  double nowSeconds() const { return nowMs() / 1000.0; }
  // Whole milliseconds since start, clamped into 32 bits.
  std::int32_t millis32() const;

  bool isVirtual() const { return virtual_; }
  // Virtual time starts at startMs and moves only through advance().
  void useVirtual(double startMs = 0.0);
  // Back to real time, continuing from the current reading so time never runs backwards.
  void useReal();
  // Moves virtual time forward; ignored (with a trace) in real mode or for negative steps.
  void advance(double ms);

 private:
  Clock();
  using Steady = std::chrono::steady_clock;
  Steady::time_point origin_;
  double realOffsetMs_ = 0.0;
  bool virtual_ = false;
  double virtualMs_ = 0.0;
};

// Clamps a real into 32 bits before truncating toward zero; NaN gives 0.
std::int32_t truncToInt32(double v);

}  // namespace platform
