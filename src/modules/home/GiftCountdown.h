#pragma once
// The online gift's state from "06054" replies, apart from drawing: waiting, no gift, counting
// or ready; the countdown catches up on the clock's whole seconds at each tick, so a late tick or
// a sleep is caught up at once.
#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace modules::home {

class GiftCountdown {
 public:
  enum class State { Waiting, NoGift, Counting, Ready };
  // What the owner must do after a reply or a tick.
  struct Effects {
    bool startTimer = false;
    bool stopTimer = false;
    bool ask = false;     // send {mod 6, act 54}
    bool startBob = false;
    bool stopBob = false;
    bool showContent = false;
    bool hideContent = false;
  };

  // "" for 0 or less; else hours (unbounded), minutes and seconds, each two digits at least.
  static std::string formatTime(std::int64_t seconds);

  Effects onReply(const platform::Value& reply, std::int64_t nowSeconds);
  Effects onTick(std::int64_t nowSeconds);
  // True when a tap on the box should send a claim now: only when ready, once until the next reply.
  bool takeClaim();

  State state() const { return state_; }
  int id() const { return id_; }
  int status() const { return status_; }
  std::int64_t remaining() const { return remaining_; }
  std::string label() const { return label_; }

 private:
  State state_ = State::Waiting;
  int id_ = 0;
  int status_ = 0;
  std::int64_t remaining_ = 0;
  std::int64_t lastTick_ = 0;
  std::string label_;
  bool claimSent_ = false;
};

}  // namespace modules::home
