#pragma once
// Local play's world scenario by taps only, on the generated pack, as a new player meets it: a
// quick registration and the role made, the tutorial's opening into the dungeon's first floor, the
// guard's battle and back, the floor left, the go-to prompt into the stage adventure's first
// battle, home, an arena battle, an item used in the bag, a purchase in the shop, home again.
// Nothing is queued by the road: every reply comes from the scenario's fixtures. The tests that
// walk it say what they look at on each screen.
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

namespace testsupport {

template <class M>
std::shared_ptr<M> module(const std::string& name) {
  return std::dynamic_pointer_cast<M>(core::ModuleManager::getModule(name, false));
}

class WorldRoad : public ClientOnThePackTest {
 protected:
  WorldRoad() : ClientOnThePackTest("world") {}
  // Each screen of the road as it stands, with what the road expects on it.
  virtual void onScreen(const ScreenStep& step) = 0;
  // The road by taps; a step that is not reached fails the test fatally.
  void walkTheRoad();

  void SetUp() override {
    modules::mall::MallUI::PAGE = 0;
    ClientOnThePackTest::SetUp();
  }
  void beforeStart() override { modules::fuben::FubenModel::getInstance().dispose(); }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::fight::Fight::fightCtrl.reset();
    modules::fuben::FubenModel::getInstance().dispose();
  }

  int heard(const std::string& id) const { return static_cast<int>((*standin_)->log().requests(id).size()); }
  static platform::Point centre(const platform::DisplayObject& o) {
    const auto r = stageBounds(o);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void tapHole(double x, double y) {
    stage().touches().tap(x, y);
    pumpFor(400);
  }
  // The screen as it stands, with the textures and texts the road expects on it.
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures = {},
            std::vector<std::string> texts = {}, std::vector<platform::DisplayObjectPtr> uses = {}) {
    ScreenStep s;
    s.module = module;
    s.uses = std::move(uses);
    s.png = "world_" + png;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&core::Global::assetManager(), &modules::fuben::Fuben::assetManager(), &modules::fight::Fight::assetManager(),
                  &modules::home::Home::assetManager(), &modules::chuangdang::Chuangdang::assetManager(),
                  &modules::biwuchang::BiWuChang::assetManager(), &modules::bag::Bag::assetManager(),
                  &modules::mall::Mall::assetManager()};
    onScreen(s);
  }
  // A battle shows over the screen that started it, which stays current but hidden, or in place
  // of it.
  void battleStep(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts) {
    if (current() == core::ModuleName::FIGHT) return step(core::ModuleName::FIGHT, png, std::move(textures), std::move(texts));
    ScreenStep s;
    s.module = current();
    s.hidden = {current()};
    s.shown = {core::ModuleName::FIGHT};
    s.png = "world_" + png;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&core::Global::assetManager(), &modules::fight::Fight::assetManager()};
    onScreen(s);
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
  static std::shared_ptr<modules::fuben::Fuben> dungeon() { return module<modules::fuben::Fuben>(core::ModuleName::FUBEN); }
  static std::shared_ptr<modules::fight::Fight> fight() { return module<modules::fight::Fight>(core::ModuleName::FIGHT); }
  static std::shared_ptr<modules::fuben::GridItem> cell(int p) { return dungeon()->ui()->grid()->grid()->cellAt(p); }
  static bool plotShown() { return core::Layer3DManager::getInstance().hasAlertName("plotTalkView"); }

  // A battle by taps once it has come: plots tapped through, the move bar's start, the result
  // panel's close; back where it began.
  void battleByTaps(const std::string& backIn, const std::string& png, bool moveBar = true) {
    using modules::fight::FightControl;
    ASSERT_TRUE(reach([&] {
      if (plotShown()) tapHole(320, 500);
      auto f = fight();
      return f && f->isShow() && modules::fight::Fight::fightCtrl &&
             (moveBar ? modules::fight::Fight::fightCtrl->currState() == FightControl::STATUS_SELECT_SKILLING
                      : modules::fight::Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME);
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

}  // namespace testsupport
