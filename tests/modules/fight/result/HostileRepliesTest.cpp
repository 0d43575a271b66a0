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
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Json.h"
#include "support/fight/ResultFixture.h"
#include "support/runtime/Wait.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using platform::Value;
using testsupport::BattleFixtures;

struct Origin {
  int act;
  const char* id;
  const char* from;
  const char* screen;  // where the player is before the battle and after its close
  bool membersFirst;
};
const Origin kArena{10, "04010", "fromBiwuchangPaiming", ModuleName::BIWUCHANG, false};
const Origin kXiuru{42, "04042", "fromXiuru", ModuleName::FRIEND, false};
const Origin kStage{1, "04001", "fromNormal", ModuleName::CHUANGDANG, true};

enum class Ends { Leaves, ResultPage };

// A change to the scenario's whole reply ({ui_data, battle_data}).
using Spoil = std::function<void(Value& whole)>;

struct Hostile {
  const char* name;
  Origin origin;
  Spoil spoil;
  Ends ends;
};

Value script(const Value& whole) { return whole["battle_data"]; }

std::vector<std::string> shownTexts(const platform::DisplayObject& root) {
  std::vector<std::string> out;
  if (!root.visible()) return out;
  if (const auto* t = dynamic_cast<const platform::TextField*>(&root)) {
    out.push_back(t->text());
    return out;
  }
  if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (int i = 0; i < c->numChildren(); ++i) {
      auto more = shownTexts(*c->getChildAt(i));
      out.insert(out.end(), more.begin(), more.end());
    }
  return out;
}

class HostileReplies : public testsupport::ResultTest {
 protected:
  // Past the last action of a bounded playback, the way out comes within this.
  static constexpr double kOutWithinMs = 20000;
  static constexpr double kPlaybackLimitMs = 600000;

  void SetUp() override {
    ResultTest::SetUp();
    if (HasFatalFailure()) return;
    ModuleManager::registerModuleFactory(ModuleName::FRIEND, [] {
      return core::Module::create<testsupport::RecordingModule>(ModuleName::FRIEND);
    });
    playOnStageFrames();
    core::MessageManager::addListener(events::ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS,
                                      core::MsgFunc::anonymous([this](const platform::Args& a) {
                                        const int round = a.empty() ? 0 : a[0].toInt();
                                        maxRound = std::max(maxRound, round);
                                        if (round > 0) lastActionMs = now();
                                      }));
  }

  // Frames of 1/60 s until pred or the virtual limit.
  bool playUntil(const std::function<bool()>& pred, double limitMs) {
    const double end = now() + limitMs;
    return testsupport::waitUntil([&] { return pred() || now() >= end; }) && pred();
  }
  std::shared_ptr<modules::fight::FightOverUI> resultPage() const {
    auto f = fight();
    auto p = f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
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
    const auto asked = standin().server().log().requests(o.id).size();
    const int shown = modShows;
    maxRound = 0;
    lastActionMs = -1;
    request(4, o.act, Value::object({{"map_id", 1}, {"node_id", 101}}));
    ASSERT_TRUE(playUntil([&] { return standin().server().log().requests(o.id).size() > asked; }, 1000));

    if (c.ends == Ends::Leaves) {
      frames(30);
      EXPECT_EQ(modShows, shown) << "the battle showed";
      EXPECT_FALSE(fight()->isShow());
      EXPECT_FALSE(testsupport::recording(ModuleName::LOADINGBAR)->isShow());
      EXPECT_EQ(current(), o.screen);
      return;
    }

    ASSERT_TRUE(playUntil([&] { return modShows > shown; }, 5000)) << "the battle never showed";
    const double shownMs = now();
    if (o.membersFirst) ASSERT_TRUE(chooseMove());
    ASSERT_TRUE(playUntil([&] { return closeOffered(); }, kPlaybackLimitMs)) << "no way out";
    EXPECT_LE(now() - std::max(shownMs, lastActionMs), kOutWithinMs);
    EXPECT_LE(maxRound, 20) << "the counter ran past its limit";
    for (const auto& t : shownTexts(*resultPage())) EXPECT_EQ(t.find("undefined"), std::string::npos) << t;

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
};

TEST_F(HostileReplies, EachLeavesByItsOriginOrOffersItsCloseBackToTheOriginsScreen) {
  for (const auto& c : kHostile) {
    SCOPED_TRACE(c.name);
    run(c);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
