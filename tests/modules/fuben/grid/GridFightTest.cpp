// A guard's fight through the real battle module against the stand-in: the members and the script
// replies of the battle fixture builder queued, the move started by a tap, the result closed by a
// tap, and what the grid makes of the result the battle hands back.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/fight/FightFixture.h"
#include "support/fuben/GridHost.h"

using modules::fight::Fight;
using modules::fight::FightControl;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::BattleFixtures;
using testsupport::fuben::FloorCells;

namespace {

class GridFightTest : public testsupport::fuben::GridHost {
 protected:
  void SetUp() override {
    GridHost::SetUp();
    if (HasFatalFailure()) return;
    core::Config::fubenFight = false;
    setRole({{"curr_vit", 10}, {"vit_buy_times", 0}, {"yb", 0}, {"vouchers", 0}});
    Fight::registerFactory();
    // The move bar's pictures; the rest of the battle's art may stay missing here.
    auto& store = Fight::assetManager();
    for (const char* n : {"startFightBg", "skillSelectBg"})
      if (!store.getTexture(n)) store.addTexture(n, testsupport::solidTexture(120, 80, 0x806040));
    auto& shared = core::Global::assetManager();
    for (const char* n : {"globalBtn4", "globalBtn5"})
      if (!shared.getTexture(n)) shared.addTexture(n, testsupport::solidTexture(150, 60, 0x604020));
    // Entry at 12; the guard at 7 locks 11 and 13, which the entry lit.
    load(FloorCells().at(12, 1).at(7, 4, 3));
    tapCell(7);
  }
  void TearDown() override {
    core::Config::fubenFight = true;
    GridHost::TearDown();
    Fight::fightCtrl.reset();
  }
  std::shared_ptr<Fight> fight() const {
    return std::dynamic_pointer_cast<Fight>(core::ModuleManager::getModule(core::ModuleName::FIGHT, false));
  }
  // The script of a battle won (or lost) with these awards, as "04038" brings it.
  static Value script(bool won, const Value& nodeAward, int money, int exp) {
    Value whole = won ? BattleFixtures::withAward(modules::fight::FightModel::FROM_FUBEN_MONSTER) : BattleFixtures::lost(4);
    Value s = BattleFixtures::script(whole);
    Value award = s["data"]["battleAward"];
    if (award.isObject()) {
      award.set("nodeAward", nodeAward);
      award.set("money", std::to_string(money));
      award.set("exp", std::to_string(exp));
    }
    return s;
  }
  // Taps the revealed guard, starts the move by a tap and closes the result by a tap.
  void fightThrough(const Value& scriptReply) {
    Value members = testsupport::FightTest::fixture("socket/04037.json");
    members.set("index", 8);
    queue("04037", platform::json::stringify(members));
    queue("04038", platform::json::stringify(scriptReply));
    const auto asked = requests("04037").size();
    tapCell(7);
    ASSERT_TRUE(heard("04037", static_cast<int>(asked) + 1));
    ASSERT_TRUE(until([&] {
      auto f = fight();
      return f && f->isShow() && Fight::fightCtrl && Fight::fightCtrl->currState() == FightControl::STATUS_SELECT_SKILLING;
    })) << "no move bar";
    auto f = fight();
    auto bar = f->fightUI->startSkillBar();
    ASSERT_TRUE(bar && bar->startButton()->stage());
    tapOn(bar->startButton());
    ASSERT_TRUE(heard("04038", static_cast<int>(asked) + 1));
    EXPECT_EQ(requests("04038").back()["index"].toInt(), 8);
    ASSERT_TRUE(until([&] {
      auto p = f->fightUI->fightOverUI();
      return p && p->parent() == layers.alertLayer().get() && p->closeButton()->visible() && p->closeButton()->stage();
    })) << "no result panel";
    tapOn(f->fightUI->fightOverUI()->closeButton());
    ASSERT_TRUE(until([&] { return !f->isShow(); }));
  }
  int status(int p) const { return record(p)["status"].toInt(); }
  FubenModel& model() const { return FubenModel::getInstance(); }
};

TEST_F(GridFightTest, WinWithoutAwardsFliesNothingAndUnlocksTheGuardsNeighbours) {
  ASSERT_EQ(status(7), 1);
  ASSERT_TRUE(cell(11).lockShown());
  const int boxes = model().boxNums;
  fightThrough(script(true, Value::array(), 0, 0));
  if (HasFatalFailure()) return;
  frame(1000);
  EXPECT_EQ(status(7), 2);
  EXPECT_EQ(model().boxNums, boxes);
  EXPECT_TRUE(model().boxPickProps.empty());
  EXPECT_EQ(model().silverNums, 0);
  for (int p : {11, 13}) {
    EXPECT_FALSE(cell(p).lockShown()) << p;
    EXPECT_EQ(record(p)["isLight"].toInt(), 2) << p;
  }
}

TEST_F(GridFightTest, AwardsOfThreeUnitsFlyAt0And400And800MsWithThePropsAddedAtOnce) {
  const Value awards = Value::array({Value::object({{"id", 239}, {"number", 2}}), Value::object({{"id", 240}, {"number", 1}})});
  const int boxes = model().boxNums;
  // The moment the battle hands the result over, and the props the box holds then.
  double resultAt = -1;
  std::size_t propsThen = 0;
  auto onResult = core::MsgFunc::anonymous([&](const platform::Args&) {
    resultAt = now();
    propsThen = model().boxPickProps.size();
  });
  // After the grid's own listener, so the props are in by then.
  core::MessageManager::addListener(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, onResult, 0);
  fightThrough(script(true, awards, 0, 0));
  core::MessageManager::removeListener(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, onResult);
  if (HasFatalFailure()) return;
  ASSERT_GE(resultAt, 0);
  EXPECT_EQ(propsThen, 2u) << "the props are added with the result";
  std::vector<double> leaves;
  if (model().boxNums > boxes) leaves.push_back(resultAt);
  for (int ms = 0; ms < 1500; ++ms) {
    const int before = model().boxNums;
    frame(1);
    if (model().boxNums > before) leaves.push_back(now());
  }
  ASSERT_EQ(leaves.size(), 3u);
  EXPECT_EQ(model().boxNums, boxes + 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(leaves[i] - resultAt, 400.0 * i, kFrameMs + 1) << "flight " << i;
}

TEST_F(GridFightTest, LossChangesNothingAndANewTapAsksAgain) {
  fightThrough(script(false, Value::array(), 0, 0));
  if (HasFatalFailure()) return;
  frame(100);
  EXPECT_EQ(status(7), 1);
  EXPECT_TRUE(cell(11).lockShown());
  EXPECT_TRUE(model().boxPickProps.empty());
  tapCell(7);
  EXPECT_TRUE(heard("04037", 2));
}

}  // namespace
