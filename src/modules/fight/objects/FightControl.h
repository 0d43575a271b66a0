#pragma once
// The battle's control loop: turns a wave of the script into entries, the flip, the move choice
// and the actions one after another, one state's work a frame, and announces the wave's end.
#include <memory>
#include <string>
#include <vector>

#include "modules/fight/vo/HeroVo.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::fight {

class HeroBase;

class FightControl : public platform::HasLife {
 public:
  static constexpr int STATUS_READY = 1;
  static constexpr int STATUS_READY_WAITING = 2;
  static constexpr int STATUS_FLOP = 3;
  static constexpr int STATUS_FLOP_WAITING = 4;
  static constexpr int STATUS_SELECT_SKILLING = 5;
  static constexpr int STATUS_HIDE_FIRSTNAME = 6;
  static constexpr int STATUS_ATTACK = 7;
  static constexpr int STATUS_ATTACK_WAITING = 8;
  static constexpr int STATUS_OVER = 9;

  FightControl();
  ~FightControl();
  void start();
  void stop();
  void clear();
  int currState() const { return state_; }
  // Between start and stop.
  bool running() const { return running_; }

 private:
  void onControlStatus(const platform::Args& a);
  void onFrame();
  void onOverTimer();
  std::shared_ptr<HeroBase> cardOf(int id) const;
  void actionsDone();

  int state_ = 0;
  int entryIndex_ = -1;
  std::size_t heroCount_ = 0;
  std::shared_ptr<HeroBase> readyHero_;
  int actionIndex_ = -1;
  std::size_t actionCount_ = 0;
  platform::Value actions_;
  std::shared_ptr<HeroBase> attackHero_;
  bool namesHidden_ = false;
  bool attached_ = false;
  bool running_ = false;
  platform::Timer overTimer_{600, 1};
};

}  // namespace modules::fight
