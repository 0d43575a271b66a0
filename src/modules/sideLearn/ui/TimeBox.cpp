/*
 * A repeating one-second callback takes the measured seconds off the remaining time and redraws
 * the text; start() and destroy() add and remove it, with running_ keeping it from being added
 * twice.
 */
#include "modules/sideLearn/ui/TimeBox.h"

#include "core/TimerManager.h"
#include "modules/common/HmsText.h"

namespace modules::sideLearn {

TimeBox::TimeBox(std::int64_t time) : time_(time) {
  setName("timeBox");
  text_ = std::make_shared<common::GameText>(WIDTH, 30, "", 0, 0, false, "center", 24, false, 0xFFFFFF);
  addChild(text_);
  show();
}

TimeBox::~TimeBox() { destroy(); }

void TimeBox::start() {
  if (running_) return;
  elapsed_.reset();
  running_ = true;
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &TimeBox::tick), 1000);
}

void TimeBox::destroy() {
  if (!running_) return;
  running_ = false;
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &TimeBox::tick));
}

void TimeBox::tick() {
  time_ -= elapsed_.take();
  if (time_ <= 0) {
    time_ = 0;
    // Stopping comes before the dispatch, so a time_over listener finds running() false and time()
    // at 0.
    destroy();
    show();
    dispatchEventWith(TIME_OVER);
    return;
  }
  show();
}

void TimeBox::show() { text_->setText(common::hmsText(time_)); }

}  // namespace modules::sideLearn
