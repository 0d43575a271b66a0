// Local play's world scenario by taps only, on the generated pack, as a new player meets it: a
// quick registration and the role made, the tutorial's opening into the dungeon's first floor, the
// guard's battle and back, the floor left, the go-to prompt into the stage adventure's first
// battle, home, an arena battle, an item used in the bag, a purchase in the shop, home again.
// Nothing is queued by the test: every reply comes from the scenario's fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bag/Bag.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/common/Alert.h"
#include "modules/common/PublicAlert.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/FubenPassAllFloor.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/guide/Guide01.h"
#include "modules/guide/Guide02.h"
#include "modules/guide/Guide03.h"
#include "modules/home/Home.h"
#include "modules/mall/Mall.h"
#include "modules/roleReg/RoleReg.h"
#include "modules/roleReg/RoleRegUI.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/MessagePanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

namespace {

const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(* is not reached: a tap at * lands on guideTalk)~",
     R"~(the tutorial's dialogue is up at this step and takes every touch by design)~"},
    {R"~(* is not reached: a tap at * lands on quad in ItemUseBox)~",
     R"~(the item use dialog is up at this step and takes the touches under it)~"},
    {R"~(equipBtn at * is not reached: a tap at * lands on closeBtn)~",
     R"~(the item use dialog is up at this step: its close mark lies over the bag row's equip button under it)~"},
};


using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;

template <class M>
std::shared_ptr<M> module(const std::string& name) {
  return std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
}

class WorldOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  WorldOnThePack() : ClientOnThePackTest("world") {}
  void SetUp() override {
    modules::mall::MallUI::PAGE = 0;
    ClientOnThePackTest::SetUp();
  }
  void beforeStart() override { FubenModel::getInstance().dispose(); }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    Fight::fightCtrl.reset();
    FubenModel::getInstance().dispose();
  }

  int heard(const std::string& id) const { return static_cast<int>((*standin_)->log().requests(id).size()); }
  static platform::Point centre(const platform::DisplayObject& o) {
    const auto r = testsupport::stageBounds(o);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void tapHole(double x, double y) {
    stage().touches().tap(x, y);
    pumpFor(400);
  }
  // The player's-eye check of the screen as it stands, and its picture.
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures = {},
            std::vector<std::string> texts = {}, std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.module = module;
    s.uses = std::move(uses);
    s.png = "world_" + png;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&core::Global::assetManager(), &Fuben::assetManager(), &Fight::assetManager(),
                  &modules::home::Home::assetManager(), &modules::chuangdang::Chuangdang::assetManager(),
                  &modules::biwuchang::BiWuChang::assetManager(), &modules::bag::Bag::assetManager(),
                  &modules::mall::Mall::assetManager()};
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
  }
  // A battle shows over the screen that started it, which stays current but hidden, or in place
  // of it.
  void battleStep(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts) {
    if (current() == ModuleName::FIGHT) return step(ModuleName::FIGHT, png, std::move(textures), std::move(texts));
    testsupport::ScreenStep s;
    s.module = current();
    s.hidden = {current()};
    s.shown = {ModuleName::FIGHT};
    s.png = "world_" + png;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&core::Global::assetManager(), &Fight::assetManager()};
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
  }
  static std::shared_ptr<modules::common::Alert> alert() {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildAt(i))) return a;
    return nullptr;
  }
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  static std::shared_ptr<Fuben> dungeon() { return module<Fuben>(ModuleName::FUBEN); }
  static std::shared_ptr<Fight> fight() { return module<Fight>(ModuleName::FIGHT); }
  static std::shared_ptr<modules::fuben::GridItem> cell(int p) { return dungeon()->ui()->grid()->grid()->cellAt(p); }
  static bool plotShown() { return core::Layer3DManager::getInstance().hasAlertName("plotTalkView"); }

  // A battle by taps once it has come: plots tapped through, the move bar's start, the result
  // panel's close; back where it began.
  void battleByTaps(const std::string& backIn, const std::string& png, bool moveBar = true) {
    using modules::fight::FightControl;
    ASSERT_TRUE(reach([&] {
      if (plotShown()) tapHole(320, 500);
      auto f = fight();
      return f && f->isShow() && Fight::fightCtrl &&
             (moveBar ? Fight::fightCtrl->currState() == FightControl::STATUS_SELECT_SKILLING
                      : Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME);
    })) << "the battle did not start; current " << current();
    battleStep(png + "_battle.png", {}, {"回合:"});
    if (moveBar) tap(fight()->fightUI->startSkillBar()->startButton());
    ASSERT_TRUE(reach([&] {
      if (plotShown()) tapHole(320, 500);
      auto p = fight()->fightUI->fightOverUI();
      return p && p->closeButton()->visible() && p->closeButton()->stage();
    })) << "no result panel";
    pumpFor(300);
    battleStep(png + "_result.png", {}, {});
    tap(fight()->fightUI->fightOverUI()->closeButton());
    ASSERT_TRUE(reach([&] {
      if (plotShown()) tapHole(320, 500);
      return current() == backIn && shown(backIn) && !(fight() && fight()->isShow());
    })) << "not back; current " << current();
  }
};

}  // namespace

TEST_F(WorldOnThePack, ANewPlayerWalksEveryMainRoadByTaps) {
  // 1. "fast": a new account, then its role made on the role screen.
  ASSERT_TRUE(reach([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->fastButton());
  ASSERT_TRUE(reach([&] { return ui->messagePanel() != nullptr; }));
  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(reach([] { return shown(ModuleName::ROLE_REG); })) << current();
  auto reg = module<modules::roleReg::RoleReg>(ModuleName::ROLE_REG);
  ASSERT_TRUE(reg && reg->ui());
  pumpFor(300);
  step(ModuleName::ROLE_REG, "1_role.png", {}, {}, {reg->ui()->input(), reg->ui()->okBtn()});
  tap(reg->ui()->input());
  reg->ui()->input()->typeText("新人");
  tap(reg->ui()->okBtn());
  ASSERT_TRUE(reach([] { return current() == ModuleName::HOME && shown(ModuleName::HOME); })) << current();
  EXPECT_EQ(heard("02002"), 1);

  // 2. The tutorial's opening: the home dialogue, the lifted entry, the walk into the first floor.
  auto home = module<modules::home::Home>(ModuleName::HOME);
  std::shared_ptr<modules::guide::Guide01> talk;
  ASSERT_TRUE(reach([&] {
    talk = home ? home->guide01() : nullptr;
    return talk && talk->talk()->background()->texture();
  })) << "a new role gets the opening";
  pumpFor(300);
  step(ModuleName::HOME, "2_home_tutorial.png", {"guideBg"});
  tapHole(320, 100);
  for (int i = 0; i < 6; ++i) tapHole(320, 620);
  ASSERT_EQ(talk->state(), "three");
  tapHole(320, 892);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  std::shared_ptr<modules::guide::Guide02> walk;
  ASSERT_TRUE(reach([&] {
    walk = dungeon()->guide02();
    return walk && walk->state() == "one" && walk->mapItem;
  }));
  pumpFor(300);
  step(ModuleName::FUBEN, "3_chapter_map.png", {"guideBg"});
  const auto item = centre(*walk->mapItem);
  tapHole(item.x, item.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "three" && walk->nodeItem; })) << dungeon()->ui()->enter();
  step(ModuleName::FUBEN, "4_node_map.png", {"guideBg"});
  auto npc = std::dynamic_pointer_cast<modules::fuben::NpcItem>(walk->nodeItem);
  ASSERT_TRUE(npc);
  const auto npcAt = centre(*npc->touchArea());
  tapHole(npcAt.x, npcAt.y);
  ASSERT_TRUE(reach([&] { return walk->state() == "five"; })) << dungeon()->ui()->enter();
  ASSERT_EQ(dungeon()->ui()->enter(), "grid");
  pumpFor(500);
  step(ModuleName::FUBEN, "5_floor.png", {"gridBg"});
  tapHole(320, 100);
  ASSERT_TRUE(reach([&] { return walk->ended(); }));
  EXPECT_EQ(core::Global::guideSlot(0), "0");

  // 3. The guard beside the entry: its reveal brings the tutorial's monster tip in place of the
  // fight; the tip closed, the guard is fought to its result, and the floor shows it done.
  ASSERT_TRUE(reach([] { return cell(7) != nullptr; }));
  tap(cell(7)->tile());
  std::shared_ptr<modules::guide::Guide03> tip;
  ASSERT_TRUE(reach([&] {
    tip = modules::guide::Guide03::mySp.lock();
    return tip && tip->parent();
  })) << "no monster tip";
  pumpFor(300);
  step(ModuleName::FUBEN, "6_guard_tip.png", {"guideBg"});
  const auto box = centre(*tip->talk()->background());
  tapHole(box.x, box.y);
  EXPECT_TRUE(tip->ended());
  ASSERT_EQ(cell(7)->data["status"].toInt(), 1);
  EXPECT_EQ(heard("04037"), 0) << "the tip took the fight's place";
  tap(cell(7));
  ASSERT_TRUE(reach([&] { return heard("04037") == 1; }));
  battleByTaps(ModuleName::FUBEN, "6_guard");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(reach([&] { return cell(7)->data["status"].toInt() == 2; }));
  pumpFor(300);
  step(ModuleName::FUBEN, "7_floor_after_guard.png", {"gridBg"}, {}, {dungeon()->ui()->grid()->exitBtn()});

  // 4. The floor left by its exit button; the world's go-to prompt then leads into the stage
  // adventure, whose middle card's battle is fought.
  // With the guard's loot in hand the exit offers its settle window, whose "放弃" leaves.
  tap(dungeon()->ui()->grid()->exitBtn());
  std::shared_ptr<modules::fuben::FubenPassAllFloor> settle;
  ASSERT_TRUE(reach([&] {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto w = std::dynamic_pointer_cast<modules::fuben::FubenPassAllFloor>(layer->getChildAt(i))) settle = w;
    return settle && settle->title() && settle->closeBtn()->visible();
  }));
  pumpFor(300);
  step(ModuleName::FUBEN, "8_leave.png", {}, {"是否花费10元宝结算获得奖励？", "获得银币"}, {settle->closeBtn()});
  tap(settle->closeBtn());
  ASSERT_TRUE(reach([&] { return heard("04034") == 1; }));
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  ASSERT_TRUE(reach([&] { return static_cast<bool>(hud->pushes().prompt()); })) << "no go-to prompt";
  pumpFor(300);
  step(ModuleName::FUBEN, "9_prompt.png", {}, {"前往闯荡？"}, {hud->pushes().prompt()->okBtn});
  tap(hud->pushes().prompt()->okBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::CHUANGDANG)) << current();
  auto stageScreen = module<modules::chuangdang::Chuangdang>(ModuleName::CHUANGDANG);
  ASSERT_TRUE(stageScreen && stageScreen->view());
  ASSERT_TRUE(reach([&] {
    auto m = stageScreen->view()->gateways->middle();
    return m && m->picture && m->picture->texture();
  }));
  pumpFor(300);
  step(ModuleName::CHUANGDANG, "10_stage.png", {"chuangdangBg"}, {}, {stageScreen->view()->gateways->mainBtn});
  // A stage never won opens with its plot; the battle is asked for once it has been read.
  tap(stageScreen->view()->gateways->mainBtn);
  ASSERT_TRUE(reach([&] {
    if (plotShown()) tapHole(320, 500);
    return heard("04001") == 1;
  }));
  battleByTaps(ModuleName::CHUANGDANG, "11_stage");
  if (HasFatalFailure()) return;

  // 5. Home by the HUD, and the arena building: the first rival's battle, played without a move.
  hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  pumpFor(400);
  step(ModuleName::HOME, "12_home.png", {}, {}, {byName(stage().shared(), "inter_1"), hud->bagBtn});
  tap(byName(stage().shared(), "inter_1"));
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  auto arena = [] {
    auto a = module<modules::biwuchang::BiWuChang>(ModuleName::BIWUCHANG);
    return a && a->ui() ? a->ui()->paiming : nullptr;
  };
  ASSERT_TRUE(reach([&] { return arena() && !arena()->rivalBox->cards().empty(); }));
  pumpFor(400);
  step(ModuleName::BIWUCHANG, "13_arena.png", {"biwuchangBg"}, {}, {arena()->rivalBox->cards().front()});
  // Challenges left: the tap on a rival asks for the battle at once.
  tap(arena()->rivalBox->cards().front());
  EXPECT_FALSE(alert());
  ASSERT_TRUE(reach([&] { return heard("04010") == 1; }));
  battleByTaps(ModuleName::BIWUCHANG, "14_arena", false);
  if (HasFatalFailure()) return;

  // 6. The bag by the HUD: the stack of three used at once.
  hud = modules::bottommenu::BottomMenu::current();
  tap(hud->bagBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::BAG)) << current();
  auto bagView = [] {
    auto b = module<modules::bag::Bag>(ModuleName::BAG);
    return b ? b->view() : nullptr;
  };
  ASSERT_TRUE(reach([&] { return bagView() != nullptr; }));
  pumpFor(200);
  auto bag = bagView();
  step(ModuleName::BAG, "15_bag.png", {"dealBg"}, {"道 具"});
  auto stack = [&]() -> modules::common::ItemListBoxPtr {
    for (const auto& r : bag->_listArr)
      if (r->_itemData.get("id").toInt() == 7106) return r;
    return nullptr;
  };
  ASSERT_TRUE(stack());
  bag->_list->scrollToRow(bag->_list->indexOf(stack().get()));
  pumpFor(100);
  tap(stack()->_choseBtn);
  ASSERT_TRUE(bag->_useBox);
  step(ModuleName::BAG, "16_use.png", {}, {"批量使用"}, {bag->_useBox->_sureBtn});
  tap(bag->_useBox->_sureBtn);
  ASSERT_TRUE(reach([&] { return !bag->_useBox && stack() && stack()->_itemData.get("num").toInt() == 1; }));
  EXPECT_EQ(heard("06011"), 1);
  pumpFor(200);
  step(ModuleName::BAG, "17_used.png", {"dealBg"}, {}, {hud->homeBtn});

  // 7. Home, the shop button and one good bought: the role's yuanbao as the reply brings them.
  tap(hud->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  home = module<modules::home::Home>(ModuleName::HOME);
  pumpFor(400);
  tap(home->view()->control("mallBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::MALL)) << current();
  auto mall = [] {
    auto m = module<modules::mall::Mall>(ModuleName::MALL);
    return m ? m->view().get() : nullptr;
  };
  ASSERT_TRUE(reach([&] { return mall() && mall()->rows().size() > 1; }));
  pumpFor(300);
  step(ModuleName::MALL, "18_mall.png", {}, {}, {mall()->rows().at(1)->_choseBtn});
  tap(mall()->rows().at(1)->_choseBtn);
  ASSERT_TRUE(reach([&] { return mall()->_buyBox != nullptr; }));
  pumpFor(400);
  tap(mall()->_buyBox->_sureBtn);
  ASSERT_TRUE(reach([&] { return heard("06052") == 1; }));
  ASSERT_TRUE(reach([] { return data::DataManager::getData("role_data").get("yb").toInt() == 500; }));
  pumpFor(300);
  step(ModuleName::MALL, "19_bought.png", {}, {"500"}, {hud->homeBtn});

  // 8. Home again.
  tap(hud->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  pumpFor(400);
  step(ModuleName::HOME, "20_home_again.png", {}, {},
       {module<modules::home::Home>(ModuleName::HOME)->view()->control("mallBtn")});
}
