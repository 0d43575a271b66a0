/*
 * Checks the event as a module: how its model reads records, how loading and the first server
 * reply combine into one show, and what is kept or dropped on leaving. The normal path runs from
 * the entry request "04063" to the ready screen, then through "04070" to the battle screen and
 * back by another "04063". Other tests break that path with refusals and malformed bodies. Many
 * checks are that something did not happen, so they run extra frames first to give it the chance.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/bosseffect/BossBox.h"
#include "BossFixture.h"

namespace {

using modules::activity::guangmingding::Failure;
using modules::activity::guangmingding::GMDModel;
using modules::activity::guangmingding::GuangMingDing;
using platform::Value;

class BossModuleTest : public testsupport::BossTest {
 protected:
  // For "04063" this counts entries and returns from battle together, since both ask for the ready
  // record.
  int loadsOf(const std::string& replyId) { return requestsOf(replyId); }
};

// The constructor is callable but throws. FAIL() is reached only if it does not, and it ends the
// test there.
TEST_F(BossModuleTest, ModelIsReachedOnlyThroughItsInstance) {
  try {
    GMDModel direct;
    FAIL() << "constructed directly";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "请用 getInstance() 取实例");
  }
}

// Parses the ready record and then the battle record into the same instance: status moves from 0
// to 1 and the boss's values are filled in.
TEST_F(BossModuleTest, ModelReadsBothRecordsWithNumbersAsText) {
  auto& m = GMDModel::getInstance();
  ASSERT_TRUE(m.parseInitData(fixture("04063")));
  EXPECT_TRUE(m.dataInit1);
  EXPECT_EQ(m.status, 0);
  EXPECT_EQ(m.factionHurt1, 1200);
  EXPECT_EQ(m.oneHurt, 356);
  EXPECT_EQ(m.prevTop, 7);
  ASSERT_TRUE(m.parseInitData(fixture("04070")));
  EXPECT_EQ(m.status, 1);
  EXPECT_EQ(m.hpLayer, 3);
  EXPECT_EQ(m.maxHp, 90000);
  EXPECT_EQ(m.nowHp, 90000);
  EXPECT_EQ(m.bossLayer, 1);
  EXPECT_DOUBLE_EQ(m.atkRate, 5);
  EXPECT_DOUBLE_EQ(m.wreckRate, 10);
  EXPECT_EQ(m.bossName, "光明顶·第一关");
  // The parser reports the failure by returning false and keeps the earlier values.
  EXPECT_FALSE(m.parseInitData(Value::object({{"data", "x"}})));
  EXPECT_EQ(m.status, 1) << "a record of the wrong shape changes nothing";
  // Set by hand so that clear() has something to wipe besides the parsed values.
  m.ruleStr = "r";
  m.clear();
  EXPECT_FALSE(m.dataInit1);
  EXPECT_EQ(m.maxHp, 0);
  EXPECT_EQ(m.ruleStr, "");
}

// The ready screen needs both the server's record and the loaded atlases. Here the record comes
// first; the next test turns the order round, and both must end in exactly one show.
TEST_F(BossModuleTest, InitBeforeTheAtlasesShowsTheReadyScreenOnce) {
  // The stand-in answers {4,63} long before the atlases have loaded.
  ASSERT_TRUE(enterReady());
  EXPECT_EQ(loadsOf("04063"), 1);
  EXPECT_EQ(modShows, 1);
  EXPECT_EQ(module()->from(), "ready");
  EXPECT_TRUE(GuangMingDing::assetManager().getTexture("bg1"));
  // The battle background is not fetched for the ready screen; it is there once a battle has been
  // joined.
  EXPECT_FALSE(GuangMingDing::assetManager().getTexture("bg2"));
  EXPECT_TRUE(core::Global::assetManager().getTextureAtlas(GuangMingDing::MENU_ATLAS));
  EXPECT_FALSE(GuangMingDing::assetManager().getTextureAtlas("menu")) << "handed over, not kept twice";
  EXPECT_FALSE(loadingBarUp());
  // Ten more rounds would bring out a second show if both conditions triggered one.
  settle(10);
  EXPECT_EQ(modShows, 1);
}

TEST_F(BossModuleTest, InitAfterTheAtlasesShowsTheReadyScreenOnce) {
  (*server)->queueSilence("04063");
  enter();
  ASSERT_TRUE(until([&] { return module() && module()->resReady(); }));
  // The resources are ready but the record is held back, so the module must stay hidden behind the
  // loading bar until the push below delivers it.
  EXPECT_EQ(modShows, 0);
  EXPECT_TRUE(loadingBarUp());
  push("04063", fixture("04063"));
  ASSERT_TRUE(waitShown());
  EXPECT_TRUE(module()->view()->ready());
  settle(10);
  EXPECT_EQ(modShows, 1);
  EXPECT_FALSE(loadingBarUp());
}

// The menu atlas sits in the global manager and survives a move to the tower, but going home
// removes it. The model is cleared on leaving either way of the two checked first, the tower.
TEST_F(BossModuleTest, LeavingForTheTowerKeepsTheMenuAtlasAndHomeDisposesIt) {
  ASSERT_TRUE(enterReady());
  core::ModuleManager::switchModule(core::ModuleName::SHILIANTA);
  ASSERT_TRUE(until([&] { return !core::ModuleManager::getModule(core::ModuleName::GMD, false); }));
  EXPECT_TRUE(core::Global::assetManager().getTextureAtlas(GuangMingDing::MENU_ATLAS));
  EXPECT_FALSE(GMDModel::getInstance().dataInit1);

  enter();
  // Three shows in total: the event, the tower, and the event again.
  ASSERT_TRUE(waitShown(3));
  EXPECT_EQ(loadsOf("04063"), 2) << "the model was cleared: entry asks again";
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  ASSERT_TRUE(until([&] { return !core::ModuleManager::getModule(core::ModuleName::GMD, false); }));
  EXPECT_FALSE(core::Global::assetManager().getTextureAtlas(GuangMingDing::MENU_ATLAS));
}

// Both bad entries must end on home with the module gone and the loading bar down. Only the
// refusal shows a toast, carrying the server's own text.
TEST_F(BossModuleTest, RefusedOrMalformedEntryEndsOnHome) {
  struct Case {
    const char* name;
    bool refused;
    Value body;
  };
  const Case cases[] = {{"refused", true, Value()},
                        {"data not an object", false, Value::object({{"data", Value::array()}})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Toasts from the first round may still be listed, so only the growth is compared.
    const auto before = toasts().size();
    if (c.refused)
      (*server)->queueRefusal("04063", "活动未开放");
    else
      queue("04063", c.body);
    enter();
    ASSERT_TRUE(until([&] { return current() == core::ModuleName::HOME; }));
    ASSERT_TRUE(until([&] { return !module(); }));
    settle(3);
    const auto t = toasts();
    EXPECT_EQ(t.size() - before, c.refused ? 1u : 0u);
    if (c.refused) { EXPECT_EQ(t.back(), "活动未开放"); }
    EXPECT_FALSE(loadingBarUp());
    // Moves off home, otherwise the next round's wait for home would be met before its entry had
    // failed.
    core::ModuleManager::switchModule(core::ModuleName::SHILIANTA);
    settle(3);
  }
}

// The flags are static and could be left over from an earlier visit; a stale one would act on the
// new battle.
TEST_F(BossModuleTest, EntryClearsStaleFlags) {
  Failure::isPass = Failure::isAllPass = true;
  ASSERT_TRUE(enterReady());
  EXPECT_FALSE(Failure::isPass);
  EXPECT_FALSE(Failure::isAllPass);
}

// The battle screen replaces the ready screen inside the same module, so the show count stays at 1
// while from() changes. Going back fetches the record anew, which makes two requests.
TEST_F(BossModuleTest, JoinPutsUpTheBattleScreenWithItsBossAndBackReturns) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinBattle());
  auto view = module()->view();
  EXPECT_FALSE(view->ready());
  EXPECT_EQ(module()->from(), "battle");
  EXPECT_TRUE(GuangMingDing::assetManager().getTexture("bg2"));
  ASSERT_TRUE(GuangMingDing::assetManager().getTexture("boss1"));
  EXPECT_EQ(view->battle()->bossBox->boss->texture(), GuangMingDing::assetManager().getTexture("boss1"));
  EXPECT_EQ(modShows, 1);

  pressGap();
  tapOn(view->battle()->backBtn);
  ASSERT_TRUE(until([&] { return view->ready() != nullptr; }));
  EXPECT_FALSE(view->battle());
  EXPECT_EQ(loadsOf("04063"), 2);
}

// The first call has both flags down and must neither send the message nor load a picture. The
// second has both up.
TEST_F(BossModuleTest, CheckBossStateAppliesAndClearsTheFlags) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinBattle());
  int allPass = 0;
  core::MessageManager::addListener(events::ModuleMsgEvent::GMD_ALL_PASS,
                                    core::MsgFunc::bound(this, "all", [&](const platform::Args&) { ++allPass; }));
  module()->checkBossState();
  settle(5);
  EXPECT_EQ(allPass, 0);
  EXPECT_FALSE(GuangMingDing::assetManager().getTexture("boss2"));

  // Changes the model directly, without a push, so that checkBossState alone is responsible for
  // loading "boss2".
  GMDModel::getInstance().bossLayer = 2;
  Failure::isPass = Failure::isAllPass = true;
  module()->checkBossState();
  // Checked with no frame in between: the message is sent and the flags are dropped within the
  // call itself, while the picture follows later.
  EXPECT_EQ(allPass, 1);
  EXPECT_FALSE(Failure::isPass);
  EXPECT_FALSE(Failure::isAllPass);
  ASSERT_TRUE(until([&] { return GuangMingDing::assetManager().getTexture("boss2") != nullptr; }));
  settle(2);
  EXPECT_EQ(module()->view()->battle()->bossBox->boss->texture(), GuangMingDing::assetManager().getTexture("boss2"));
  core::MessageManager::removeListener(events::ModuleMsgEvent::GMD_ALL_PASS,
                                       core::MsgFunc::bound(this, "all", [](const platform::Args&) {}));
}

// Failures on the way in leave the ready screen up, and a failed return leaves the battle screen
// up. The event stays the current module throughout.
TEST_F(BossModuleTest, RefusedJoinOrBackAndWrongShapesCrashNothing) {
  ASSERT_TRUE(enterReady());
  (*server)->queueRefusal("04070", "未开放");
  tapOn(module()->view()->ready()->startBtn);
  settle(10);
  EXPECT_TRUE(module()->view()->ready());
  // Pushed without a request, with a number where the record should be; it must not open a battle.
  push("04070", Value::object({{"data", 5}}));
  settle(5);
  EXPECT_TRUE(module()->view()->ready());
  EXPECT_FALSE(loadingBarUp());

  seconds(1);
  ASSERT_TRUE(joinBattle());
  (*server)->queueRefusal("04063", "不行");
  pressGap();
  tapOn(module()->view()->battle()->backBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04063") == 2; }));
  EXPECT_TRUE(loadingBarUp());
  // Six seconds is longer than the loading bar's 5000 ms timeout, so by now it has to be down.
  seconds(6);
  EXPECT_FALSE(loadingBarUp());
  EXPECT_TRUE(module()->view()->battle());
  EXPECT_EQ(current(), core::ModuleName::GMD);
}

}  // namespace
