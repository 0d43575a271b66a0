// The opening tutorial on the generated pack against the stand-in (scenario "tutorial": a new role
// with every opening slot pending), by taps on the virtual clock. From home on every tap lands at
// the centre of the hole the live step leaves open, never on a control's own bounds, so the road
// fails when a control is not under its hole: the home dialogue and the lifted adventure entry;
// the dungeon walk over the chapter map, the node map and into the floor; the floor's first cell
// and the first monster's tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/guide/Guide01.h"
#include "modules/guide/Guide02.h"
#include "modules/guide/Guide03.h"
#include "modules/guide/GuideLines.h"
#include "modules/home/Home.h"
#include "modules/roleReg/RoleReg.h"
#include "modules/roleReg/RoleRegUI.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/MessagePanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};

// At every step that shows the narrator ("guidePepole").
const testsupport::Allow kPortraitAtTheEdge = {
    R"~(image in guideTalk at * runs past the left edge of the design space)~",
    R"~(The narrator's portrait leans in from the left edge on purpose, as the dialogue is drawn: her face and the text box are whole)~"};


using core::ModuleManager;
using core::ModuleName;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using modules::guide::GuideLines;
namespace fb = testsupport::fuben;

// A line as the screen shows it: the markup goes, the words stay.
std::string plain(const char* markup) {
  std::string out;
  bool tag = false;
  for (const char* p = markup; *p; ++p) {
    if (*p == '<') tag = true;
    else if (*p == '>') tag = false;
    else if (!tag) out += *p;
  }
  return out;
}

class TutorialOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  TutorialOnThePack() : ClientOnThePackTest("tutorial") {}
  void beforeStart() override { FubenModel::getInstance().dispose(); }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::fight::Fight::fightCtrl.reset();
    FubenModel::getInstance().dispose();
  }
  static std::shared_ptr<Fuben> dungeon() {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  static std::shared_ptr<modules::home::Home> home() {
    return std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  }
  std::vector<int> reports() const {
    std::vector<int> steps;
    for (const auto& e : (*standin_)->log().requests("03040")) steps.push_back(e.request["step"].toInt());
    return steps;
  }
  // A tap at a hole of the tutorial, then a little time for what it starts.
  void tapHole(double x, double y) {
    stage().touches().tap(x, y);
    pumpFor(400);
  }
  bool step(const std::string& module, const std::string& png, std::vector<std::string> textures,
            std::vector<std::string> texts, std::vector<platform::DisplayObjectPtr> uses = {},
            std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.module = module;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    if (std::find(textures.begin(), textures.end(), "guidePepole") != textures.end()) s.allow = {kPortraitAtTheEdge};
    s.png = png;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fuben::assetManager());
    s.managers.push_back(&modules::home::Home::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  static platform::Point centre(const platform::DisplayObject& o) {
    const auto r = testsupport::stageBounds(o);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A new account registered on the passport panel, then its role created on the role screen, by
  // taps, until home shows.
  void registerAndCreateTheRoleByTaps() {
    ASSERT_TRUE(reach([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    if (panel->mode() != modules::start::AccountPanel::Mode::Register) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("n2601");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->regButton());
    ASSERT_TRUE(reach([&] { return ui->messagePanel() != nullptr; }));
    tap(ui->messagePanel()->okButton());
    ASSERT_TRUE(reach([] { return shown(ModuleName::ROLE_REG); })) << current();
    auto reg = std::dynamic_pointer_cast<modules::roleReg::RoleReg>(ModuleManager::getCurrentModule());
    ASSERT_TRUE(reg && reg->ui());
    tap(reg->ui()->input());
    reg->ui()->input()->typeText("新人");
    tap(reg->ui()->okBtn());
    ASSERT_TRUE(reach([] { return current() == ModuleName::HOME && shown(ModuleName::HOME); })) << current();
    EXPECT_EQ((*standin_)->log().requests("02002").size(), 1u) << "the role was made in the client";
    frame(400);
  }
  static std::shared_ptr<modules::fight::Fight> fight() {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  // The battle by taps once its members have come: the move bar's start, the result panel's close,
  // back on the floor.
  void fightByTaps() {
    ASSERT_TRUE(reach([&] {
      auto f = fight();
      return f && f->isShow() && modules::fight::Fight::fightCtrl &&
             modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING;
    })) << "no move bar";
    tap(fight()->fightUI->startSkillBar()->startButton());
    ASSERT_TRUE(reach([&] {
      auto p = fight()->fightUI->fightOverUI();
      return p && p->closeButton()->visible() && p->closeButton()->stage();
    })) << "no result panel";
    EXPECT_TRUE(battles_->verifyBattle());
    tap(fight()->fightUI->fightOverUI()->closeButton());
    ASSERT_TRUE(reach([&] { return dungeon()->isShow() && !fight()->isShow(); }));
  }
  // The floor tip on the alert layer once it shows; closed by a tap on its box.
  void closeTheFloorTip(int reportsBefore) {
    std::shared_ptr<modules::guide::Guide03> tip;
    ASSERT_TRUE(reach([&] {
      tip = modules::guide::Guide03::mySp.lock();
      return tip && tip->parent() && static_cast<int>(reports().size()) == reportsBefore + 1;
    }));
    pumpFor(300);
    const auto box = centre(*tip->talk()->background());
    tapHole(box.x, box.y);
    EXPECT_TRUE(tip->ended());
  }

  // From the login, by taps through the home dialogue and the lifted entry, to the walk holding the
  // chapter map's first map item.
  std::shared_ptr<modules::guide::Guide02> toTheLiftedMap(bool newRole = false) {
    if (newRole)
      registerAndCreateTheRoleByTaps();
    else
      loginByTaps();
    if (HasFatalFailure()) return nullptr;
    std::shared_ptr<modules::guide::Guide01> talk;
    EXPECT_TRUE(reach([&] {
      talk = home() ? home()->guide01() : nullptr;
      return talk && talk->talk()->background()->texture();
    }));
    if (!talk) return nullptr;
    tapHole(320, 100);
    for (int i = 0; i < 6; ++i) tapHole(320, 620);
    EXPECT_EQ(talk->state(), "three");
    tapHole(320, 892);
    EXPECT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
    std::shared_ptr<modules::guide::Guide02> walk;
    EXPECT_TRUE(reach([&] {
      walk = dungeon() ? dungeon()->guide02() : nullptr;
      return walk && walk->state() == "one";
    }));
    if (!walk || walk->state() != "one" || !walk->mapItem) return nullptr;
    pumpFor(300);
    return walk;
  }
};

}  // namespace

TEST_F(TutorialOnThePack, TheOpeningFromHomeToTheFirstMonsterByTaps) {
  loginByTaps();
  if (HasFatalFailure()) return;

  // 1. Home with the dialogue's first line over a dim; the box goes on, the dim does not.
  std::shared_ptr<modules::guide::Guide01> talk;
  ASSERT_TRUE(reach([&] {
    talk = home() ? home()->guide01() : nullptr;
    return talk && talk->talk()->background()->texture() && talk->talk()->portrait()->texture();
  })) << "the tutorial's pictures arrive";
  EXPECT_EQ(talk->parent(), core::Layer3DManager::getInstance().windowLayer.get());
  pumpFor(300);
  // The dialogue takes every touch on the home screen: a tap anywhere goes on.
  EXPECT_TRUE(step(ModuleName::HOME, "tutorial_1_home_line1.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::home()[0].text)}, {}, {"guideTalk"}));
  tapHole(320, 100);
  EXPECT_EQ(talk->state(), "one");
  for (int i = 0; i < 6; ++i) tapHole(320, 620);
  ASSERT_EQ(talk->state(), "three");
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->fightGroup->parent(), talk.get()) << "line 7 lifts the entry";
  EXPECT_TRUE(testsupport::expectInside(hud->fightArea, {285, 847, 70, 90}));
  // The lifted entry is the one thing to tap; the tutorial's hand lies over it, pointing.
  EXPECT_TRUE(step(ModuleName::HOME, "tutorial_1_home_entry.png", {"guideBg", "guidePepole", "shou_1"},
                   {plain(GuideLines::home()[6].text)}, {hud->fightGroup}, {"guideTalk", "fingerMc"}));
  tapHole(315, 952);
  EXPECT_EQ(talk->state(), "three") << "the strip takes the touch";
  EXPECT_EQ(current(), ModuleName::HOME);

  // 2. The entry's quad opens the dungeon on its chapter map, the walk lifting the first map item.
  tapHole(320, 892);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  EXPECT_TRUE(talk->ended());
  EXPECT_EQ(hud->fightGroup->parent(), hud.get()) << "the entry is back in the HUD";
  std::shared_ptr<modules::guide::Guide02> walk;
  ASSERT_TRUE(reach([&] {
    walk = dungeon()->guide02();
    return walk && walk->state() == "one";
  }));
  EXPECT_EQ(dungeon()->ui()->enter(), "bigmap");
  ASSERT_TRUE(walk->mapItem);
  EXPECT_EQ(walk->mapItem->parent(), walk.get());
  pumpFor(300);
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_2_walk_map.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::walk()[0].text)}, {walk->mapItem}));
  const auto item = centre(*walk->mapItem);
  tapHole(item.x, item.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "three"; })) << dungeon()->ui()->enter() << " " << walk->state();
  EXPECT_EQ(dungeon()->ui()->enter(), "npcmap");
  ASSERT_TRUE(walk->nodeItem);
  EXPECT_EQ(walk->nodeItem->localToGlobal({0, 0}).y, 501);
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_2_walk_npc.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::walk()[1].text)}, {walk->nodeItem}));
  // The first node's floor: the entry at 12, a monster at 7, the first cell lit beside it.
  (*standin_)->queueReply("04032", fb::floor(1001, 101, fb::FloorCells().at(12, 1).at(7, 0, 3).list()));
  auto npc = std::dynamic_pointer_cast<modules::fuben::NpcItem>(walk->nodeItem);
  ASSERT_TRUE(npc);
  const auto npcAt = centre(*npc->touchArea());
  tapHole(npcAt.x, npcAt.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "five"; })) << dungeon()->ui()->enter();
  EXPECT_EQ(dungeon()->ui()->enter(), "grid");
  pumpFor(500);
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_2_walk_floor.png", {"guideBg", "gridBg"},
                   {plain(GuideLines::walk()[2].text)}));

  // 3. Any tap ends the walk: report 1, slot 0 done, the hand on the first lit cell.
  tapHole(320, 100);
  ASSERT_TRUE(reach([&] { return reports() == std::vector<int>{1}; }));
  EXPECT_EQ(core::Global::guideSlot(0), "0");
  EXPECT_TRUE(walk->ended());
  auto grid = dungeon()->ui()->grid()->grid();
  ASSERT_TRUE(grid->finger());
  ASSERT_TRUE(reach([&] { return grid->finger()->currentFrame() == 0; }));
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_3_first_cell.png", {"shou_1", "gridBg"}, {}));
  const auto tip = grid->finger()->localToGlobal({grid->finger()->pivotX(), grid->finger()->pivotY()});
  tapHole(tip.x, tip.y);
  std::shared_ptr<modules::guide::Guide03> floorTip;
  ASSERT_TRUE(reach([&] {
    floorTip = modules::guide::Guide03::mySp.lock();
    return floorTip && floorTip->parent();
  }));
  ASSERT_TRUE(reach([&] { return reports() == std::vector<int>{1, 2}; }));
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_3_monster_tip.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::floorTips()[0].text)}, {floorTip->talk()}));
  const auto box = centre(*floorTip->talk()->background());
  tapHole(box.x, box.y);
  EXPECT_TRUE(floorTip->ended());
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("guide03"));
}

// A finger that comes down on the lifted map and slides off before it lifts opens nothing: the
// walk keeps the map lifted under its line and hand, and the next tap on it goes on.
TEST_F(TutorialOnThePack, ATouchThatSlidesOffTheLiftedMapLeavesTheWalkToBeTakenAgain) {
  auto walk = toTheLiftedMap();
  ASSERT_TRUE(walk);
  const auto item = centre(*walk->mapItem);
  stage().touches().began(item.x, item.y);
  pumpFor(100);
  stage().touches().moved(item.x, 930);
  pumpFor(100);
  stage().touches().ended(item.x, 930);
  pumpFor(400);
  EXPECT_EQ(dungeon()->ui()->enter(), "bigmap");
  EXPECT_EQ(walk->state(), "one");
  ASSERT_EQ(walk->mapItem->parent(), walk.get());
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_2_walk_map_slid_off.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::walk()[0].text)}, {walk->mapItem}));
  const auto again = centre(*walk->mapItem);
  tapHole(again.x, again.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "three"; })) << dungeon()->ui()->enter();
  EXPECT_EQ(dungeon()->ui()->enter(), "npcmap");
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_2_walk_npc_after_slide.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::walk()[1].text)}, {walk->nodeItem}));
}

// A new role whose progress lists no node yet: the first map's node map comes by request, and the
// walk goes on to the first NPC once it has come.
TEST_F(TutorialOnThePack, WithNoNodeListedTheWalkGoesOnOnceTheNodeListHasCome) {
  (*standin_)->queueReply("04030", fb::progress({101, 102, 301}));
  auto walk = toTheLiftedMap();
  ASSERT_TRUE(walk);
  EXPECT_EQ(FubenModel::getInstance().mapId, 0) << "no current map";
  const auto item = centre(*walk->mapItem);
  tapHole(item.x, item.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "three"; })) << dungeon()->ui()->enter();
  EXPECT_EQ(dungeon()->ui()->enter(), "npcmap");
  EXPECT_EQ((*standin_)->log().requests("04029").size(), 1u) << "the node list was asked for";
  ASSERT_TRUE(walk->nodeItem);
  EXPECT_EQ(walk->nodeItem->localToGlobal({0, 0}).y, 501);
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_2_walk_npc_requested.png", {"guideBg", "guidePepole"},
                   {plain(GuideLines::walk()[1].text)}, {walk->nodeItem}));
}

// A role made in the client walks the opening to the end of its first floor: the home dialogue,
// the dungeon walk, the first monster's tip and its fight, the exit's tip and the next floor, all
// by taps.
TEST_F(TutorialOnThePack, ARoleMadeInTheClientWalksTheOpeningToTheNextFloor) {
  auto walk = toTheLiftedMap(true);
  ASSERT_TRUE(walk);
  const auto item = centre(*walk->mapItem);
  tapHole(item.x, item.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "three"; })) << dungeon()->ui()->enter();
  // The first node's floor: the entry at 12, a monster at 7, the exit to the next floor at 17.
  (*standin_)->queueReply("04032", fb::floor(1001, 101, fb::FloorCells().at(12, 1).at(7, 0, 3).at(17, 2).list()));
  auto npc = std::dynamic_pointer_cast<modules::fuben::NpcItem>(walk->nodeItem);
  ASSERT_TRUE(npc);
  const auto npcAt = centre(*npc->touchArea());
  tapHole(npcAt.x, npcAt.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "five"; })) << dungeon()->ui()->enter();
  tapHole(320, 100);
  ASSERT_TRUE(reach([&] { return reports() == std::vector<int>{1}; }));
  auto grid = dungeon()->ui()->grid()->grid();
  ASSERT_TRUE(grid->finger());
  const auto tip = grid->finger()->localToGlobal({grid->finger()->pivotX(), grid->finger()->pivotY()});
  tapHole(tip.x, tip.y);

  // The monster's tip, then its fight.
  closeTheFloorTip(1);
  if (HasFatalFailure()) return;
  auto cell = [&](int p) { return grid->cellAt(p); };
  ASSERT_EQ(cell(7)->data["status"].toInt(), 1) << "the tip took the place of the fight";
  platform::Value members = testsupport::FightTest::fixture("socket/04037.json");
  members.set("index", 8);
  members["node"].set("node_id", "1001");
  members["node"].set("map_id", "101");
  (*standin_)->queueReply("04037", platform::json::stringify(members));
  platform::Value script = testsupport::BattleFixtures::script(testsupport::BattleFixtures::whole());
  script["data"]["battleAward"].set("nodeAward", platform::Value::array());
  (*standin_)->queueReply("04038", platform::json::stringify(script));
  const auto monster = centre(*cell(7));
  tapHole(monster.x, monster.y);
  ASSERT_TRUE(reach([&] { return (*standin_)->log().requests("04037").size() == 1u; }));
  fightByTaps();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(reach([&] { return cell(7)->data["status"].toInt() == 2; }));

  // The exit's tip in place of its second opening; then the exit is taken and its pick-all asks
  // for the next floor.
  (*standin_)->queueReply("04033", fb::nextFloor(2, fb::FloorCells().at(12, 1).at(7, 3, 3).list()));
  const auto exitAt = centre(*cell(17));
  tapHole(exitAt.x, exitAt.y);
  closeTheFloorTip(2);
  if (HasFatalFailure()) return;
  EXPECT_EQ(reports(), (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE((*standin_)->log().requests("04033").empty());
  tapHole(exitAt.x, exitAt.y);
  ASSERT_TRUE(reach([&] { return cell(17)->data["status"].toInt() == 2; }));
  tapHole(exitAt.x, exitAt.y);
  ASSERT_TRUE(reach([&] { return FubenModel::getInstance().nowFloor == 2; }));
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->grid()->floorLabel()->text().find("2/") == 0; }));
  EXPECT_EQ((*standin_)->log().requests("04033").size(), 1u);
  pumpFor(500);
  EXPECT_TRUE(step(ModuleName::FUBEN, "tutorial_4_next_floor.png", {"gridBg", "grid1"}, {}));
}
