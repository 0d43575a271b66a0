/*
 * Takes the tower module through its life: entry, switching between its screens, leaving for other
 * modules, and refused, silent or malformed replies. Entry asks for 04090 and opens the ready
 * screen; its button asks for 04093, and that reply leads to the map or to a flip. A 04104 push
 * announces a reset, which must give one dialog and only while the tower is showing. A second
 * group covers the activity strip on the ready screen, its tabs and what is drawn over its
 * figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/activity/menu/ActivityMenuItem.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/FanPaiUI.h"
#include "modules/activity/shilianta/view/RankPage.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/common/Alert.h"
#include "support/tower/TowerFixture.h"

namespace {

using modules::activity::shilianta::ShiLianTa;
using modules::activity::shilianta::ShiLianTaModel;
using platform::Value;

class TowerModuleTest : public testsupport::TowerTest {
 protected:
  // Counts instead of looking up by name, so that a doubled dialog shows.
  int alertsNamed(const std::string& name) {
    int n = 0;
    auto layer = layers.alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i) n += layer->getChildAt(i)->name() == name ? 1 : 0;
    return n;
  }
  // Gives an empty name while no module is current, so it can be polled during a switch.
  std::string current() {
    auto c = core::ModuleManager::getCurrentModule();
    return c ? c->Name() : "";
  }
};

// A stand-in for the battle module's on-screen flag.
class ShownFight : public core::Module {
 public:
  ShownFight() : core::Module(core::ModuleName::FIGHT) {}
};

TEST_F(TowerModuleTest, EntryShowsTheReadyScreenOnceWithTheMenuAtlasShared) {
  ASSERT_TRUE(enterReady());
  EXPECT_EQ(requestsOf("04090"), 1);
  EXPECT_EQ(modShows, 1);
  EXPECT_EQ(module()->screenKey(), "ready");
  // The menu atlas sits in the global store alone, which lets it outlive the tower when another
  // activity follows.
  EXPECT_TRUE(core::Global::assetManager().getTextureAtlas(ShiLianTa::MENU_ATLAS));
  EXPECT_FALSE(ShiLianTa::assetManager().getTextureAtlas("menu")) << "handed over, not kept twice";
  EXPECT_TRUE(core::Global::assetManager().getTexture("AC_box2"));
  EXPECT_EQ(module()->view()->ready()->lastTopText->text(), "上次排名:未上榜");
  EXPECT_EQ(module()->view()->ready()->passText->text(), "当前关卡:第3关");
  // Further frames must not show the module a second time.
  settle(10);
  EXPECT_EQ(modShows, 1);
}

TEST_F(TowerModuleTest, LeavingForHomeDisposesTheMenuAtlasAndClearsTheRun) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinMap());
  auto& m = ShiLianTaModel::getInstance();
  // The bonus has to survive leaving, while the sweep flag and the floors are dropped.
  m.guwuHp = 6;
  m.isSaodang = true;
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  ASSERT_TRUE(until([&] { return !core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false); }));
  EXPECT_FALSE(core::Global::assetManager().getTextureAtlas(ShiLianTa::MENU_ATLAS));
  EXPECT_EQ(m.size(), 0);
  EXPECT_FALSE(m.isSaodang);
  EXPECT_FALSE(m.dataInit1);
  EXPECT_EQ(m.guwuHp, 6);
  EXPECT_EQ(modules::activity::menu::ActivityMenu::_initBtnName, "shilianta");
}

TEST_F(TowerModuleTest, RefusedEntryTostsAndGoesHome) {
  (*server)->queueRefusal("04090", "活动未开启");
  enter();
  ASSERT_TRUE(until([&] { return current() == core::ModuleName::HOME; }));
  settle(5);
  const auto t = toasts();
  EXPECT_NE(std::find(t.begin(), t.end(), "活动未开启"), t.end());
}

TEST_F(TowerModuleTest, JoinBuildsTheMapOrTheFlipOverTheKeptReadyScreen) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinMap());
  EXPECT_FALSE(module()->view()->ready());
  EXPECT_FALSE(loadingBarUp());
  // The start entry is counted too, so twelve floors come from the reply.
  EXPECT_EQ(ShiLianTaModel::getInstance().size(), 13);

  // Back to the ready screen, then a join with a flip due.
  pressGap();
  tapOn(module()->view()->map()->backBtn);
  ASSERT_TRUE(until([&] { return module()->view()->ready() != nullptr; }));
  Value join = fixture("04093");
  // A lottery of 1 is what turns the join towards the flip.
  join["showLottery"].set("lottery", 1);
  queue("04093", join);
  pressGap();
  tapOn(module()->view()->ready()->enterBtn);
  ASSERT_TRUE(until([&] { return module()->view()->fanpai() != nullptr; }));
  EXPECT_TRUE(module()->view()->ready()) << "the flip keeps the ready screen beneath";
  EXPECT_FALSE(module()->view()->map());
  EXPECT_EQ(module()->screenKey(), "fanpai");
}

TEST_F(TowerModuleTest, RankingPageTakesTheReadyScreenOffAndPutsItBack) {
  ASSERT_TRUE(enterReady());
  auto view = module()->view();
  // The pointers are held to prove that the same objects come back, not new ones.
  auto ready = view->ready();
  tapOn(ready->topBtn);
  auto rank = view->rank();
  ASSERT_TRUE(rank);
  EXPECT_EQ(rank->parent(), view.get());
  EXPECT_EQ(view->getChildIndex(rank.get()), view->numChildren() - 1) << "the page goes on top";
  EXPECT_FALSE(ready->parent()) << "the ready screen is off the display";
  EXPECT_EQ(view->ready(), ready) << "and kept, not destroyed";
  EXPECT_TRUE(ready->activityMenu->parent());

  view->closeRankPage();
  EXPECT_FALSE(rank->parent());
  EXPECT_EQ(ready->parent(), view.get());
  EXPECT_EQ(view->rank(), rank) << "the page stays for the next opening";
  EXPECT_EQ(ready->lastTopText->text(), "上次排名:未上榜");

  // Opened again: the same page.
  pressGap();
  tapOn(ready->topBtn);
  EXPECT_EQ(view->rank(), rank);
  EXPECT_EQ(rank->parent(), view.get());
  EXPECT_FALSE(ready->parent());
  view->closeRankPage();

  // The join drops the ready screen and the closed page stays off; closing again adds nothing.
  ASSERT_TRUE(joinMap());
  EXPECT_FALSE(rank->parent());
  // With the ready screen gone there is nothing to put back, so the count of children must not
  // change.
  const int children = view->numChildren();
  view->closeRankPage();
  EXPECT_EQ(view->numChildren(), children);
  EXPECT_TRUE(view->map()->parent());
}

TEST_F(TowerModuleTest, LeavingWithTheRankingPageOpenDisposesIt) {
  ASSERT_TRUE(enterReady());
  tapOn(module()->view()->ready()->topBtn);
  // A weak pointer, since a shared one would itself keep the page alive and the last check could
  // not hold.
  std::weak_ptr<modules::activity::shilianta::RankPage> rank = module()->view()->rank();
  ASSERT_FALSE(rank.expired());
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  ASSERT_TRUE(until([&] { return !core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false); }));
  settle(5);
  EXPECT_TRUE(rank.expired());
}

TEST_F(TowerModuleTest, SilentJoinLeavesTheReadyScreenAfterTheBarTimesOut) {
  ASSERT_TRUE(enterReady());
  (*server)->queueSilence("04093");
  tapOn(module()->view()->ready()->enterBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04093") == 1; }));
  EXPECT_TRUE(loadingBarUp());
  // Long enough for the loading bar to give up on its own; no reply ever comes.
  seconds(6);
  EXPECT_FALSE(loadingBarUp());
  EXPECT_TRUE(module()->view()->ready());
}

TEST_F(TowerModuleTest, ResetOnTheMapAlertsOnceAndOkGoesHome) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinMap());
  push("04104", Value::object());
  // The repeated push must not stack a second dialog.
  push("04104", Value::object());
  frames(10);
  EXPECT_EQ(alertsNamed(ShiLianTa::RESET_ALERT), 1);
  auto layer = layers.alertLayer();
  auto alert = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildByName(ShiLianTa::RESET_ALERT));
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->label->text(), "试炼塔已重置，请重新进入");
  tapOn(alert->okBtn);
  ASSERT_TRUE(until([&] { return current() == core::ModuleName::HOME; }));
}

TEST_F(TowerModuleTest, ResetDuringATowerBattleWaitsForTheTowerToShowAgain) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinMap());
  // A factory is registered first, so that the lookup below can make the battle module.
  core::ModuleManager::registerModuleFactory(core::ModuleName::FIGHT, [] { return core::Module::create<ShownFight>(); });
  auto fight = core::ModuleManager::getModule(core::ModuleName::FIGHT);
  fight->show();
  // A hidden tower and a shown battle together are the state in which a reset is kept for later.
  module()->hide();
  push("04104", Value::object());
  push("04104", Value::object());
  frames(5);
  EXPECT_EQ(alertsNamed(ShiLianTa::RESET_ALERT), 0);
  EXPECT_TRUE(module()->resetKept());
  // The battle goes first, then the tower returns and raises the kept reset once, although two
  // pushes came.
  fight->hide();
  module()->show();
  frames(5);
  EXPECT_EQ(alertsNamed(ShiLianTa::RESET_ALERT), 1);
  EXPECT_EQ(module()->screenKey(), "map");
  EXPECT_TRUE(module()->view()->map());
}

TEST_F(TowerModuleTest, RefusedJoinAndWrongStatePushCrashNothing) {
  ASSERT_TRUE(enterReady());
  (*server)->queueRefusal("04093", "no");
  tapOn(module()->view()->ready()->enterBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04093") == 1; }));
  settle(10);
  // Text in place of an object, then an object in place of the floor list: neither may change the
  // screen.
  push("04103", Value::object({{"data", "x"}}));
  push("04093", Value::object({{"data", Value::object()}}));
  seconds(6);
  EXPECT_FALSE(loadingBarUp());
  EXPECT_TRUE(module()->view()->ready());
}

}  // namespace

namespace {

using modules::activity::menu::ActivityMenu;

class TowerMenuTest : public testsupport::TowerTest {
 protected:
  std::string current() {
    auto c = core::ModuleManager::getCurrentModule();
    return c ? c->Name() : "";
  }
  // The strip belongs to the ready screen, so these helpers work only while that screen is up.
  std::shared_ptr<ActivityMenu> strip() { return module()->view()->ready()->activityMenu; }
  std::shared_ptr<modules::activity::menu::ActivityMenuItem> tab(int i) {
    return std::dynamic_pointer_cast<modules::activity::menu::ActivityMenuItem>(strip()->list->rendererAt(i));
  }
  // Called before entering, so the role already has these open features when the strip is built.
  void withOpenScene(const std::string& scenes) {
    Value role = fixtureRole();
    role.set("open_scene", scenes);
    data::DataManager::setData("role_data", role);
  }
};

TEST_F(TowerMenuTest, EnteringHighlightsTheTowerTab) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(tab(0) && tab(1));
  EXPECT_TRUE(tab(0)->selectImg->visible());
  EXPECT_FALSE(tab(1)->selectImg->visible());
  EXPECT_EQ(strip()->list->selectedIndex(), -1) << "init sets no selection";
}

TEST_F(TowerMenuTest, BossTabWithoutTheFeatureToastsOnceAndRestores) {
  // The list leaves out the boss activity's feature, so tapping its tab must undo the selection.
  withOpenScene("14,20");
  ASSERT_TRUE(enterReady());
  tapOn(tab(1));
  settle(5);
  const auto t = toasts();
  EXPECT_EQ(std::count(t.begin(), t.end(), "功能未开启"), 1);
  EXPECT_EQ(current(), core::ModuleName::SHILIANTA);
  EXPECT_EQ(strip()->list->selectedIndex(), 0);
  EXPECT_EQ(ActivityMenu::_initBtnName, "shilianta");
}

TEST_F(TowerMenuTest, BossTabSwitchesAndKeepsTheMenuAtlas) {
  ASSERT_TRUE(enterReady());
  tapOn(tab(1));
  // The choice is recorded on the tap itself, before the switch is through.
  EXPECT_EQ(ActivityMenu::_initBtnName, "guangmingding");
  ASSERT_TRUE(until([&] { return !core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false); }));
  EXPECT_EQ(current(), core::ModuleName::GMD);
  // Going to another activity keeps the atlas, unlike going home, which disposes it.
  EXPECT_TRUE(core::Global::assetManager().getTextureAtlas(ShiLianTa::MENU_ATLAS));
  EXPECT_EQ(ActivityMenu::_initBtnName, "guangmingding") << "a switch between activities keeps the choice";
}

// The strip's frames stand at y 75 and 80, across the bar's figures (y 62 to 87): the screen check
// sees no cover there (a frame's edge is a line), but on the picture the figures look cut.
TEST_F(TowerMenuTest, NothingOfTheStripIsDrawnOverTheResourceBarsFigures) {
  ASSERT_TRUE(enterReady());
  const auto bar = strip()->topPro;
  ASSERT_TRUE(bar);
  // Leaves in the order they are drawn, each with its stage bounds.
  std::vector<std::pair<platform::DisplayObject*, platform::Rectangle>> drawn;
  // Collects visible leaves in drawing order. A hidden or fully transparent container drops its
  // whole branch, and containers themselves are not recorded, so their bounds cannot count as a
  // cover.
  std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0) return;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o)) {
      for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i));
      return;
    }
    drawn.emplace_back(&o, o.getBounds(nullptr));
  };
  walk(*strip());
  // Climbs the parents, so the bar's own parts are told apart at any depth and left out.
  const auto inBar = [&](platform::DisplayObject* o) {
    for (auto* p = o; p; p = p->parent()) if (p == bar.get()) return true;
    return false;
  };
  for (const auto& figure : {bar->nameText, bar->levelText, bar->vouchersText, bar->ybText, bar->moneyText}) {
    SCOPED_TRACE(figure->text());
    // The stage area of the written text rather than of the whole field, which may be larger.
    const auto seen = figure->getTransformationMatrix(nullptr).transformRect(figure->textBounds());
    const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == figure.get(); });
    // The figure must be found, since the loop starts one past it: only what is drawn later can
    // cover it.
    ASSERT_NE(at, drawn.end());
    for (auto it = at + 1; it != drawn.end(); ++it) {
      if (inBar(it->first)) continue;
      EXPECT_TRUE(it->second.intersection(seen).isEmpty()) << it->first->name() << " is drawn over the figure";
    }
  }
}

TEST_F(TowerMenuTest, TappingTheHighlightedTabChangesNothing) {
  ASSERT_TRUE(enterReady());
  tapOn(tab(0));
  settle(5);
  EXPECT_EQ(current(), core::ModuleName::SHILIANTA);
  // Still one, so the module was not shown again.
  EXPECT_EQ(modShows, 1);
  EXPECT_TRUE(module()->view()->ready());
}

}  // namespace
