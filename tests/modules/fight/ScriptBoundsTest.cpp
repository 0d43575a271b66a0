// What a battle reply may hold, on its own: the formation's slots, the rounds the counter shows,
// the actions of a round as the setting says, and the wave cap.
#include <gtest/gtest.h>

#include "modules/fight/model/ScriptBounds.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"

namespace {

using modules::fight::ScriptBounds;
using platform::Value;

Value parse(const char* s) { return platform::json::parse(s).value; }

// The smallest action of use here: a round number and an attack with an attacker.
Value action(int round) { return Value::object({{"rounds", round}, {"attack", Value::object({{"attkHero", "1"}})}}); }

class ScriptBoundsTest : public ::testing::Test {
 protected:
  // The settings are one shared instance; without clearing them a cap set in one test would hold
  // in the next.
  void TearDown() override { platform::Settings::instance().clear(); }
};

// Slots are compared as numbers, across both sides and all waves' entries: "01" repeats slot 1,
// "10.0" repeats 10, and a monster in slot 1 collides with the hero there. Nine members fill a
// side and a tenth is too many.
TEST_F(ScriptBoundsTest, ASideFitsTheFormationWithOneFighterASlot) {
  struct Case {
    const char* members;
    bool malformed;
  } cases[] = {
      {R"({"myHero":{"1":{},"5":{}},"monHero":[{"10":{}},{"13":{}}]})", false},
      {R"({"myHero":{"1":{},"2":{},"3":{},"4":{},"5":{},"6":{},"7":{},"8":{},"9":{}}})", false},
      {R"({"myHero":{"1":{},"2":{},"3":{},"4":{},"5":{},"6":{},"7":{},"8":{},"9":{},"10":{}}})", true},
      {R"({"myHero":{"1":{},"01":{}}})", true},
      {R"({"myHero":{"1":{}},"monHero":[{"10":{}},{"1":{}}]})", true},
      {R"({"myHero":{"1":{}},"monHero":[{"10":{},"10.0":{}}]})", true},
      // Entries that are no fighters take no slot.
      {R"({"myHero":{"1":{},"01":"x","2":null}})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!ScriptBounds::malformedMembers(parse(c.members)).empty(), c.malformed) << c.members;
}

TEST_F(ScriptBoundsTest, ActionsStayWithinTheCountersRoundsAndTheSettingPerRound) {
  platform::Settings::instance().set("fight.round_actions", 2);
  Value wave = Value::array();
  // With two actions a round, the third 1 and the last 2 go, although other rounds lie between the
  // 2s. Rounds 0, -3, 21 and 50000 fall outside the counter. What is left keeps its order.
  for (int round : {1, 1, 1, 2, 0, -3, 20, 21, 50000, 2, 2}) wave.push(action(round));
  const Value out = ScriptBounds::boundScript(Value::array({wave}));
  ASSERT_EQ(out.size(), 1u);
  std::vector<int> rounds;
  for (const auto& a : out[0].items()) rounds.push_back(a["rounds"].toInt());
  EXPECT_EQ(rounds, (std::vector<int>{1, 1, 2, 20, 2}));
  EXPECT_EQ(wave.size(), 11u) << "the received list is left as it came";
}

TEST_F(ScriptBoundsTest, WavesPastTheCapAreDropped) {
  Value battle = Value::array();
  // Each wave holds one valid action, so only the number of waves can shorten the battle.
  for (int i = 0; i < 50; ++i) battle.push(Value::array({action(1)}));
  EXPECT_EQ(ScriptBounds::boundScript(battle).size(), static_cast<std::size_t>(ScriptBounds::kDefaultWaveCap));
  platform::Settings::instance().set("fight.wave_cap", 3);
  EXPECT_EQ(ScriptBounds::boundScript(battle).size(), 3u);
  // Setting the wave cap leaves the actions per round at their default.
  EXPECT_EQ(ScriptBounds::roundActions(), static_cast<std::size_t>(ScriptBounds::kDefaultRoundActions));
}

}  // namespace
