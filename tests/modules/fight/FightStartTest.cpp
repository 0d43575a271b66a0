#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fuben/model/FubenModel.h"
#include "data/EffectDB.h"
#include "platform/assets/Fetcher.h"
#include "platform/fs/AppDir.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"
#include "support/assets/RecordingFetcher.h"
#include "support/fight/FightFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using modules::fight::FightModel;
using platform::Value;
using testsupport::recording;

class FightStart : public testsupport::FightTest {
 protected:
  FightModel& model() { return FightModel::getInstance(); }
  core::CustomAssetManager& store() { return Fight::assetManager(); }
  // A loading bar that was never made counts as down, so this can be asked before anything has
  // opened one.
  bool barUp() const {
    auto bar = recording(ModuleName::LOADINGBAR);
    return bar && bar->isShow();
  }
};

// One start reply and its expected outcome. With bySwitch the battle becomes the current module
// and the old screen is destroyed; otherwise the old screen stays current. A non-null hidden names
// a module that must be hidden but kept alive, and selectDone is the value isSelectSkill must have
// once the battle is shown.
struct StartCase {
  int act;
  const char* from;
  bool bySwitch;
  const char* hidden;
  bool selectDone;
};

// Row 37, for example, expects from to be "fromfubenMonster", the current screen to stay,
// fuben.Fuben to be hidden once and isSelectSkill to be false. Only acts 1, 37 and 97 still wait
// for a move.
const StartCase kStarts[] = {
    {1, "fromNormal", true, nullptr, false},
    {10, "fromBiwuchangPaiming", true, nullptr, true},
    {16, "fromBiwuchangCaolian", true, nullptr, true},
    {18, "fromQiangdizi", false, nullptr, true},
    {19, "fromQiangdizi", false, nullptr, true},
    {20, "fromQiangdizi", false, nullptr, true},
    {6, "fromWugongzhengduo", false, "gestPatchLoot.GestPatchLoot", true},
    {9, "fromBiwuZhankuang", false, "biwuchang.BiWuChang", true},
    {37, "fromfubenMonster", false, "fuben.Fuben", false},
    {39, "fromfubenHero", false, "fuben.Fuben", true},
    {41, "fromfubenLog", false, "fuben.Fuben", true},
    {42, "fromXiuru", false, nullptr, true},
    {61, "fromGMD", false, "activity.guangmingding.GuangMingDing", true},
    {69, "fromGMDPlayer", false, "activity.guangmingding.GuangMingDing", true},
    {97, "fromShiLianTa", false, "activity.shilianta.ShiLianTa", false},
};

TEST_F(FightStart, EveryStartReplyOpensTheBattleAsItsTableRowSays) {
  for (const auto& c : kStarts) {
    SCOPED_TRACE(c.from + std::string(" act ") + std::to_string(c.act));
    // The feature's screen is the current module; the others that exist stay as they are.
    ModuleManager::switchModule(ModuleName::CHUANGDANG);
    auto feature = recording(ModuleName::CHUANGDANG);
    ASSERT_TRUE(feature);
    // The module has to exist before the reply, or there would be nothing to hide; this call makes
    // it.
    if (c.hidden) ModuleManager::getModule(c.hidden);
    auto hud = ModuleManager::getModule(ModuleName::BOTTOMMENU);
    hud->show();
    // The counter keeps running through the loop, so each pass compares against its own starting
    // value.
    const int shows = modShows;
    // One body serves every row; the index of 5 is checked only for act 37, where it must end up
    // in fubenGridIndex.
    request(4, c.act, Value::object({{"index", 5}, {"grid_status", 1}}));
    ASSERT_TRUE(waitShown());
    auto f = fight();
    EXPECT_EQ(model().from, c.from);
    EXPECT_TRUE(f->isShow());
    EXPECT_FALSE(hud->isShow());
    EXPECT_EQ(model().isSelectSkill, c.selectDone);
    EXPECT_EQ(modShows, shows + 1);
    EXPECT_FALSE(recording(ModuleName::LOADINGBAR)->isShow());
    if (c.bySwitch) {
      EXPECT_EQ(ModuleManager::getCurrentModule(), f);
      EXPECT_EQ(feature->destroys, 1);
    } else {
      EXPECT_EQ(feature->destroys, 0);
      EXPECT_EQ(ModuleManager::getCurrentModule(), feature);
    }
    if (c.hidden) {
      auto hidden = recording(c.hidden);
      ASSERT_TRUE(hidden);
      EXPECT_EQ(hidden->hides, 1);
      EXPECT_EQ(hidden->destroys, 0);
    }
    // Feature modules that did not exist were not made.
    for (const auto& n : testsupport::featureModuleNames())
      if (n != ModuleName::CHUANGDANG && (!c.hidden || n != c.hidden)) {
        // Passing false looks the module up without making it, so the check does not create what
        // it asks about.
        EXPECT_FALSE(ModuleManager::getModule(n, false)) << n;
      }
    if (c.act == 37) {
      EXPECT_EQ(model().fubenGridIndex, 5);
    }
    core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_EXIT);
    EXPECT_FALSE(f->isShow());
    // Clears the modules this row made. Otherwise fuben.Fuben from act 37 would still exist for
    // act 39, with a hide already counted, and would break the not-made check of act 42.
    for (const auto& n : testsupport::featureModuleNames())
      if (n != ModuleName::CHUANGDANG) ModuleManager::removeModule(n);
  }
}

TEST_F(FightStart, SwitchedAwayScreenStaysUntilTheBattleHasLoaded) {
  ModuleManager::switchModule(ModuleName::CHUANGDANG);
  auto feature = recording(ModuleName::CHUANGDANG);
  // Runs right after the battle module's own handler of the reply.
  int destroysAtStart = -1;
  bool barAtStart = false;
  core::MessageManager::addListener("04001", core::MsgFunc::anonymous([&](const platform::Args&) {
    destroysAtStart = feature->destroys;
    barAtStart = recording(ModuleName::LOADINGBAR)->isShow();
    EXPECT_EQ(ModuleManager::getCurrentModule(), fight());
  }), 0);
  request(4, 1, Value::object({{"map_id", 1}, {"node_id", 101}}));
  ASSERT_TRUE(waitShown());
  // The starting value of -1 fails here if the listener never ran. Zero means the old screen had
  // lost its place as current module but was still alive when the reply was handled; it is
  // destroyed only by the time the battle is shown.
  EXPECT_EQ(destroysAtStart, 0);
  EXPECT_TRUE(barAtStart);
  EXPECT_EQ(feature->destroys, 1);
}

TEST_F(FightStart, RefusedStartShowsItsErrAndChangesNothingElse) {
  ModuleManager::switchModule(ModuleName::CHUANGDANG);
  auto feature = recording(ModuleName::CHUANGDANG);
  fight();
  standin().server().queueRefusal("04010", "体力不足 <b>x</b>");
  request(4, 10, Value::object({{"pk_user_id", 7}}));
  // No battle will appear, so waitShown is no use here. The test waits until the request is
  // logged, then gives the refusal 20 frames to arrive and take effect.
  ASSERT_TRUE(pumpUntil([&] { return standin().server().log().requests("04010").size() == 1; }));
  pumpFrames(20);
  EXPECT_FALSE(fight()->isShow());
  EXPECT_EQ(feature->destroys, 0);
  EXPECT_EQ(ModuleManager::getCurrentModule(), feature);
  EXPECT_TRUE(model().from.empty());
  EXPECT_EQ(modShows, 1);  // the feature's own opening
}

TEST_F(FightStart, EnteringWithoutArgumentsShowsTheBarAndOpensNoBattle) {
  ModuleManager::enterModule(ModuleName::FIGHT);
  pumpFrames(10);
  EXPECT_TRUE(recording(ModuleName::LOADINGBAR)->isShow());
  EXPECT_FALSE(fight()->isShow());
  EXPECT_EQ(modShows, 0);
}

TEST_F(FightStart, LoadEndHoldsPortraitsNamesBackgroundEffectsAndTheFont) {
  request(4, 10);
  ASSERT_TRUE(waitShown());
  // 101 and 102 are on the own side and 201 is an enemy, which decides what the exit frees.
  for (const char* id : {"101", "102", "201"}) {
    auto t = store().getTexture(std::string("heroImg") + id);
    ASSERT_TRUE(t) << id;
    EXPECT_EQ(t->width(), 92);
    EXPECT_EQ(t->height(), 115);
  }
  auto n1 = store().getTexture("heroName1");
  ASSERT_TRUE(n1);
  EXPECT_EQ(n1->width(), 29);
  EXPECT_EQ(n1->height(), 120);
  EXPECT_TRUE(store().getTexture("fightMap"));
  EXPECT_TRUE(store().getTextureAtlas("fg500"));
  EXPECT_FALSE(store().getObject("fg500").isUndefined());
  EXPECT_TRUE(store().getTextureAtlas("EquipExplode"));
  for (const char* id : {"fg7", "fg1", "fg11", "fg103", "fg104", "fg105"}) EXPECT_TRUE(store().getTextureAtlas(id)) << id;
  EXPECT_TRUE(platform::text::Fonts::instance().has("fontTop"));
  // Neither XML stays in the store after the load; the font is looked up in the Fonts registry and
  // the effect data's state in EffectDB.
  EXPECT_FALSE(store().getXml("fightTop"));
  EXPECT_FALSE(store().getXml("fightEffectXml"));
  EXPECT_TRUE(data::EffectDB::isParse);
}

TEST_F(FightStart, ExitFreesTheEnemiesAndTheBackgroundAndKeepsTheOwnSide) {
  request(4, 10);
  ASSERT_TRUE(waitShown());
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_EXIT);
  // The exit splits by side: portrait 201 and names 10 and 13 go, while portrait 101 and names 1
  // and 5 stay.
  EXPECT_FALSE(store().getTexture("heroImg201"));
  EXPECT_FALSE(store().getTexture("heroName10"));
  EXPECT_FALSE(store().getTexture("heroName13"));
  EXPECT_FALSE(store().getTexture("fightMap"));
  EXPECT_FALSE(store().getTextureAtlas("fg500"));
  // The enemy's move; the own side's stay.
  EXPECT_FALSE(store().getTextureAtlas("fg11"));
  for (const char* id : {"fg104", "fg103", "fg105", "fg1"}) EXPECT_TRUE(store().getTextureAtlas(id)) << id;
  EXPECT_TRUE(store().getTextureAtlas("EquipExplode"));
  EXPECT_TRUE(store().getTexture("heroImg101"));
  EXPECT_TRUE(store().getTexture("heroName1"));
  EXPECT_TRUE(store().getTexture("heroName5"));
  EXPECT_TRUE(store().getTextureAtlas("fg7"));
  EXPECT_TRUE(store().getTextureAtlas("fight"));
  EXPECT_TRUE(platform::text::Fonts::instance().has("fontTop"));
  // The origin outlives the exit while the hero list is emptied, so a filled from does not mean
  // that a battle is running.
  EXPECT_EQ(model().from, "fromBiwuchangPaiming");
  EXPECT_TRUE(model().heroList.empty());
}

TEST_F(FightStart, MembersFirstBattleWaitsForItsScriptThenReleasesTheLoop) {
  request(4, 1, Value::object({{"map_id", 1}, {"node_id", 101}}));
  ASSERT_TRUE(waitShown());
  EXPECT_FALSE(model().isSelectSkill);
  ASSERT_TRUE(chooseMove());
  // State 5 lasts through both the wait for the move and the wait for the script, so reaching 6
  // shows that the script was accepted.
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() == 6; }));
  EXPECT_EQ(model().totalBattleNums, 2);
  EXPECT_FALSE(recording(ModuleName::LOADINGBAR)->isShow());
}

TEST_F(FightStart, DungeonMonsterScriptUnderItsOwnIdPlays) {
  request(4, 37, Value::object({{"index", 5}}));
  ASSERT_TRUE(waitShown());
  // Act 37 starts with isSelectSkill false, so the script is not asked for until a move is chosen.
  ASSERT_TRUE(chooseMove());
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() == 6; }));
}

TEST_F(FightStart, RefusedScriptLeavesTheBattleForTheStageListWithoutAResult) {
  ModuleManager::getModule(ModuleName::BOTTOMMENU);
  request(4, 1, Value::object({{"map_id", 1}, {"node_id", 101}}));
  ASSERT_TRUE(waitShown());
  int results = 0;
  // Counts results: a refused script has to end the battle without sending one.
  core::MessageManager::addListener("30623", core::MsgFunc::anonymous([&](const platform::Args&) { ++results; }));
  standin().server().queueRefusal("04002", "need_yb");
  ASSERT_TRUE(chooseMove());
  ASSERT_TRUE(pumpUntil([&] { return !fight()->isShow(); }));
  auto stages = recording(ModuleName::CHUANGDANG);
  ASSERT_TRUE(stages);
  ASSERT_FALSE(stages->opens.empty());
  // The stage list reopens at the place the start request named, map 1 and node 101.
  EXPECT_EQ(stages->opens.back()["mapId"].toInt(), 1);
  EXPECT_EQ(stages->opens.back()["nodeId"].toInt(), 101);
  EXPECT_TRUE(recording(ModuleName::BOTTOMMENU)->isShow());
  EXPECT_EQ(results, 0);
}

// A script or refusal belongs to the battle whose move bar asked for it, under its origin's id.
TEST_F(FightStart, AScriptOrRefusalThisBattleDidNotAskForLeavesItPlaying) {
  playOnStageFrames();
  ModuleManager::getModule(ModuleName::BOTTOMMENU);
  ASSERT_TRUE(pumpUntil([&] { return standin().server().openConnections() > 0; }));
  // A single wave on purpose: the arena battle has two, so totalBattleNums would drop from 2 to 1
  // if this script were taken.
  const std::string script = platform::json::stringify(testsupport::BattleFixtures::script(testsupport::BattleFixtures::oneWave()));
  const std::string refusal = R"({"err":"stray"})";
  // Pushes a refusal and then a script under each id, so both kinds of stray reply are tried. Each
  // push must reach exactly one connection, and the ten frames let the replies be handled before
  // the checks.
  auto pushAll = [&](const std::vector<const char*>& ids) {
    for (const char* id : ids) {
      ASSERT_EQ(standin().server().push(id, refusal), 1);
      ASSERT_EQ(standin().server().push(id, script), 1);
    }
    pumpFrames(10);
  };

  // A whole battle of another road: no script id is its own.
  request(4, 10);
  ASSERT_TRUE(waitShown());
  pushAll({"04002", "04038", "04098"});
  EXPECT_TRUE(fight()->isShow());
  EXPECT_EQ(model().totalBattleNums, 2) << "the stray one-wave script was taken";
  EXPECT_FALSE(recording(ModuleName::BOTTOMMENU)->isShow());
  ASSERT_TRUE(pumpUntil([&] {
    // The panel counts as put up only once it has a parent, not merely because it exists.
    auto panel = fight()->fightUI->fightOverUI();
    return panel && panel->parent();
  })) << "the arena battle did not play to its result";
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_EXIT);

  // A story stage waiting for its move has asked nothing yet; once asked, only "04002" is its own.
  request(4, 1, Value::object({{"map_id", 1}, {"node_id", 101}}));
  ASSERT_TRUE(waitShown());
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() == 5; }));
  pushAll({"04002"});
  EXPECT_EQ(Fight::fightCtrl->currState(), 5);
  EXPECT_TRUE(fight()->isShow());
  // Silence leaves the request logged but unanswered, which opens a gap in which replies under
  // other ids can be pushed while the battle waits for "04002".
  standin().server().queueSilence("04002");
  ASSERT_TRUE(chooseMove());
  ASSERT_TRUE(pumpUntil([&] { return standin().server().log().requests("04002").size() == 1; }));
  pushAll({"04038", "04098"});
  EXPECT_EQ(Fight::fightCtrl->currState(), 5);
  EXPECT_TRUE(fight()->isShow());
  ASSERT_EQ(standin().server().push("04002", script), 1);
  // Accepts later states too, since the battle may have moved past 6 by the time the condition is
  // tested.
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= 6; }));
  EXPECT_EQ(model().totalBattleNums, 1);
  // Answered: a later refusal under the same id is nobody's.
  ASSERT_EQ(standin().server().push("04002", refusal), 1);
  pumpFrames(10);
  EXPECT_TRUE(fight()->isShow());
  // A refusal that was taken would open the stage list; a null recording means that module was
  // never even made.
  EXPECT_TRUE(recording(ModuleName::CHUANGDANG) == nullptr || recording(ModuleName::CHUANGDANG)->opens.empty());
}

TEST_F(FightStart, SecondStartReplyDuringABattleIsDropped) {
  request(4, 10);
  ASSERT_TRUE(waitShown());
  const auto self = model().selfHeroList;
  request(4, 16);
  ASSERT_TRUE(pumpUntil([&] { return standin().server().log().requests("04016").size() == 1; }));
  pumpFrames(20);
  EXPECT_EQ(model().selfHeroList, self);
  // Had the second reply been taken, act 16 would have left "fromBiwuchangCaolian" here.
  EXPECT_EQ(model().from, "fromBiwuchangPaiming");
}

TEST_F(FightStart, RepliesOfTheWrongShapeCrashNothingAndLeaveNoBar) {
  // Text stands where the screen data belongs, so no battle may open and the bar must be down
  // again.
  standin().server().queueReply("04010", R"({"ui_data":"text","battle_data":{}})");
  request(4, 10);
  ASSERT_TRUE(pumpUntil([&] { return standin().server().log().requests("04010").size() == 1; }));
  pumpFrames(20);
  EXPECT_FALSE(fight()->isShow());
  EXPECT_FALSE(barUp());

  request(4, 1);
  ASSERT_TRUE(waitShown());
  // This time the start is good and the script is malformed; the battle has to close by itself.
  standin().server().queueReply("04002", R"({"data":{"battle":{"a":1}}})");
  ASSERT_TRUE(chooseMove());
  ASSERT_TRUE(pumpUntil([&] { return !fight()->isShow(); }));
  EXPECT_FALSE(barUp());
}

// The battle's files answer only when the test says so: however many I/O passes a wait runs
// before it returns, the load is still where the test left it.
class FightStartHeld : public FightStart {
 protected:
  void SetUp() override {
    FightStart::SetUp();
    // Installed after the base set-up, so that set-up still loads through the ordinary fetcher and
    // only later requests are held.
    files = testsupport::RecordingFetcher::install();
  }
  void TearDown() override {
    platform::assets::Fetcher::install(nullptr);
    FightStart::TearDown();
  }
  // Answers the files asked for so far (one load's worth) from the app directory.
  void answerOpen() {
    // Files missing from the app directory are answered as failed, so no request of this load
    // stays open.
    for (const auto& a : files->open()) {
      if (auto bytes = platform::fs::AppDir::read(a))
        files->succeed(a, *bytes);
      else
        files->fail(a);
    }
  }
  std::shared_ptr<testsupport::RecordingFetcher> files;
};

TEST_F(FightStartHeld, ExitDuringTheLoadLeavesNothingToRun) {
  // How many of the battle's loads (its files, then its moves' effects) are in before the exit.
  for (int answered : {0, 1}) {
    SCOPED_TRACE("loads in before the exit: " + std::to_string(answered));
    const int shows = modShows;
    request(4, 10);
    // The module reports itself shown while its files are still outstanding; modShows rises only
    // after the load, which is why both are watched.
    ASSERT_TRUE(pumpUntil([&] { return fight()->isShow() && !files->open().empty(); }));
    // With 0 the exit comes while the files are open; with 1 the files are in and the effects'
    // requests are open.
    for (int i = 0; i < answered; ++i) {
      answerOpen();
      ASSERT_TRUE(pumpUntil([&] { return !files->open().empty(); })) << "the next load did not start";
    }
    ASSERT_EQ(modShows, shows) << "the battle loaded before the exit";
    core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_EXIT);
    EXPECT_TRUE(files->open().empty()) << "a load of the left battle can still arrive";
    // Up to 200 frames, answering whatever is requested meanwhile, so a load that carried on after
    // the exit would show itself.
    for (int i = 0; i < 20; ++i) {
      answerOpen();
      pumpFrames(10);
    }
    EXPECT_EQ(modShows, shows);
    EXPECT_FALSE(fight()->isShow());
    EXPECT_FALSE(store().isLoading());
    // Nothing of the left battle waits to run: the next one loads and shows once.
    request(4, 10);
    // A battle loads in more than one step, so the answers are given inside the wait and each new
    // batch is served as it appears.
    ASSERT_TRUE(pumpUntil([&] {
      answerOpen();
      return modShows > shows;
    }));
    // The extra frames would expose a second show left over from the abandoned battle.
    pumpFrames(50);
    EXPECT_EQ(modShows, shows + 1);
    core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_EXIT);
  }
}

TEST_F(FightStart, NewDungeonLogEntrySetsTheMarkAndTellsTheFloor) {
  fight();
  int told = 0;
  core::MessageManager::addListener("30626", core::MsgFunc::anonymous([&](const platform::Args&) { ++told; }));
  // A push reaches only connections the stand-in has taken in.
  ASSERT_TRUE(pumpUntil([&] { return standin().server().openConnections() > 0; }));
  ASSERT_EQ(standin().server().push("04045", "{}"), 1);
  // The floor's message is awaited first; the mark has to be set by the time it has been heard.
  ASSERT_TRUE(pumpUntil([&] { return told == 1; }));
  EXPECT_TRUE(modules::fuben::FubenModel::getInstance().hasNewLog);
}

}  // namespace
