// A dungeon floor on the generated pack against the stand-in (scenario "dungeon"), by taps on the
// virtual clock: login, home, the HUD's adventure entry, the node map, a node slot (and its simple
// entry where it asks for a difficulty). A floor of style "3": silver and stamina taken with the
// counters updated, the exit with loot, the settle window, "放弃" and the node map; home. The node
// map's detour to the chapter map and back, then a floor of style "1": a guard fought through the
// battle module (its neighbours locked until the win), the exit's pick-all, floor 2 with the boss
// of a node not yet passed (its start plot, the fight, its end plot), the victory window and its
// "返回".
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/StoryDB.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/bigmap/BigMapItem.h"
#include "modules/fuben/view/bigmap/BigMapRender.h"
#include "modules/fuben/view/bigmap/FubenBigMap.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/FubenPassAllFloor.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/talk/Talk.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using platform::Value;
namespace fb = testsupport::fuben;

class FloorOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  FloorOnThePack() : ClientOnThePackTest("dungeon") {}
  void beforeStart() override {
    FubenModel::getInstance().dispose();
    // Node records, so the adventure entry opens the node map of map 101; node 1001 not yet
    // passed, so its boss has its plots.
    const Value nodes =
        platform::json::parse(*(*standin_)->fixtures().socketBody("04029", false)).value["data"]["nodeList"];
    ASSERT_EQ(nodes[0]["node_id"].toInt(), 1001);
    nodes[0].set("is_pass", "0");
    nodes[0].set("pass_star", "0");
    (*standin_)->queueReply("04030", fb::progress({101, 102, 301}, nodes));
    // The story table with the boss's start plot 501 and end plot 502, held before the dungeon
    // opens (the bus emptied between tests no longer reaches the table's own reply listener).
    const auto plots = (*standin_)->fixtures().file("queued/07004.bossplots.json");
    ASSERT_TRUE(plots);
    data::StoryDB::getInstance().clear();
    data::StoryDB::getInstance().parse(platform::json::parse(*plots).value);
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::fight::Fight::fightCtrl.reset();
    FubenModel::getInstance().dispose();
  }
  std::shared_ptr<Fuben> dungeon() const {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  int heard(const std::string& id) const { return static_cast<int>((*standin_)->log().requests(id).size()); }
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::FUBEN;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fuben::assetManager());
    s.managers.push_back(&modules::fight::Fight::assetManager());
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
  // A node slot of the node map, with the simple entry of its difficulty choice when it asks (a
  // passed node with a hard twin): the floor comes with {4,32}.
  void enterNode(int slot, bool asksDifficulty) {
    auto map = dungeon()->ui()->npcMap();
    ASSERT_TRUE(map);
    auto item = map->list()->slots()[static_cast<std::size_t>(slot)];
    tap(item->touchArea());
    auto popup = item->modeSelect();
    ASSERT_EQ(popup && popup->isOpen(), asksDifficulty);
    if (asksDifficulty) {
      tap(popup->simpleBtn);
      tap(popup->enterBtn);
    }
    ASSERT_TRUE(reach([&] { return heard("04032") >= 1 && dungeon()->ui()->enter() == "grid"; }));
  }
  std::shared_ptr<modules::fuben::GridItem> cell(int p) const { return dungeon()->ui()->grid()->grid()->cellAt(p); }
  static std::shared_ptr<modules::fight::Fight> fight() {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  // A plot on screen: its line is kept in plotLines and a tap shows the next one.
  bool tapPlot() {
    if (!core::Layer3DManager::getInstance().hasAlertName(modules::talk::PlotTalkView::NAME)) return false;
    auto talk = std::dynamic_pointer_cast<modules::talk::Talk>(ModuleManager::getModule(ModuleName::TALK, false));
    if (talk && talk->view() && talk->view()->playing()) plotLines.push_back(talk->view()->contentText());
    tapAt(320, 500);
    return true;
  }
  // The battle of a cell by taps, once its members have come: the move bar's start, the result
  // panel's close, back on the floor. Plots on the way are tapped through.
  void fightByTaps() {
    const int scripts = heard("04038");
    ASSERT_TRUE(reach([&] {
      tapPlot();
      auto f = fight();
      return f && f->isShow() && modules::fight::Fight::fightCtrl &&
             modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING;
    })) << "no move bar";
    tap(fight()->fightUI->startSkillBar()->startButton());
    ASSERT_TRUE(reach([&] { return heard("04038") == scripts + 1; }));
    ASSERT_TRUE(reach([&] {
      tapPlot();
      auto p = fight()->fightUI->fightOverUI();
      return p && p->closeButton()->visible() && p->closeButton()->stage();
    })) << "no result panel";
    EXPECT_TRUE(battles_->verifyBattle());
    tap(fight()->fightUI->fightOverUI()->closeButton());
    ASSERT_TRUE(reach([&] { return dungeon()->isShow() && !fight()->isShow(); }));
  }
  std::vector<std::string> plotLines;
};

TEST_F(FloorOnThePack, AFloorByTapsThenLeftWithItsLootThroughTheSettleWindow) {
  loginByTaps();
  if (HasFatalFailure()) return;
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->fightArea);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  ASSERT_TRUE(reach([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));

  // Node 1003 ("恶狼", 2 floors, style "3", the second slot): the entry at 12, silver at 7,
  // stamina at 13.
  (*standin_)->queueReply(
      "04032", fb::floor(1003, 101, fb::FloorCells().at(12, 1).at(7, 0, 1, "50").at(13, 0, 2, 5).list()));
  enterNode(1, true);
  if (HasFatalFailure()) return;
  auto screen = dungeon()->ui()->grid();
  ASSERT_TRUE(screen);
  EXPECT_EQ(FubenModel::getInstance().npcNodeBg, "3");
  EXPECT_EQ(screen->floorLabel()->text(), "1/2");
  pumpFor(500);
  step("floor_style3.png", {"gridBg", "topBg", "grid1"}, {"恶狼", "1/2", screen->expLabel()->text()},
       {cell(7), screen->exitBtn(), screen->logBtn()});
  for (const auto& c : screen->grid()->cells()) EXPECT_NEAR(c->localToGlobal({0, 0}).y, c->y() + 199, 1e-6);

  // Silver and stamina revealed and taken: the counters follow.
  const int vit = data::DataManager::getData("role_data")["curr_vit"].toInt();
  tap(cell(7)->tile());
  ASSERT_TRUE(reach([&] { return cell(7)->data["status"].toInt() == 1; }));
  tap(cell(7));
  ASSERT_TRUE(reach([&] { return screen->silverLabel()->text() == "50"; }));
  tap(cell(13)->tile());
  tap(cell(13));
  // Two reveals cost one each; the stamina's flight brings its 5 when it lands.
  ASSERT_TRUE(reach([&] { return data::DataManager::getData("role_data")["curr_vit"].toInt() == vit - 2 + 5; }));
  EXPECT_EQ(cell(13)->data["status"].toInt(), 2);

  // The exit with loot: the settle window; "放弃" gives the run up for the node map.
  tap(screen->exitBtn());
  std::shared_ptr<modules::fuben::FubenPassAllFloor> win;
  ASSERT_TRUE(reach([&] {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto w = std::dynamic_pointer_cast<modules::fuben::FubenPassAllFloor>(layer->getChildAt(i))) win = w;
    return win && win->title() && win->closeBtn()->visible();
  }));
  pumpFor(300);
  step("floor_settle.png", {"failureWord"}, {"是否花费10元宝结算获得奖励？", "获得银币", "50"},
       {win->payBtn(), win->closeBtn(), win->backBtn()});
  const int lists = heard("04029");
  tap(win->closeBtn());
  ASSERT_TRUE(reach([&] { return heard("04034") == 1 && heard("04029") == lists + 1; }));
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "npcmap"; }));
  EXPECT_FALSE(dungeon()->ui()->grid());
  EXPECT_EQ(FubenModel::getInstance().gridList.size(), 0u);

  tap(modules::bottommenu::BottomMenu::current()->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
}

TEST_F(FloorOnThePack, AGuardFoughtByTapsTheExitsPickAllTheBossWithItsPlotsAndTheVictoryWindow) {
  loginByTaps();
  if (HasFatalFailure()) return;
  tap(modules::bottommenu::BottomMenu::current()->fightArea);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  ASSERT_TRUE(reach([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));

  // The node map's exit to the chapter map, and its building of map 101 back to the same node map,
  // which comes back without asking for the node list again.
  tap(dungeon()->ui()->npcMap()->exitBtn);
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "bigmap"; }));
  auto chapters = dungeon()->ui()->bigMap();
  ASSERT_TRUE(chapters);
  ASSERT_TRUE(reach([&] { return chapters->pageView(0) != nullptr && !chapters->pages()->isScrolling(); }));
  platform::DisplayObjectPtr building;
  for (const auto& item : chapters->pageView(0)->items())
    if (item->mapVo && item->mapVo->id == 101) building = item->building();
  ASSERT_TRUE(building) << "no building of map 101 on the first page";
  const int lists = heard("04029");
  tap(building);
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "npcmap" && dungeon()->ui()->npcMap(); }));
  EXPECT_EQ(heard("04029"), lists);
  EXPECT_EQ(FubenModel::getInstance().mapId, 101);

  // Floor 1: the entry at 12, a guard at 7, the exit to the next floor at 17 holding nothing.
  (*standin_)->queueReply("04032",
                          fb::floor(1001, 101, fb::FloorCells().at(12, 1).at(7, 4, 3).at(17, 2).list()));
  enterNode(0, false);
  if (HasFatalFailure()) return;
  auto screen = dungeon()->ui()->grid();
  ASSERT_TRUE(screen);
  EXPECT_EQ(FubenModel::getInstance().npcNodeBg, "1");
  pumpFor(500);
  // The left column whole inside the screen and the experience percentage clear of the first row.
  step("floor_style1.png", {"gridBg", "topBg", "grid1"}, {"山贼", "1/2", screen->expLabel()->text()},
       {cell(0), cell(5), cell(10), cell(15), cell(20), cell(7), screen->exitBtn(), screen->logBtn()});

  // The guard: revealed, fought through the battle module (the move started and the result
  // closed by taps) and won, back on the floor with the cell done.
  Value members = testsupport::FightTest::fixture("socket/04037.json");
  members.set("index", 8);
  // The node of the run, so the battle knows the boss's end plot.
  members["node"].set("node_id", "1001");
  members["node"].set("map_id", "101");
  (*standin_)->queueReply("04037", platform::json::stringify(members));
  Value script = testsupport::BattleFixtures::script(testsupport::BattleFixtures::whole());
  script["data"]["battleAward"].set("nodeAward", Value::array());
  (*standin_)->queueReply("04038", platform::json::stringify(script));
  // With auto-fight on, the reveal starts the fight.
  tap(cell(7)->tile());
  ASSERT_TRUE(reach([&] { return heard("04037") == 1; }));
  // Revealed, the guard locks the cells beside it that the entry lit (the fight may already
  // have taken the screen, so only the lock's own look is read).
  for (int p : {11, 13}) EXPECT_TRUE(cell(p)->lockShown()) << p;
  fightByTaps();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(plotLines.empty()) << "a guard has no plot";
  ASSERT_TRUE(reach([&] { return cell(7)->data["status"].toInt() == 2; }));
  for (int p : {11, 13}) EXPECT_FALSE(cell(p)->lockShown()) << p << " freed by the win";

  // The exit: revealed, then its pick-all asks for floor 2 ("2/2"), whose final exit holds the boss.
  const Value floor2 = fb::FloorCells().at(12, 1).at(7, 3, 3).list();
  (*standin_)->queueReply("04033", fb::nextFloor(2, floor2));
  Value finish = Value::object(
      {{"data", Value::object({{"nodeList", Value::array({fb::nodeRecord(1001, 101, 1, 3)})},
                               {"mapList", Value::array({Value::object({{"map_id", 101}})})},
                               {"sum_money", 120},
                               {"itemList", Value::array()}})}});
  (*standin_)->queueReply("04035", platform::json::stringify(finish));
  tap(cell(17)->tile());
  ASSERT_TRUE(reach([&] { return cell(17)->data["status"].toInt() == 2; })) << "revealed and made done at once";
  tap(cell(17));
  ASSERT_TRUE(reach([&] { return heard("04033") == 1 && FubenModel::getInstance().nowFloor == 2; }));
  ASSERT_TRUE(reach([&] { return screen->floorLabel()->text() == "2/2"; }));
  // The boss of a node not yet passed (the chapter map's node list holds it so): with auto-fight
  // on, its reveal plays the start plot, and the fight is asked for only once the plot ends.
  (*standin_)->queueReply("04037", platform::json::stringify(members));
  (*standin_)->queueReply("04038", platform::json::stringify(script));
  tap(cell(7)->tile());
  ASSERT_TRUE(reach([&] { return core::Layer3DManager::getInstance().hasAlertName(modules::talk::PlotTalkView::NAME); }));
  pumpFor(300);
  step("floor_boss_plot.png", {"plotTalkBg"}, {"山贼头目", "此路是我开！"});
  ASSERT_TRUE(reach([&] {
    tapPlot();
    return heard("04037") == 2;
  }));
  EXPECT_EQ(plotLines, (std::vector<std::string>{"此路是我开！", "休得猖狂。"}));
  EXPECT_EQ((*standin_)->log().requests("04037").back().request["index"].toInt(), 8);
  // The win over the last cell's boss plays the end plot before the result panel.
  plotLines.clear();
  fightByTaps();
  if (HasFatalFailure()) return;
  EXPECT_EQ(plotLines, (std::vector<std::string>{"好汉饶命，小的再也不敢了！"}));
  ASSERT_TRUE(reach([&] { return cell(7)->data["status"].toInt() == 2; }));
  // The boss cell done, its tap picks the floor up and ends the node.
  tap(cell(7));
  ASSERT_TRUE(reach([&] { return heard("04035") == 1; }));
  std::shared_ptr<modules::fuben::FubenPassAllFloor> win;
  ASSERT_TRUE(reach([&] {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto w = std::dynamic_pointer_cast<modules::fuben::FubenPassAllFloor>(layer->getChildAt(i))) win = w;
    return win && win->title() && win->closeBtn()->visible();
  }));
  pumpFor(1500);
  EXPECT_EQ(win->stars()->popped(), 3);
  step("floor_victory.png", {"winWord"}, {"获得评价", "获得银币"}, {win->closeBtn()});
  {
    const auto b = testsupport::stageBounds(*win->closeBtn());
    EXPECT_NEAR(b.x + b.width / 2, 320, 2) << "\"返回\" stands off the window's centre";
  }

  // "返回": the leave request, the node list of the map, the node map; home.
  const int listsBefore = heard("04029");
  tap(win->closeBtn());
  ASSERT_TRUE(reach([&] { return heard("04034") == 1 && heard("04029") == listsBefore + 1; }));
  EXPECT_LT((*standin_)->log().requests("04034").back().seq, (*standin_)->log().requests("04029").back().seq);
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "npcmap"; }));
  tap(modules::bottommenu::BottomMenu::current()->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
}

}  // namespace
