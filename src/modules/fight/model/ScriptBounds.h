#pragma once
// What a battle reply may hold: a side has at most the formation's nine slots, one fighter a slot;
// a battle has at most `fight.wave_cap` waves, its actions stay within the rounds the counter
// shows and at most `fight.round_actions` actions a round. The rest is dropped, traced once.
#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace modules::fight {

class ScriptBounds {
 public:
  static constexpr int SLOTS_PER_SIDE = 9;
  // The last round the counter shows ("回合:n/20").
  static constexpr int ROUND_LIMIT = 20;
  static constexpr std::int64_t kDefaultWaveCap = 10;
  // Every fighter of both sides twice.
  static constexpr std::int64_t kDefaultRoundActions = 36;

  static std::size_t waveCap();
  static std::size_t roundActions();

  // Why a member part cannot be fought (more fighters on a side than slots, two on one slot),
  // or empty when it can. Enemy waves past the wave cap are not looked at: they are dropped.
  static std::string malformedMembers(const platform::Value& members);

  // The waves of a script within the wave cap, each wave's actions within the round limit and
  // the actions a round; a list in, a new list out (the received one is left as it came).
  static platform::Value boundScript(const platform::Value& battle);
};

}  // namespace modules::fight
