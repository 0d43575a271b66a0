// Battle replies a hostile server might send, played for real on the stage's frames: each either
// leaves the battle by its origin or plays to a result page whose close takes the player back to
// the origin's screen.
#include <functional>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "platform/value/Json.h"
#include "support/display/ShownTexts.h"
#include "support/fight/ResultFixture.h"
#include "support/runtime/Wait.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using platform::Value;
using testsupport::BattleFixtures;

// Where a battle starts and what the server is asked for it. The act goes out with a leading 4 and
// the id is the same pair as text: act 42 belongs to "04042", act 1 to "04001".
struct Origin {
  int act;
  const char* id;
  const char* from;
  const char* screen;  // where the player is before the battle and after its close
  // When set, the origin's own reply carries only ui_data; the battle script follows under "04002"
  // once a move has been chosen.
  bool membersFirst;
};
const Origin kArena{10, "04010", "fromBiwuchangPaiming", ModuleName::BIWUCHANG, false};
const Origin kXiuru{42, "04042", "fromXiuru", ModuleName::FRIEND, false};
const Origin kStage{1, "04001", "fromNormal", ModuleName::CHUANGDANG, true};

// Leaves means the battle is refused before it is ever shown; ResultPage means it shows, plays and
// ends with a working close button.
enum class Ends { Leaves, ResultPage };

// A change to the scenario's whole reply ({ui_data, battle_data}).
using Spoil = std::function<void(Value& whole)>;

// One spoiled reply with its expected outcome. The spoil edits a normal reply in place, so
// everything it leaves alone stays valid.
struct Hostile {
  const char* name;
  Origin origin;
  Spoil spoil;
  Ends ends;
  bool skipOffered = false;  // the origin's rule offers it in this battle, as in a normal one
};

// Returned by value, yet changes made through it reach the whole reply: Value copies share their
// container, and only clone separates them. The spoils below depend on this.
Value script(const Value& whole) { return whole["battle_data"]; }

Value repeated(const Value& action, int n) {
  Value out = Value::array();
  // Pushes the same action each time without cloning, so even a million entries share one object.
  // Changing one entry would change them all.
  for (int i = 0; i < n; ++i) out.push(action);
  return out;
}

// The script's first blow in round r, without its buffs: small enough that many fit in one frame.
Value blow(const Value& whole, int round) {
  // Cloned first, because the removals below would otherwise strip the reply's own first action.
  Value a = whole["battle_data"]["battle"][0][0].clone();
  a.remove("buff");
  a["attack"].remove("curr_anger");
  a.set("rounds", round);
  return a;
}

// n fighters on the slots from the first, copies of the group's first fighter.
void crowd(Value group, int first, int n) {
  const Value like = group.members().front().second;
  // Slots run upward from first, so 10 and 10 fill "10" to "19". Each fighter is a clone of its
  // own, and a slot already taken is overwritten.
  for (int i = 0; i < n; ++i) group.set(std::to_string(first + i), like.clone());
}

// Each case runs the whole way: stand on the origin's screen, queue the spoiled reply, request the
// battle, then check either that nothing was shown or that the result page closes back to that
// screen. The round listener records the highest round and the time of the last one, from which
// run judges whether the way out came soon enough.
class HostileReplies : public testsupport::ResultTest {
 protected:
  // Past the last action of a bounded playback, the way out comes within this.
  static constexpr double kOutWithinMs = 20000;
  // Ten minutes of the test's own clock, an upper bound on the playback as a whole; the stricter
  // limit above applies from the last action on.
  static constexpr double kPlaybackLimitMs = 600000;

  void SetUp() override {
    ResultTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before building on a half-made fixture.
    if (HasFatalFailure()) return;
    // The humiliation cases start from and return to this screen, so a recording module is
    // registered under its name.
    ModuleManager::registerModuleFactory(ModuleName::FRIEND, [] {
      return core::Module::create<testsupport::RecordingModule>(ModuleName::FRIEND);
    });
    playOnStageFrames();
    core::MessageManager::addListener(events::ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS,
                                      core::MsgFunc::anonymous([this](const platform::Args& a) {
                                        const int round = a.empty() ? 0 : a[0].toInt();
                                        maxRound = std::max(maxRound, round);
                                        // Round 0 and an empty message leave the time alone, so
                                        // only real rounds push the deadline back.
                                        if (round > 0) lastActionMs = now();
                                      }));
  }

  // Frames of 1/60 s until pred or the virtual limit.
  bool playUntil(const std::function<bool()>& pred, double limitMs) {
    const double end = now() + limitMs;
    // The wait also ends when time runs out, so pred is asked once more to tell success from a
    // timeout.
    return testsupport::waitUntil([&] { return pred() || now() >= end; }) && pred();
  }
  std::shared_ptr<modules::fight::FightOverUI> resultPage() const {
    auto f = fight();
    auto p = f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
    // The page object may exist before it is needed; it counts as shown only while it hangs in the
    // alert layer.
    return p && p->parent() == core::Layer3DManager::getInstance().alertLayer().get() ? p : nullptr;
  }
  bool closeOffered() const {
    auto p = resultPage();
    return p && p->closeButton()->visible() && p->closeButton()->stage();
  }
  std::string current() const {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }

  void run(const Hostile& c) {
    const Origin& o = c.origin;
    ModuleManager::getModule(ModuleName::BOTTOMMENU)->show();
    ModuleManager::switchModule(o.screen);
    ASSERT_TRUE(playUntil([&] { return current() == o.screen; }, 1000));
    Value whole = BattleFixtures::withAward(o.from);
    c.spoil(whole);
    if (o.membersFirst) {
      standin().server().queueReply(o.id, platform::json::stringify(whole["ui_data"]));
      standin().server().queueReply("04002", platform::json::stringify(BattleFixtures::script(whole)));
    } else {
      standin().server().queueReply(o.id, platform::json::stringify(whole));
    }
    // Earlier cases may have asked for the same id, so the count before the request is what shows
    // that this one has gone out.
    const auto asked = standin().server().log().requests(o.id).size();
    const int shown = modShows;
    // All cases run in one test on one fixture, so what the listener recorded for the last battle
    // is cleared first.
    maxRound = 0;
    lastActionMs = -1;
    request(4, o.act, Value::object({{"map_id", 1}, {"node_id", 101}}));
    ASSERT_TRUE(playUntil([&] { return standin().server().log().requests(o.id).size() > asked; }, 1000));

    if (c.ends == Ends::Leaves) {
      // An absence can't be waited for, so a battle that shows by mistake gets 30 frames to appear
      // before the checks.
      frames(30);
      EXPECT_EQ(modShows, shown) << "the battle showed";
      EXPECT_FALSE(fight()->isShow());
      EXPECT_FALSE(testsupport::recording(ModuleName::LOADINGBAR)->isShow());
      EXPECT_EQ(current(), o.screen);
      return;
    }

    ASSERT_TRUE(playUntil([&] { return modShows > shown; }, 5000)) << "the battle never showed";
    const double shownMs = now();
    // Only these origins stop for a move; without the choice the script would never be requested.
    if (o.membersFirst) { ASSERT_TRUE(chooseMove()); }
    bool skipSeen = false;
    ASSERT_TRUE(playUntil(
        [&] {
          // Looked at on every step and remembered, since the button may be visible for only part
          // of the battle.
          skipSeen = skipSeen || (fight()->fightUI && fight()->fightUI->jumpBtn()->visible());
          return closeOffered();
        },
        kPlaybackLimitMs))
        << "no way out";
    if (c.skipOffered) { EXPECT_TRUE(skipSeen) << "no skip where a normal battle of the origin has one"; }
    // Measured from the later of the two times. With an empty battle list no round is announced
    // and lastActionMs stays -1, so the time since the show counts.
    EXPECT_LE(now() - std::max(shownMs, lastActionMs), kOutWithinMs);
    EXPECT_LE(maxRound, 20) << "the counter ran past its limit";
    // A field missing from the reply would surface as the word "undefined" in one of the page's
    // texts.
    for (const auto& t : testsupport::shownTexts(*resultPage())) EXPECT_EQ(t.find("undefined"), std::string::npos) << t;

    tap(*resultPage()->closeButton());
    ASSERT_TRUE(playUntil([&] { return !fight()->isShow(); }, 1000));
    EXPECT_EQ(current(), o.screen);
    EXPECT_TRUE(testsupport::recording(ModuleName::BOTTOMMENU)->isShow());
  }

  int maxRound = 0;
  double lastActionMs = -1;
};

const Hostile kHostile[] = {
    {"humiliation without a result", kXiuru, [](Value& w) { script(w).remove("battleResult"); }, Ends::ResultPage},
    {"humiliation without an award", kXiuru, [](Value& w) { script(w).remove("battleAward"); }, Ends::ResultPage},
    {"humiliation with neither", kXiuru,
     [](Value& w) {
       script(w).remove("battleResult");
       script(w).remove("battleAward");
     },
     Ends::ResultPage},
    {"lost without an award", kArena,
     [](Value& w) {
       // Value 5 is a loss, so the defeat page has to cope with the missing award as well.
       script(w)["battleResult"].set("victory", 5);
       script(w).remove("battleAward");
     },
     Ends::ResultPage},
    {"an empty battle list", kArena,
     [](Value& w) {
       script(w).set("battle", Value::array());
       script(w).set("battleUseSkill", Value::array());
     },
     Ends::ResultPage},
    {"an empty battle list and nothing else", kXiuru,
     [](Value& w) { w.set("battle_data", Value::object({{"battle", Value::array()}})); }, Ends::ResultPage},
    // A side holds at most the formation's nine slots, one fighter a slot.
    {"ten own fighters", kArena, [](Value& w) { crowd(w["ui_data"]["myHero"], 1, 10); }, Ends::Leaves},
    {"ten enemies in a wave", kArena, [](Value& w) { crowd(w["ui_data"]["monHero"][0], 10, 10); }, Ends::Leaves},
    {"two own fighters on one slot", kStage,
     [](Value& w) { w["ui_data"]["myHero"].set("01", w["ui_data"]["myHero"]["1"].clone()); }, Ends::Leaves},
    {"an enemy on an own fighter's slot", kArena,
     [](Value& w) { w["ui_data"]["monHero"][0].set("5", w["ui_data"]["monHero"][0]["10"].clone()); }, Ends::Leaves},
    // As many as a reply within the frame cap carries.
    {"a thousand fighters a side", kArena, [](Value& w) { crowd(w["ui_data"]["myHero"], 1, 1000); }, Ends::Leaves},
    // Playback within the game's limits.
    {"a million empty actions", kArena,
     [](Value& w) { script(w)["battle"].setAt(0, repeated(Value::object(), 1000000)); }, Ends::ResultPage},
    {"32710 actions of round 1", kArena,
     [](Value& w) { script(w)["battle"].setAt(0, repeated(blow(w, 1), 32710)); }, Ends::ResultPage},
    {"fifty thousand rounds", kArena,
     [](Value& w) {
       Value wave = Value::array();
       // Every blow carries its own round number, up to 50000, while run accepts at most 20 on the
       // counter.
       for (int r = 1; r <= 50000; ++r) wave.push(blow(w, r));
       script(w)["battle"].setAt(0, wave);
     },
     Ends::ResultPage, true},
    {"fifty thousand waves", kArena,
     [](Value& w) {
       // The empty waves are added behind the real ones, and battleTimes is raised with them so
       // that the reply also claims the larger number.
       for (int i = 0; i < 50000; ++i) script(w)["battle"].push(Value::array());
       script(w)["battleResult"].set("battleTimes", 50002);
     },
     Ends::ResultPage},
    {"a wave's actions past the limits on a stage", kStage,
     [](Value& w) { script(w)["battle"].setAt(0, repeated(blow(w, 1), 5000)); }, Ends::ResultPage},
};

TEST_F(HostileReplies, EachLeavesByItsOriginOrOffersItsCloseBackToTheOriginsScreen) {
  for (const auto& c : kHostile) {
    SCOPED_TRACE(c.name);
    run(c);
    // A fatal failure leaves run early, perhaps with a battle still open, so the next case would
    // not start from a known state. Ordinary failures let the loop go on.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
