/*
 * Counts the server's stamina seconds down by clock differences and decides when a new figure is
 * to be asked for. start() has to come before the first tick(): lastSecond_ begins at 0, and the
 * whole clock reading would otherwise be taken off. setNeedTime() replaces the remainder that
 * later ticks reduce.
 */
#include "modules/bottommenu/StaminaCountdown.h"

#include "core/CdtimeUtils.h"
#include "modules/bottommenu/StaminaClock.h"
#include "platform/util/Trace.h"

namespace modules::bottommenu {

void StaminaCountdown::start() {
  lastSecond_ = staminaSeconds();
  lastAsk_ = lastSecond_;
}

std::int64_t StaminaCountdown::needTimeOf(const platform::Value& reply) {
  const platform::Value data = reply.get("data");
  const std::int64_t s = core::CdtimeUtils::clampSeconds(data.isObject() && data.has("need_time") ? data.get("need_time")
                                                                                                  : reply.get("need_time"));
  if (s <= MAX_SHOWN) return s;
  // Wider than its slot: the HUD shows the longest time it has room for.
  JH_TRACE("hud", "stamina need_time ", s, " clamped to ", MAX_SHOWN);
  return MAX_SHOWN;
}

void StaminaCountdown::setNeedTime(const platform::Value& reply) { remaining_ = needTimeOf(reply); }

bool StaminaCountdown::tick(std::int64_t currVit, std::int64_t maxVit, bool canAsk) {
  const std::int64_t now = staminaSeconds();
  // With 10 left and 3 seconds since the last tick, 7 remain; the value may fall below zero, which
  // format() shows like zero.
  remaining_ -= now - lastSecond_;
  bool ask = false;
  // After an ask at second 100 the next can go out at 105.
  if (remaining_ <= 0 && maxVit > currVit && canAsk && (!lastAsk_ || now - *lastAsk_ >= ASK_GAP)) {
    ask = true;
    lastAsk_ = now;
  }
  lastSecond_ = now;
  text_ = format(remaining_, currVit < maxVit);
  return ask;
}

std::string StaminaCountdown::format(std::int64_t seconds, bool belowMax) {
  if (seconds <= 0) return belowMax ? "0:00" : "";
  const std::int64_t s = seconds % 60;
  // 125 seconds give "2:05".
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace modules::bottommenu
