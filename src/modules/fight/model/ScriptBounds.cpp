/*
 * Checks and trims the data of a battle reply. malformedMembers only reports: it returns the first
 * reason it meets, or an empty text. boundScript only trims: it copies what fits into a new list
 * and drops the rest without an error. Both measure waves with the same waveCap, so they look at
 * the same leading waves.
 */
#include "modules/fight/model/ScriptBounds.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using platform::Value;

namespace {
constexpr const char* kTrace = "fight";

std::size_t setting(const char* key, std::int64_t def) {
  const std::int64_t v = platform::Settings::instance().getInt(key, def);
  // Zero or a negative setting falls back to the default; cast as it is, -1 would become a huge
  // unsigned cap.
  return static_cast<std::size_t>(v > 0 ? v : def);
}

// Slots of one side's group; false when the group does not fit the formation.
bool slotsOf(const Value& group, std::set<int>& taken, std::string& why, const char* side) {
  if (!group.isObject()) return true;
  int fighters = 0;
  for (const auto& [slot, entry] : group.members()) {
    if (!entry.isObject()) continue;
    // Entries that are not objects were passed over above and use up no place, so with nine slots
    // the tenth real fighter fails.
    if (++fighters > ScriptBounds::SLOTS_PER_SIDE) {
      why = std::string("more fighters than slots on ") + side;
      return false;
    }
    // Keys are compared as numbers, so two different keys that read as the same number collide
    // here.
    if (!taken.insert(Value(slot).toInt()).second) {
      why = std::string("two fighters on slot ") + slot.str() + " of " + side;
      return false;
    }
  }
  return true;
}
}  // namespace

std::size_t ScriptBounds::waveCap() { return setting("fight.wave_cap", kDefaultWaveCap); }
std::size_t ScriptBounds::roundActions() { return setting("fight.round_actions", kDefaultRoundActions); }

std::string ScriptBounds::malformedMembers(const Value& members) {
  std::string why;
  std::set<int> own;
  if (!slotsOf(members["myHero"], own, why, "the own side")) return why;
  const Value waves = members["monHero"];
  if (!waves.isArray()) return why;
  const std::size_t n = std::min(waves.size(), waveCap());
  for (std::size_t w = 0; w < n; ++w) {
    // The enemies of a wave share the field with the own side: a slot of either is taken.
    std::set<int> field = own;
    if (!slotsOf(waves[w], field, why, "an enemy wave")) return why;
  }
  return why;
}

Value ScriptBounds::boundScript(const Value& battle) {
  Value out = Value::array();
  if (!battle.isArray()) return out;
  const std::size_t waves = std::min(battle.size(), waveCap());
  const std::size_t perRound = roundActions();
  std::size_t pastRounds = 0, pastRoundCap = 0;
  for (std::size_t w = 0; w < waves; ++w) {
    const Value wave = battle[w];
    if (!wave.isArray()) {
      // Kept as it came, so the waves after it keep their index.
      out.push(wave);
      continue;
    }
    Value kept = Value::array();
    std::map<int, std::size_t> inRound;
    for (const auto& action : wave.items()) {
      const int round = action["rounds"].toInt();
      if (round < 1 || round > ROUND_LIMIT) {
        ++pastRounds;
        continue;
      }
      // Counted anew for each wave and round: with the default of 36, the 37th action of round 3
      // is dropped while round 4 still takes its own 36.
      if (++inRound[round] > perRound) {
        ++pastRoundCap;
        continue;
      }
      kept.push(action);
    }
    out.push(kept);
  }
  if (battle.size() > waves || pastRounds || pastRoundCap)
    JH_TRACE(kTrace, "script bounded: ", battle.size() - waves, " waves past ", waves, ", ", pastRounds,
             " actions outside rounds 1-", ROUND_LIMIT, ", ", pastRoundCap, " actions past ", perRound, " a round dropped");
  return out;
}

}  // namespace modules::fight
