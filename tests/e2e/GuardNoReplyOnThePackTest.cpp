// A guard's fight the server never answers, by taps on the generated pack (scenario "dungeon"):
// the guard's reveal asks for its fight under the loading bar, the stand-in stays silent, and 20
// virtual seconds later the bar is gone, the HUD's cover lifted, the guard takes a tap again, and
// the floor's exit leaves for the node map. And a guard's battle whose script never comes: the
// move bar comes back when the bar gives up, and its start asks again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/Alert.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using platform::Value;
namespace fb = testsupport::fuben;

class GuardNoReply : public testsupport::ClientOnThePackTest {
 protected:
  GuardNoReply() : ClientOnThePackTest("dungeon") {}
  void beforeStart() override {
    FubenModel::getInstance().dispose();
    // Node 1001 not yet passed: its slot enters without a difficulty choice.
    const Value nodes =
        platform::json::parse(*(*standin_)->fixtures().socketBody("04029", false)).value["data"]["nodeList"];
    ASSERT_EQ(nodes[0]["node_id"].toInt(), 1001);
    nodes[0].set("is_pass", "0");
    nodes[0].set("pass_star", "0");
    (*standin_)->queueReply("04030", fb::progress({101, 102, 301}, nodes));
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::fight::Fight::fightCtrl.reset();
    FubenModel::getInstance().dispose();
  }
  static std::shared_ptr<modules::fight::Fight> fight() {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  // Login, the node map, and node 1001's floor: the entry at 12, a guard at 7.
  void toTheFloor() {
    loginByTaps();
    if (HasFatalFailure()) return;
    auto hud = modules::bottommenu::BottomMenu::current();
    ASSERT_TRUE(hud);
    tap(hud->fightArea);
    ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
    ASSERT_TRUE(reach([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));
    (*standin_)->queueReply("04032", fb::floor(1001, 101, fb::FloorCells().at(12, 1).at(7, 4, 3).list()));
    tap(dungeon()->ui()->npcMap()->list()->slots()[0]->touchArea());
    ASSERT_TRUE(reach([&] { return heard("04032") == 1 && dungeon()->ui()->enter() == "grid"; }));
    ASSERT_TRUE(dungeon()->ui()->grid());
    pumpFor(500);
  }
  std::shared_ptr<Fuben> dungeon() const {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  int heard(const std::string& id) const { return static_cast<int>((*standin_)->log().requests(id).size()); }
  std::shared_ptr<modules::fuben::GridItem> cell(int p) const { return dungeon()->ui()->grid()->grid()->cellAt(p); }
  static bool barUp() {
    auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
    return bar && bar->isShow();
  }
  static std::shared_ptr<modules::common::Alert> question() {
    const auto& layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildAt(i))) return a;
    return nullptr;
  }
};

TEST_F(GuardNoReply, TheBarGoesAfterTwentySecondsAndTheFloorCanBeLeft) {
  loginByTaps();
  if (HasFatalFailure()) return;
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->fightArea);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  ASSERT_TRUE(reach([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));

  // Node 1001's floor: the entry at 12, a guard at 7.
  (*standin_)->queueReply("04032", fb::floor(1001, 101, fb::FloorCells().at(12, 1).at(7, 4, 3).list()));
  tap(dungeon()->ui()->npcMap()->list()->slots()[0]->touchArea());
  ASSERT_TRUE(reach([&] { return heard("04032") == 1 && dungeon()->ui()->enter() == "grid"; }));
  auto screen = dungeon()->ui()->grid();
  ASSERT_TRUE(screen);
  pumpFor(500);

  // With auto-fight on, the guard's reveal asks for its fight; nothing answers.
  (*standin_)->queueSilence("04037");
  (*standin_)->queueSilence("04037");
  tap(cell(7)->tile());
  ASSERT_TRUE(reach([&] { return heard("04037") == 1; }));
  ASSERT_TRUE(barUp()) << "the fight is awaited under the bar";
  pumpFor(19000);
  EXPECT_TRUE(barUp()) << "19 s in";
  pumpFor(1500);
  EXPECT_FALSE(barUp());
  EXPECT_FALSE(hud->locked());
  EXPECT_TRUE(dungeon()->isShow());
  EXPECT_EQ(dungeon()->ui()->grid(), screen) << "still on the floor";

  // The guard, still revealed, asks for its fight again when tapped.
  tap(cell(7));
  ASSERT_TRUE(reach([&] { return heard("04037") == 2; })) << "the guard takes no tap after the give-up";
  pumpFor(20500);
  ASSERT_FALSE(barUp());

  // The exit: its question, "确定", the leave request and the node map.
  const int leaves = heard("04034");
  tap(screen->exitBtn());
  std::shared_ptr<modules::common::Alert> ask;
  ASSERT_TRUE(reach([&] {
    ask = question();
    return ask && !ask->zooming();
  })) << "no exit question";
  tap(ask->okBtn);
  ASSERT_TRUE(reach([&] { return heard("04034") == leaves + 1; }));
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "npcmap"; }));
  EXPECT_FALSE(dungeon()->ui()->grid());
}

TEST_F(GuardNoReply, AScriptThatNeverComesBringsTheMoveBarBackAndItsStartAsksAgain) {
  toTheFloor();
  if (HasFatalFailure()) return;
  Value members = testsupport::FightTest::fixture("socket/04037.json");
  members.set("index", 8);
  members["node"].set("node_id", "1001");
  members["node"].set("map_id", "101");
  (*standin_)->queueReply("04037", platform::json::stringify(members));
  (*standin_)->queueSilence("04038");
  (*standin_)->queueSilence("04038");
  tap(cell(7)->tile());
  ASSERT_TRUE(reach([&] { return heard("04037") == 1; }));
  const auto moveBar = [&] {
    auto f = fight();
    return f && f->isShow() && modules::fight::Fight::fightCtrl &&
           modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING &&
           f->fightUI->startSkillBar()->stage();
  };
  ASSERT_TRUE(reach(moveBar)) << "no move bar";
  tap(fight()->fightUI->startSkillBar()->startButton());
  ASSERT_TRUE(reach([&] { return heard("04038") == 1; }));
  ASSERT_TRUE(barUp());
  EXPECT_FALSE(fight()->fightUI->startSkillBar()->stage()) << "the move bar goes while the script is awaited";
  pumpFor(20500);
  EXPECT_FALSE(barUp());
  ASSERT_TRUE(moveBar()) << "the player is left on the battle screen with nothing to tap";
  EXPECT_TRUE(testsupport::expectReachable(stage(), *fight()->fightUI->startSkillBar()->startButton()));
  tap(fight()->fightUI->startSkillBar()->startButton());
  ASSERT_TRUE(reach([&] { return heard("04038") == 2; })) << "the start asks again";
  EXPECT_TRUE(barUp());
}

}  // namespace
