#pragma once
// The runtime's one loop. Each pass, on the one thread:
//   1. I/O and input poll steps (PollRegistry)
//   2. due timers
//   3. the frame clock (the main juggler: tweens, delayed calls, clips) by the time since the last pass
//   4. the native stage's enter-frame event
//   5. the render step
// Tests put the clock in virtual mode and step passes by hand; nothing waits on real time.
#include <cstdint>
#include <functional>

#include "platform/anim/IAnimatable.h"

namespace platform {

class Loop {
 public:
  static Loop& instance();

  // One pass at the clock's current time.
  void pass();
  // Virtual clock: moves time by ms, then runs one pass.
  void step(double ms);
  void stepFrames(int frames, double frameMs);
  // Steps whole frames of frameMs until totalMs have passed (a shorter last frame if needed).
  void advanceBy(double totalMs, double frameMs);

  // Real time: passes paced at the frame rate until quit().
  void run();
  void quit() { quit_ = true; }

  // Frames per second of run(); the setting "runtime.frame_rate", 60 by default.
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);

  void setRenderStep(std::function<void()> render) { render_ = std::move(render); }
  // Runs in step() before the virtual clock moves: a host whose peers run in real time (a test's
  // in-process server) holds virtual time there until what is on the line has been handled.
  void setBeforeStep(std::function<void()> hook) { beforeStep_ = std::move(hook); }
  // What step 3 advances: the main juggler unless replaced (null restores it).
  void setFrameClock(IAnimatable* clock);

  // The next pass measures its elapsed time from now (after the clock was switched or moved back).
  void resync();
  std::uint64_t passCount() const { return passes_; }
  // Seconds the frame clock advanced in the latest pass.
  double lastElapsed() const { return lastElapsed_; }

 private:
  Loop();
  IAnimatable* frameClock_;
  std::function<void()> render_;
  std::function<void()> beforeStep_;
  double frameRate_ = 60.0;
  double lastPassMs_ = -1.0;
  double lastElapsed_ = 0.0;
  std::uint64_t passes_ = 0;
  bool quit_ = false;
  bool inPass_ = false;
};

}  // namespace platform
