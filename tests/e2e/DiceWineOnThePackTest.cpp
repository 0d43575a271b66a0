// The dice game and the wine contest on the generated pack against the stand-in (scenario
// "dungeon"), by taps on the virtual clock: login, the HUD's adventure entry, a node's simple
// entry onto a floor holding a dice cell and a wine cell; a bet won and rolled, the dice closed;
// a contest won, poured and revealed, the contest closed; both cells keep their events.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/fight/Fight.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "platform/value/Json.h"
#include "support/fuben/FubenReplies.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using modules::fuben::Dice;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using modules::fuben::Wine;
using platform::Value;
namespace fb = testsupport::fuben;

class DiceWineOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  DiceWineOnThePack() : ClientOnThePackTest("dungeon") {}
  void beforeStart() override {
    FubenModel::getInstance().dispose();
    const Value nodes =
        platform::json::parse(*(*standin_)->fixtures().socketBody("04029", false)).value["data"]["nodeList"];
    (*standin_)->queueReply("04030", fb::progress({101, 102, 301}, nodes));
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::fight::Fight::fightCtrl.reset();
    FubenModel::getInstance().dispose();
  }
  std::shared_ptr<Fuben> dungeon() const {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  std::shared_ptr<modules::fuben::GridArea> grid() const { return dungeon()->ui()->grid()->grid(); }
  std::shared_ptr<modules::fuben::GridItem> cell(int p) const { return grid()->cellAt(p); }
  int heard(const std::string& id) const { return static_cast<int>((*standin_)->log().requests(id).size()); }
  void queueFixture(const std::string& id, const std::string& rel) {
    (*standin_)->queueReply(id, *(*standin_)->fixtures().file(rel));
  }
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::FUBEN;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fuben::assetManager());
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
  // Taps a part, past the buttons' press lock.
  void press(const platform::DisplayObjectPtr& o) {
    pumpFor(310);
    tap(o);
  }
};

TEST_F(DiceWineOnThePack, ABetRolledAndAContestRevealedOnAFloorByTaps) {
  loginByTaps();
  if (HasFatalFailure()) return;
  tap(modules::bottommenu::BottomMenu::current()->fightArea);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  ASSERT_TRUE(reach([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));

  // Node 1001: the entry at 12, the dice of four stakes at 7, the wine at 13.
  queueFixture("04032", "queued/04032.dicewine.json");
  auto item = dungeon()->ui()->npcMap()->list()->slots()[0];
  tap(item->touchArea());
  auto mode = item->modeSelect();
  ASSERT_TRUE(mode && mode->isOpen());
  tap(mode->simpleBtn);
  tap(mode->enterBtn);
  ASSERT_TRUE(reach([&] { return heard("04032") >= 1 && dungeon()->ui()->enter() == "grid"; }));
  pumpFor(500);

  // The dice: the atlas loads behind the loading bar on the first opening.
  EXPECT_FALSE(Fuben::assetManager().getTexture("diceBg7"));
  tap(cell(7));
  ASSERT_TRUE(reach([&] { return grid()->dice() && grid()->dice()->built(); }));
  auto dice = grid()->dice();
  EXPECT_TRUE(Fuben::assetManager().getTexture("diceBg7")) << "kept in the dungeon's store";
  EXPECT_EQ(dice->countText()->text(), "可压次数 3/3");
  EXPECT_EQ(dice->silverText()->text(), "5000");
  press(dice->bets()[1]);
  press(dice->big());
  queueFixture("04047", "queued/04047.won.json");
  press(dice->startBtn());
  ASSERT_TRUE(reach([&] { return heard("04047") == 1 && dice->state() == Dice::State::Rolling; }));
  const Value bet = (*standin_)->log().requests("04047")[0].request;
  EXPECT_EQ(bet["index"].toInt(), 8);
  EXPECT_EQ(bet["grade"].toInt(), 2);
  ASSERT_TRUE(reach([&] { return dice->state() == Dice::State::Idle; }));
  EXPECT_GE(dice->movie()->face(), 4);
  pumpFor(800);  // past the banner
  step("dice_rolled.png", {"diceBg7", "dianshu_" + std::to_string(dice->movie()->face())}, {"可压次数 2/3", "5000"},
       {dice->closeBtn(), dice->startBtn(), dice->big(), dice->small(), dice->bets()[0], dice->bets()[3]});
  press(dice->closeBtn());
  ASSERT_TRUE(reach([&] { return !grid()->dice(); }));
  EXPECT_EQ(cell(7)->data["data"]["times"].toInt(), 2);
  EXPECT_TRUE(cell(7)->drop()) << "bets left: the dice stay";

  // The wine: a contest won on the first tier, poured, revealed and closed.
  tap(cell(13));
  ASSERT_TRUE(reach([&] { return grid()->wine() && grid()->wine()->built(); }));
  auto wine = grid()->wine();
  EXPECT_EQ(wine->countText()->text(), "2/2");
  EXPECT_TRUE(wine->tiers()[1].open) << "level 12 opens the tier of 10";
  EXPECT_FALSE(wine->tiers()[2].open);
  queueFixture("04046", "queued/04046.won.json");
  press(wine->tiers()[0].button);
  ASSERT_TRUE(reach([&] { return heard("04046") == 1 && wine->state() == Wine::State::Pouring; }));
  EXPECT_EQ((*standin_)->log().requests("04046")[0].request["vit"].toInt(), 2);
  ASSERT_TRUE(reach([&] { return wine->state() == Wine::State::Ready && wine->playerCup().number->visible(); }));
  pumpFor(800);  // past the banner
  EXPECT_GT(std::stoi(wine->playerCup().number->text()), std::stoi(wine->hostessCup().number->text()));
  step("wine_revealed.png", {"p1", "wineTalk2"}, {"斗 酒", "获胜获得60经验", Wine::WON_LINE},
       {wine->closeBtn(), wine->tiers()[0].button, wine->tiers()[1].button});
  press(wine->closeBtn());
  ASSERT_TRUE(reach([&] { return !grid()->wine(); }));
  EXPECT_TRUE(cell(13)->drop());
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("gridEventWine"));
}

}  // namespace
