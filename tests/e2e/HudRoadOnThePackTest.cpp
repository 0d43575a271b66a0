// The compact HUD on the generated pack, by taps in the dungeon scenario: the home screen, the
// role page, the formation page, the node path map and a floor, each through the screen check
// and measured against the HUD's pictures; the HUD's background passes taps to the screen and its
// controls answer as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/fight/Fight.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/team/Team.h"
#include "platform/value/Json.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"
#include "support/hud/HudCover.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using platform::Value;
namespace fb = testsupport::fuben;

namespace {

const std::vector<testsupport::Allow> kScreenFaults = {
};


class HudRoadOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  HudRoadOnThePack() : ClientOnThePackTest("dungeon") {}
  void beforeStart() override {
    FubenModel::getInstance().dispose();
    // Node records, so the adventure entry opens the node map of map 101.
    const Value nodes =
        platform::json::parse(*(*standin_)->fixtures().socketBody("04029", false)).value["data"]["nodeList"];
    (*standin_)->queueReply("04030", fb::progress({101, 102, 301}, nodes));
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    FubenModel::getInstance().dispose();
  }
  static std::shared_ptr<modules::bottommenu::BottomUI> hud() { return modules::bottommenu::BottomMenu::current(); }
  std::shared_ptr<Fuben> dungeon() const {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  // The screen check, then nothing of the screen under a HUD picture.
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures,
            std::vector<const platform::assets::AssetManager*> managers = {}) {
    testsupport::ScreenStep s;
    s.module = module;
    s.shown = {ModuleName::BOTTOMMENU};
    s.textures = std::move(textures);
    s.textures.push_back("bottomBg");
    // The HUD's controls, seen and reached on every screen of the road.
    if (auto h = hud()) s.uses = {h->homeBtn, h->heroBtn, h->equipBtn, h->bagBtn, h->chatBtn, h->fightGroup};
    for (auto* m : managers) s.managers.push_back(m);
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
    std::string all;
    for (const auto& l : testsupport::hudCoverLines(stage(), module)) all += "\n  " + l;
    EXPECT_TRUE(all.empty()) << png << all;
  }
  // Where a stage point lands: "" on the screen, else the HUD control's tag ("?" for another HUD piece).
  std::string landsOn(double x, double y) {
    auto* hit = stage().hitTest({x, y});
    auto ui = hud();
    bool inHud = false;
    for (const auto* o = hit; o; o = o->parent()) inHud = inHud || o == ui.get();
    if (!inHud) return "";
    const std::pair<const char*, platform::DisplayObject*> controls[] = {
        {"Home", ui->homeBtn.get()}, {"Hero", ui->heroBtn.get()}, {"Equip", ui->equipBtn.get()},
        {"Bag", ui->bagBtn.get()},   {"Chat", ui->chatBtn.get()}, {"adventure", ui->fightGroup.get()}};
    for (const auto* o = hit; o; o = o->parent())
      for (const auto& [name, c] : controls)
        if (o == c) return name;
    return "?";
  }
  void tapCentre(const platform::DisplayObjectPtr& o) {
    const auto b = o->getBounds(&stage());
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }
};

}  // namespace

TEST_F(HudRoadOnThePack, TheScreensUnderTheCompactHudByTaps) {
  loginByTaps();
  if (HasFatalFailure()) return;
  pumpFor(1000);
  step(ModuleName::HOME, "hud_home.png", {"proBgHome", "msgBg", "bg1", "fightText"});

  // The background between the controls passes the tap to the home screen; nothing opens.
  const auto home = hud()->homeBtn->getBounds(&stage()), hero = hud()->heroBtn->getBounds(&stage());
  const auto group = hud()->fightGroup->getBounds(&stage());
  const auto quad = hud()->fightArea->getBounds(&stage());
  const std::vector<std::pair<double, double>> background = {
      {(home.right() + hero.x) / 2, home.y + home.height / 2},  // the bar between Home and Hero
      {group.right() + 30, modules::bottommenu::BottomUI::STRIP_TOP + 5},  // the strip right of the face
      {600, modules::bottommenu::BottomUI::STRIP_TOP + 15},  // the strip where the send button stands when open
      {(hero.right() + group.x) / 2, 950},  // the bar's foot beside the face
  };
  for (const auto& [x, y] : background) {
    EXPECT_EQ(landsOn(x, y), "") << "(" << x << ", " << y << ")";
    tapAt(x, y);
    pumpFor(400);
    EXPECT_EQ(current(), ModuleName::HOME) << "(" << x << ", " << y << ")";
  }
  // (320, 880) is inside the adventure quad, whose place the tutorial relies on.
  EXPECT_TRUE(quad.contains({320, 880}));
  EXPECT_EQ(landsOn(320, 880), "adventure");

  // The chat button still folds and unfolds the panel.
  pumpFor(400);
  tapCentre(hud()->chatBtn);
  ASSERT_TRUE(pumpUntil([] { return hud()->_chatArea->style == 1; }));
  pumpFor(400);
  tapCentre(hud()->chatBtn);
  ASSERT_TRUE(pumpUntil([] { return hud()->_chatArea->style == 0; }));

  // Each bar button still answers.
  for (const auto& [btn, module] : {std::pair{hud()->bagBtn, ModuleName::BAG}, {hud()->equipBtn, ModuleName::EQUIP},
                                    {hud()->homeBtn, ModuleName::HOME}}) {
    pumpFor(400);
    tapCentre(btn);
    EXPECT_TRUE(becomesCurrent(module)) << module << ", current " << current();
  }

  // The role page, then the formation page as its team button asks for it.
  pumpFor(400);
  tapCentre(hud()->heroBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HERO)) << current();
  pumpFor(1500);
  step(ModuleName::HERO, "hud_role_page.png", {"top_bg"});
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                                 Value::object({{"page", ModuleName::TEAM}, {"id", 1}}));
  ASSERT_TRUE(pumpUntil([] { return shown(ModuleName::TEAM); }));
  pumpFor(1500);
  step(ModuleName::HERO, "hud_formation.png", {"posLeft", "posRight"}, {&modules::team::Team::assetManager()});

  // The adventure area: the node path map, then a floor.
  pumpFor(400);
  tapAt(320, 880);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  ASSERT_TRUE(pumpUntil([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));
  pumpFor(1500);
  step(ModuleName::FUBEN, "hud_node_map.png", {}, {&Fuben::assetManager()});

  (*standin_)->queueReply("04032", fb::floor(1003, 101, fb::FloorCells().at(12, 1).at(7, 0, 1, "50").list()));
  auto map = dungeon()->ui()->npcMap();
  ASSERT_TRUE(map);
  auto item = map->list()->slots()[1];
  tapCentre(item->touchArea());
  pumpFor(400);
  if (auto popup = item->modeSelect(); popup && popup->isOpen()) {
    tapCentre(popup->simpleBtn);
    pumpFor(400);
    tapCentre(popup->enterBtn);
  }
  ASSERT_TRUE(pumpUntil([&] { return dungeon()->ui()->enter() == "grid"; }));
  pumpFor(1500);
  step(ModuleName::FUBEN, "hud_floor.png", {"gridBg"}, {&Fuben::assetManager(), &modules::fight::Fight::assetManager()});
}
