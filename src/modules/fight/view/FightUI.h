#pragma once
// The battle screen as the module drives it: reset, next-wave countdown and result panel. Until the
// screen itself exists it keeps the calls it received.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fight {

class FightUI : public platform::Sprite {
 public:
  void init() { calls.emplace_back("init"); }
  void showNextBattleTips() { calls.emplace_back("showNextBattleTips"); }
  void hideNextBattleTips() { calls.emplace_back("hideNextBattleTips"); }
  void showBattleOver() { calls.emplace_back("showBattleOver"); }
  void hideBattleOver() { calls.emplace_back("hideBattleOver"); }
  std::vector<std::string> calls;
};

}  // namespace modules::fight
