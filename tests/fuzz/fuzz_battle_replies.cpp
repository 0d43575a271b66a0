// The battle's replies on fuzzed bodies, parsed into the battle's records as the battle module
// takes them, without its screen: a start ("04001" members), a script ("04002") and a whole
// battle ("04010" and the arena's others: ui_data and battle_data), each start checked against
// the formation first as the module does; then every wave stepped through and the resource lists
// built. Input: records of one selector byte, a two-byte length and a body.
// A kept battle must stay within the game's limits: a side within its slots, the rounds within
// the counter's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "data/DataManager.h"
#include "modules/fight/FightAssets.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/model/ScriptBounds.h"

namespace {

using modules::fight::FightModel;
using modules::fight::ScriptBounds;
using platform::Value;

void check(const FightModel& m) {
  if (m.selfHeroList.size() > static_cast<std::size_t>(ScriptBounds::SLOTS_PER_SIDE)) std::abort();
  if (m.emenyHeroList.size() > ScriptBounds::waveCap()) std::abort();
  for (const auto& wave : m.emenyHeroList)
    if (wave.size() > static_cast<std::size_t>(ScriptBounds::SLOTS_PER_SIDE)) std::abort();
  if (m.totalRoundNums < 0 || m.totalRoundNums > ScriptBounds::ROUND_LIMIT) std::abort();
}

bool start(FightModel& m, const Value& members) {
  m.clear();
  if (!ScriptBounds::malformedMembers(members).empty()) return false;
  m.parseMemberData(members);
  check(m);
  return true;
}

void playThrough(FightModel& m) {
  check(m);
  (void)m.getSkillEffectRes();
  (void)m.getAllSkillEffect();
  modules::fight::FightAssets::queueBattle(m);
  modules::fight::FightAssets::cancel();
  // Each wave once; the battle's own count bounds the loop.
  for (int guard = 0; guard < 64 && !m.battleIsOver(); ++guard) {
    m.nextRoundData();
    check(m);
    (void)m.getSkillEffectRes();
  }
  (void)m.allEnemies();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  data::DataManager::reset();
  auto& m = FightModel::getInstance();
  m.reset();
  bool started = false;
  std::size_t at = 0;
  while (at + 3 <= size) {
    const int kind = data[at] % 3;
    const std::size_t len = (std::size_t(data[at + 1]) << 8) | data[at + 2];
    at += 3;
    const std::size_t n = len < size - at ? len : size - at;
    const Value body = fuzzsupport::json(fuzzsupport::text(data + at, n));
    at += n;
    if (body.isUndefined()) continue;
    if (kind == 0) {
      started = start(m, body);
    } else if (kind == 1) {
      // A script is taken only by a battle that started.
      if (!started) continue;
      m.parseBattleData(body);
      playThrough(m);
    } else {
      if (!start(m, body["ui_data"])) continue;
      m.parseBiwuchangData(body);
      playThrough(m);
      started = false;
    }
  }
  (void)m.preloadSkillEct();
  (void)m.preloadMyselfHero();
  m.reset();
  return 0;
}
