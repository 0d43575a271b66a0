#pragma once
// Watches a battle as the player sees it, wave by wave: every frame it reads the hp each card on
// the field shows; at each wave's end it checks that each action's targets showed the script's
// curr_hp in the script's order (a dropped action leaves its value out) and that every fighter the
// script takes to 0 is dead, before the next wave or the result panel comes. Made before the
// battle starts, read with verify() once it is over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace testsupport {

class BattleWatch : public platform::HasLife {
 public:
  BattleWatch();
  ~BattleWatch();
  BattleWatch(const BattleWatch&) = delete;
  BattleWatch& operator=(const BattleWatch&) = delete;

  // Success once at least `waves` waves were played out and checked and nothing failed. A wave
  // the player skipped, or one a test ended before its actions were through, is not checked.
  ::testing::AssertionResult verify(int waves = 1) const;
  int wavesChecked() const { return checked_; }
  // For a battle whose result panel is up: each of its waves since the last call was played out
  // and checked, and nothing failed.
  ::testing::AssertionResult verifyBattle();

 private:
  void onFrame();
  void onOver(const platform::Args&);
  void onControl(const platform::Args& a);

  // Fighter id -> the hp values its card showed this wave, each change once.
  std::map<int, std::vector<int>> shown_;
  std::vector<std::string> faults_;
  int checked_ = 0;
  int cutShort_ = 0;
  int mark_ = 0;
  bool skipped_ = false;
};

}  // namespace testsupport
