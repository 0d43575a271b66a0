#pragma once
// The practice countdown: whole seconds shown as hours, minutes and seconds, counted down on the
// boot clock so a late tick costs no time. "time_over" once when it reaches 0.
#include <cstdint>
#include <memory>

#include "modules/common/ElapsedSeconds.h"
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::sideLearn {

class TimeBox : public platform::Sprite {
 public:
  static constexpr const char* TIME_OVER = "time_over";
  static constexpr double WIDTH = 640;

  explicit TimeBox(std::int64_t time = 0);
  ~TimeBox() override;
  void start();
  // Stops the timer; no more "time_over".
  void destroy();
  std::int64_t time() const { return time_; }
  bool running() const { return running_; }
  const common::GameTextPtr& label() const { return text_; }

 private:
  void tick();
  void show();
  std::int64_t time_;
  common::ElapsedSeconds elapsed_;
  common::GameTextPtr text_;
  bool running_ = false;
};

using TimeBoxPtr = std::shared_ptr<TimeBox>;

}  // namespace modules::sideLearn
