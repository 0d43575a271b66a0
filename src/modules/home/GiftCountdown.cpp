/*
 * Turns replies and clock ticks into the gift's state and returns the effects its owner must carry
 * out, starting no timer and sending nothing itself. onReply() sets the state and the starting
 * time; onTick() takes off what has passed and, at zero, asks for a new reply, which alone can
 * make the gift ready.
 */
#include "modules/home/GiftCountdown.h"

#include <cstdio>

#include "core/CdtimeUtils.h"

namespace modules::home {

using platform::Value;

std::string GiftCountdown::formatTime(std::int64_t seconds) {
  if (seconds <= 0) return "";
  // 3725 seconds give 1, 2 and 5, shown as "01:02:05".
  const long long h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
  return buf;
}

GiftCountdown::Effects GiftCountdown::onReply(const Value& reply, std::int64_t now) {
  Effects fx;
  // Any reply, even one without a gift, allows the next claim.
  claimSent_ = false;
  const Value data = reply["data"];
  if (data.isNullish()) {
    state_ = State::NoGift;
    fx.stopTimer = true;
    fx.hideContent = true;
    fx.stopBob = true;
    return fx;
  }
  id_ = data["id"].toInt();
  status_ = data["status"].toInt();
  fx.showContent = true;
  if (status_ == 1) {
    state_ = State::Ready;
    label_ = data["libao_name"].isNullish() ? "" : data["libao_name"].toText();
    fx.startBob = true;
    fx.stopTimer = true;
    return fx;
  }
  state_ = State::Counting;
  fx.stopBob = true;
  remaining_ = core::CdtimeUtils::clampSeconds(data["need_time"]);
  label_ = formatTime(remaining_);
  fx.startTimer = true;
  lastTick_ = now;
  return fx;
}

GiftCountdown::Effects GiftCountdown::onTick(std::int64_t now) {
  Effects fx;
  if (status_ != 1) {
    // Subtracts the time since the last tick, not one second: with 10 left, a tick at 104 after
    // one at 100 leaves 6.
    remaining_ -= now - lastTick_;
    if (remaining_ <= 0) {
      fx.stopTimer = true;
      fx.ask = true;
    }
    label_ = formatTime(remaining_);
  }
  lastTick_ = now;
  return fx;
}

bool GiftCountdown::takeClaim() {
  if (status_ != 1 || claimSent_) return false;
  claimSent_ = true;
  return true;
}

}  // namespace modules::home
