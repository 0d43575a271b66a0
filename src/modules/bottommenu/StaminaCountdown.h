#pragma once
// The stamina regeneration countdown of the HUD: the server's remaining seconds less the whole
// seconds elapsed since the last tick (so a late or suspended timer still counts real time).
// At zero with stamina below its maximum it asks again, at most once per ASK_GAP seconds, so a
// server that keeps answering 0 is not asked every second.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace modules::bottommenu {

class StaminaCountdown {
 public:
  static constexpr std::int64_t ASK_GAP = 5;
  // The most the time slot shows ("99:59"); a longer need_time is clamped to it.
  static constexpr std::int64_t MAX_SHOWN = 99 * 60 + 59;

  // Records the current second and counts the request sent with it.
  void start();
  // The "02008" reply: need_time under data when present, else at the top level, at most MAX_SHOWN.
  void setNeedTime(const platform::Value& reply);
  void setRemaining(std::int64_t seconds) { remaining_ = seconds; }
  // One tick; returns true when {2,8} is to be sent now (canAsk: the socket exists).
  bool tick(std::int64_t currVit, std::int64_t maxVit, bool canAsk);
  std::int64_t remaining() const { return remaining_; }
  const std::string& text() const { return text_; }
  static std::string format(std::int64_t seconds, bool belowMax);
  static std::int64_t needTimeOf(const platform::Value& reply);

 private:
  std::int64_t remaining_ = 0;
  std::int64_t lastSecond_ = 0;
  std::optional<std::int64_t> lastAsk_;
  std::string text_;
};

}  // namespace modules::bottommenu
