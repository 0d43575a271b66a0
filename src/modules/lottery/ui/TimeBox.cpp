/*
 * Counts down the time left on a board. A one-second timer drives tick, which subtracts the
 * elapsed seconds, stops at zero and rewrites the text; setTime replaces the remaining time
 * without restarting the timer.
 */
#include "modules/lottery/ui/TimeBox.h"

#include "modules/common/KitSupport.h"
#include "modules/lottery/Lottery.h"

namespace modules::lottery {

namespace kit = common::kit;

TimeBox::TimeBox(std::int64_t time) : time_(time) {
  setName("lotteryTimeBox");
  auto bg = kit::imageFrom(&Lottery::assetManager(), "timeBg");
  bg->setName("timeBg");
  addChild(bg);
  addChild(kit::text(WIDTH, 28, "距活动结束:", 0, 4, platform::text::HAlign::Center, 20, 0xFFE060));
  text_ = kit::text(WIDTH, 28, "", 0, 34, platform::text::HAlign::Center, 20, 0xFFFFFF);
  text_->setName("timeText");
  addChild(text_);
  setTouchable(false);
  timer_.addTickListener(platform::Callback<>(this, &TimeBox::tick));
  timer_.start();
}

TimeBox::~TimeBox() { timer_.stop(); }

std::string TimeBox::timeText(std::int64_t s) {
  if (s <= 0) return "活动已经结束";
  // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds; 86403 gives "1天3秒", with the
  // empty units left out.
  const std::int64_t d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60, sec = s % 60;
  std::string out;
  if (d > 0) out += std::to_string(d) + "天";
  if (h > 0) out += std::to_string(h) + "时";
  if (m > 0) out += std::to_string(m) + "分";
  return out + std::to_string(sec) + "秒";
}

// The new time shows at the next tick.
void TimeBox::setTime(std::int64_t time) { time_ = time; }

void TimeBox::tick() {
  time_ -= elapsed_.take();
  if (time_ < 0) time_ = 0;
  text_->setText(timeText(time_));
}

void TimeBox::destroy() {
  timer_.stop();
  // The callback holds a plain this, so it is removed before disposal.
  timer_.removeTickListener(platform::Callback<>(this, &TimeBox::tick));
  removeFromParent();
  dispose();
}

}  // namespace modules::lottery
