#include "support/pack/WorldRoad.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using modules::fuben::Fuben;

void WorldRoad::walkTheRoad() {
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

}  // namespace testsupport
