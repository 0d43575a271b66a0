#pragma once
// The limited-time board's countdown: "距活动结束:" and the time left in days, hours, minutes and
// seconds ("1天2时3分4秒"; units above 0 only, seconds always), "活动已经结束" at 0. Empty until the
// first tick; each tick takes off the whole seconds passed since the last.
#include <cstdint>
#include <memory>
#include <string>

#include "modules/common/ElapsedSeconds.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Timer.h"
#include "platform/text/TextField.h"

namespace modules::lottery {

class TimeBox : public platform::Sprite {
 public:
  static constexpr double WIDTH = 240;
  explicit TimeBox(std::int64_t time);
  ~TimeBox() override;
  void setTime(std::int64_t time);
  // Stops the timer and disposes the box.
  void destroy();

  static std::string timeText(std::int64_t seconds);
  std::int64_t time() const { return time_; }
  const std::shared_ptr<platform::TextField>& text() const { return text_; }

 private:
  void tick();
  std::int64_t time_;
  common::ElapsedSeconds elapsed_;
  platform::Timer timer_{1000.0, 0};
  std::shared_ptr<platform::TextField> text_;
};

using TimeBoxPtr = std::shared_ptr<TimeBox>;

}  // namespace modules::lottery
