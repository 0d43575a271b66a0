// The showcase's route table, checked through the modules it opens and the lessons it starts.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "modules/common/kit1/Kit1Fixture.h"
#include "../guide/TourProbe.h"
#include "core/Layer3DManager.h"
#include "modules/guide/GuideSteps.h"
#include "modules/home/FeatureHooks.h"
#include "modules/home/ShowcaseRouter.h"
#include "support/data/BusRecorder.h"
#include "support/guide/LiveSteps.h"
#include "support/home/StubModules.h"

using modules::home::FeatureHooks;
using modules::home::ShowcaseRouter;
using platform::Value;
using testsupport::StubModules;

namespace {

// Fixture for the route tests: stub modules stand in for the real screens and record each opening
// with its arguments, so a route is judged by what it opened and which lessons it left live.
class ShowcaseRouterTest : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    // The waits, modules, stub records, tours and hooks are reached through static calls and
    // outlive a test object, so they are cleared here as well as in TearDown. A wait left over
    // from another test could otherwise fire on an event sent here.
    core::RouteWait::cancel();
    core::ModuleManager::reset();
    StubModules::reset();
    testsupport::endTours();
    FeatureHooks::reset();
    StubModules::registerNames({"home.Home", "hero.Hero", "equip.Equip", "buddhist.Buddhist", "side.Side",
                                "heroTemple.HeroTemple", "fuben.Fuben", "mental.Mental", "biwuchang.BiWuChang"});
    core::Global::setGuide("0,0,0,0,0,0,0,0");
    // Faction 0 means no camp. The scene 12 row of CommonTapTable depends on it; tests of the camp
    // route set faction 1 themselves.
    data::DataManager::setData("role_data", Value::object({{"faction", 0}}));
    // Hero 501 is the main hero, and its id is what the equip and mental routes are expected to
    // pass on.
    data::DataManager::setData(
        "hero_data",
        Value::object({{"data", Value::object({{"hero", Value::array({Value::object(
                                                           {{"id", 501}, {"hero_id", 3}, {"is_main", 1}})})}})}}));
    // Item 70 (equ_type 1) stands after item 71 (equ_type 3), yet the equip route is expected to
    // choose 70. A route that simply took the first row of the bag would fail.
    data::DataManager::setData(
        "bag_data", Value::array({Value::object({{"id", 71}, {"type", 2}, {"hero_id", 501}, {"equ_type", 3}}),
                                  Value::object({{"id", 70}, {"type", 2}, {"hero_id", 501}, {"equ_type", 1}})}));
    // The player stands at home.
    core::ModuleManager::switchModule("home.Home");
    // Forgets the opening of home just above, so that openedNames() starts empty. The stub modules
    // stay registered and can still be opened.
    StubModules::reset();
    router.attach();
  }
  // The router detaches before the base teardown because detaching also closes a showcase that is
  // still up, and that showcase sits on the fixture's alert layer.
  void TearDown() override {
    testsupport::endTours();
    testsupport::resetLiveSteps();
    FeatureHooks::reset();
    router.detach();
    core::RouteWait::cancel();
    core::ModuleManager::reset();
    Kit1Test::TearDown();
  }
  // Sends the message that brings up a showcase. The scene is a Value so that a test can pass a
  // number or text such as "11". An undefined type leaves the key out of the message, which is a
  // different input from type 0.
  static void push(Value scene, Value type = Value(), const char* text = "开启") {
    Value data = Value::object({{"new_scene", scene}, {"text", text}});
    if (!type.isUndefined()) data.set("type", type);
    core::MessageManager::dispatch("scene_fun_open", Value::object({{"data", data}}));
  }

  // The lessons recorded and the tours live.
  static std::vector<std::string> started() {
    std::vector<std::string> out;
    for (const auto& name : testsupport::liveTours()) out.push_back(name);
    return out;
  }

  // A new router for each test, since the framework builds a new fixture object each time. It
  // reacts to push() only between attach() and detach().
  ShowcaseRouter router;
};

}  // namespace

// A request that arrives while a showcase is up is neither queued nor swapped in: the object on
// screen stays the same and the pending scene stays 3, not 4.
TEST_F(ShowcaseRouterTest, SecondRequestWhileUpIsDropped) {
  push(Value(3));
  auto first = router.current();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "GlobalShow");
  EXPECT_EQ(first->parent(), layers.alertLayer().get());
  push(Value(4));
  EXPECT_EQ(router.current(), first);
  EXPECT_EQ(router.pendingScene(), 3);
}

// The tap goes through the stage at an arbitrary point, where most other tests call router.tap()
// directly, so this one also covers the touch wiring of the showcase.
TEST_F(ShowcaseRouterTest, TapAnywhereClosesAndRoutes) {
  push(Value(3));
  tap(100, 100);
  EXPECT_FALSE(router.current());
  EXPECT_EQ(layers.alertLayer()->numChildren() > 0 ? layers.alertLayer()->getChildByName("GlobalShow") : nullptr,
            nullptr);
  EXPECT_EQ(started(), std::vector<std::string>{"gudie20"});
}

// Each row holds a scene, the lessons expected to be live after the tap and the modules expected
// to open. No row sends a type.
TEST_F(ShowcaseRouterTest, CommonTapTable) {
  struct Case {
    int scene;
    std::vector<std::string> lessons;
    std::vector<std::string> opened;
  } cases[] = {
      {3, {"gudie20"}, {}},  // home is current: switching there does nothing
      {2, {"gudie21"}, {}},
      {4, {"gudie22"}, {}},
      {5, {"Guide10"}, {}},
      {6, {"gudie23"}, {}},
      {7, {"gudie24"}, {}},
      {8, {"gudie25"}, {}},
      {14, {"gudie26"}, {}},
      {16, {"Guide16"}, {"heroTemple.HeroTemple"}},
      {17, {}, {"heroTemple.HeroTemple"}},
      {18, {"gudie28"}, {"fuben.Fuben"}},
      {21, {"Guide30"}, {}},
      {9, {}, {}},  // the meridian lesson starts when the showcase shows
      {12, {}, {}},  // no camp: the common tap
      {95, {}, {}},
  };
  for (const auto& c : cases) {
    // Each row must start from home with empty records. Scene 16 leaves the hero temple current,
    // and without the switch back scene 17 would ask for a module that is already up and record no
    // opening.
    core::ModuleManager::switchModule("home.Home");
    StubModules::reset();
    testsupport::endTours();
    push(Value(c.scene));
    router.tap();
    EXPECT_EQ(started(), c.lessons) << c.scene;
    EXPECT_EQ(StubModules::openedNames(), c.opened) << c.scene;
    EXPECT_FALSE(router.current());
  }
  // Read once after the last row, so it checks what the table as a whole leaves behind and does
  // not tie the value to one scene.
  EXPECT_EQ(data::DataManager::getData("VisitPos")["index"].toInt(), 1);
}

// The counterpart of the scene 3 row above: the lesson is the same, but from another module the
// route has to open home as well.
TEST_F(ShowcaseRouterTest, AwayFromHomeTourSwitchesHome) {
  core::ModuleManager::switchModule("biwuchang.BiWuChang");
  StubModules::reset();
  push(Value(3));
  router.tap();
  EXPECT_EQ(started(), std::vector<std::string>{"gudie20"});
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{"home.Home"});
}

TEST_F(ShowcaseRouterTest, EquipRouteOpensTheFirstWornItem) {
  push(Value(13), Value(0));
  router.tap();
  // This must be an ASSERT, because the next line reads the first recorded opening and would run
  // past the end of an empty list.
  ASSERT_EQ(StubModules::openedNames(), std::vector<std::string>{"equip.Equip"});
  const Value args = StubModules::opened[0].second;
  EXPECT_EQ(args["page"].toInt(), 0);
  EXPECT_EQ(args["heroId"].toInt(), 501);
  EXPECT_EQ(args["itemId"].toInt(), 70);
  // The tap has also started the strengthening lesson, placed on the navigation layer and standing
  // at its first step.
  ASSERT_TRUE(modules::guide::Guide06::mySp);
  EXPECT_EQ(modules::guide::Guide06::mySp->parent(), core::Layer3DManager::getInstance().NavLayer.get());
  EXPECT_EQ(modules::guide::Guide06::step, 1);
}

// A missing type counts as 0 here, so the first two cases start the lesson and types 1 and 2 do
// not. The lesson is checked before the tap, because it belongs to showing the showcase and not to
// closing it.
TEST_F(ShowcaseRouterTest, OnlyTheMeridianShowcaseOfTypeZeroStartsTheMeridianLessonWhenShown) {
  const std::pair<Value, bool> cases[] = {{Value(), true}, {Value(0), true}, {Value(1), false}, {Value(2), false}};
  for (const auto& [type, starts] : cases) {
    SCOPED_TRACE(type.toText());
    // mySp is static. Without this reset the lesson started by the type 0 case would still be set
    // when type 1 is checked, and that case would fail.
    testsupport::resetLiveSteps();
    push(Value(9), type);
    EXPECT_EQ(static_cast<bool>(modules::guide::Guide05::mySp), starts);
    if (starts) {
      EXPECT_EQ(modules::guide::Guide05::mySp->parent(), core::Layer3DManager::getInstance().NavLayer.get());
      EXPECT_EQ(modules::guide::Guide05::step, 1);
    }
    // Closes the showcase; otherwise the push of the next round would be dropped as a second
    // request.
    router.tap();
  }
  // Another showcase starts none.
  testsupport::resetLiveSteps();
  push(Value(13), Value(0));
  EXPECT_FALSE(modules::guide::Guide05::mySp);
  EXPECT_FALSE(modules::guide::Guide06::mySp) << "the strengthening lesson waits for the tap";
}

// The role page is ready from the start, so the page change goes out during the tap itself and no
// wait is left behind.
TEST_F(ShowcaseRouterTest, HeroCardRoutesToTheFormationPage) {
  testsupport::BusRecorder bus({"child_mod_change_page"});
  FeatureHooks::roleViewReady = [] { return true; };
  push(Value(13), Value(1));
  EXPECT_EQ(router.current()->_type, 1);
  router.tap();
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{"hero.Hero"});
  ASSERT_EQ(bus.count("child_mod_change_page"), 1);
  EXPECT_EQ(bus.events[0].second["page"].asString(), "team.Team");
  EXPECT_FALSE(core::RouteWait::pending());
  EXPECT_TRUE(started().empty());
}

TEST_F(ShowcaseRouterTest, HeroWaitEndsWithTheNextSwitch) {
  testsupport::BusRecorder bus({"child_mod_change_page"});
  bool ready = false;
  FeatureHooks::roleViewReady = [&] { return ready; };
  push(Value(40), Value(1));
  router.tap();
  EXPECT_TRUE(core::RouteWait::pending());  // the role page has no screen yet
  core::ModuleManager::switchModule("biwuchang.BiWuChang");
  // The page becomes ready only after the switch. If the wait had survived, the event below would
  // now satisfy it and send a page change, so a count of zero proves that it is gone.
  ready = true;
  core::MessageManager::dispatch("mod_show");
  EXPECT_FALSE(core::RouteWait::pending());
  EXPECT_EQ(bus.count("child_mod_change_page"), 0);
}

// Three routes in a row, each restarted from home with empty records so that the opened names
// belong to one route alone.
TEST_F(ShowcaseRouterTest, MentalBuddhistAndCampRoutes) {
  std::string enterName;
  FeatureHooks::setRoleEnterModName = [&](const std::string& n) { enterName = n; };
  push(Value(10));
  router.tap();
  // The mental page opens in two stages: the tap opens the hero screen, and this event then opens
  // mental.Mental for the main hero. The stubs do not send the event themselves.
  core::MessageManager::dispatch("show_compleate");
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{"hero.Hero", "mental.Mental"}));
  EXPECT_EQ(StubModules::opened[1].second["choseHero"]["id"].toInt(), 501);
  EXPECT_EQ(enterName, "mental.Mental");

  core::ModuleManager::switchModule("home.Home");
  StubModules::reset();
  push(Value("11"));
  router.tap();
  EXPECT_EQ(FeatureHooks::buddhistPage, 1);
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{"buddhist.Buddhist"});

  core::ModuleManager::switchModule("home.Home");
  StubModules::reset();
  // With a camp set, scene 12 leads to the side screen; with faction 0 it would be the common tap.
  data::DataManager::setData("role_data", Value::object({{"faction", 1}}));
  int learn = 0;
  FeatureHooks::sideGotoLearn = [&] { ++learn; };
  push(Value(12), Value(0));
  router.tap();
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{"side.Side"});
  EXPECT_EQ(learn, 1);
  // The practice tab was already asked for once by the end of the tap. Another event must not ask
  // again, so the count stays at 1.
  core::MessageManager::dispatch("mod_show");
  EXPECT_EQ(learn, 1);
}

// Scene 1 writes "1" into guide slot 7 as soon as the showcase is pushed, before any tap, and does
// so for the text "1" too. The tap then finds the slot armed and starts the lesson.
TEST_F(ShowcaseRouterTest, SceneOneArmsTheArenaLessonAsTextToo) {
  push(Value("1"));
  EXPECT_EQ(core::Global::guideSlot(7), "1");
  router.tap();  // at home: the arena lesson starts
  EXPECT_EQ(started(), std::vector<std::string>{"gudie07"});
}

TEST_F(ShowcaseRouterTest, ItemShowcaseOnlyClosesButChecksTheArenaLesson) {
  // The slot is armed by hand, so the result does not depend on whether a type 2 showcase of scene
  // 1 would arm it.
  core::Global::setGuideSlot(7, "1");
  push(Value(1), Value(2));
  router.tap();
  EXPECT_EQ(started(), std::vector<std::string>{"gudie07"});
  EXPECT_TRUE(StubModules::opened.empty());
  EXPECT_FALSE(router.current());
}

// The slot is armed exactly as in the test above, but scene 95 with type 0 must leave it alone, so
// no lesson starts.
TEST_F(ShowcaseRouterTest, AboveNinetyClosesWithoutArenaCheck) {
  core::Global::setGuideSlot(7, "1");
  push(Value(95), Value(0));
  router.tap();
  EXPECT_TRUE(started().empty());
  EXPECT_TRUE(StubModules::opened.empty());
}

TEST_F(ShowcaseRouterTest, DetachClosesWithoutRouting) {
  push(Value(3));
  router.detach();
  EXPECT_FALSE(router.current());
  EXPECT_TRUE(started().empty());
  // After the detach the router no longer hears the message, so a new push brings nothing up.
  push(Value(3));
  EXPECT_FALSE(router.current());
}

// A route's wait belongs to the screen its own switch opened: any later switch ends it, even one
// that comes back to the same module name.
TEST_F(ShowcaseRouterTest, HeroWaitDoesNotSurviveAwayAndBack) {
  testsupport::BusRecorder bus({"child_mod_change_page"});
  bool ready = false;
  FeatureHooks::roleViewReady = [&] { return ready; };
  push(Value(40), Value(1));
  router.tap();
  ASSERT_TRUE(core::RouteWait::pending());
  core::ModuleManager::switchModule("home.Home");
  // The wait is gone at the switch itself, before any event is sent. Coming back to the hero
  // screen with the role page ready therefore finds nothing to fire.
  EXPECT_FALSE(core::RouteWait::pending());
  ready = true;
  core::ModuleManager::switchModule("hero.Hero");
  core::MessageManager::dispatch("mod_show");
  EXPECT_EQ(bus.count("child_mod_change_page"), 0);
}

TEST_F(ShowcaseRouterTest, MentalWaitEndsAtTheNextSwitchWithoutItsOwnEvent) {
  push(Value(10));
  router.tap();
  ASSERT_TRUE(core::RouteWait::pending());  // no "show_compleate" yet
  core::ModuleManager::switchModule("biwuchang.BiWuChang");
  EXPECT_FALSE(core::RouteWait::pending());
  core::MessageManager::dispatch("show_compleate");
  // The late event would have opened mental.Mental had the wait survived; only the two switches
  // are on record.
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{"hero.Hero", "biwuchang.BiWuChang"}));
}

TEST_F(ShowcaseRouterTest, RouteToAMissingModuleLeavesNoWait) {
  // Drops the modules registered in SetUp, so that side.Side is unknown when the route asks for
  // it. The showcase must still close.
  core::ModuleManager::reset();
  StubModules::registerNames({"home.Home"});
  core::ModuleManager::switchModule("home.Home");
  data::DataManager::setData("role_data", Value::object({{"faction", 1}}));
  int learn = 0;
  FeatureHooks::sideGotoLearn = [&] { ++learn; };
  push(Value(12), Value(0));
  router.tap();
  EXPECT_FALSE(router.current());
  EXPECT_FALSE(core::RouteWait::pending());
  // The sect screen opened later by other means is not steered to its practice tab.
  StubModules::registerNames({"side.Side"});
  core::ModuleManager::switchModule("side.Side");
  EXPECT_EQ(learn, 0);
}

TEST_F(ShowcaseRouterTest, HeroWaitKeepsListeningUntilTheRolePageHasItsScreen) {
  testsupport::BusRecorder bus({"child_mod_change_page"});
  bool ready = false;
  FeatureHooks::roleViewReady = [&] { return ready; };
  // Scene 97 with type 1 takes the hero route, unlike scene 95 with type 0, which only closes:
  // here the type decides and not the number above ninety.
  push(Value(97), Value(1));
  router.tap();
  core::MessageManager::dispatch("mod_show");  // 97 waits for the role page, not for any screen
  core::MessageManager::dispatch("show_compleate");
  EXPECT_TRUE(core::RouteWait::pending());
  // Events that come too early leave the wait in place. The first one after the page is ready
  // sends the change and ends the wait, so the last event below adds nothing.
  ready = true;
  core::MessageManager::dispatch("show_compleate");
  EXPECT_EQ(bus.count("child_mod_change_page"), 1);
  EXPECT_FALSE(core::RouteWait::pending());
  core::MessageManager::dispatch("show_compleate");
  EXPECT_EQ(bus.count("child_mod_change_page"), 1);
}

TEST_F(ShowcaseRouterTest, ShowcaseClearedWithTheAlertLayerDoesNotBlockTheNext) {
  push(Value(3));
  auto first = router.current();
  ASSERT_TRUE(first);
  // Empties the layer without going through the router, which has to notice that its showcase is
  // no longer up. Otherwise the next push would be dropped as a second request.
  layers.removeAlertAllChild();
  push(Value(4));
  ASSERT_TRUE(router.current());
  EXPECT_NE(router.current(), first);
  EXPECT_EQ(router.current()->parent(), layers.alertLayer().get());
  EXPECT_EQ(router.pendingScene(), 4);
  router.tap();
  EXPECT_EQ(started(), std::vector<std::string>{"gudie22"});
}

// Tapped on the hero screen itself: no switch happens, so nothing waits for a later page change.
TEST_F(ShowcaseRouterTest, HeroShowcaseOnTheHeroScreenLeavesNoWait) {
  testsupport::BusRecorder bus({"child_mod_change_page"});
  // Ready from the start, so a wait set by mistake would fire on the event below and show up in
  // the count.
  FeatureHooks::roleViewReady = [] { return true; };
  core::ModuleManager::switchModule("hero.Hero");
  StubModules::reset();
  push(Value(13), Value(1));
  router.tap();
  EXPECT_FALSE(router.current());
  EXPECT_FALSE(core::RouteWait::pending());
  core::MessageManager::dispatch("mod_show");  // a child page of the hero screen shows
  EXPECT_EQ(bus.count("child_mod_change_page"), 0);
  EXPECT_TRUE(StubModules::opened.empty());
}

// The HUD's view goes without touching the wait: the switch that follows ends it.
TEST_F(ShowcaseRouterTest, DetachLeavesTheWaitToTheNextSwitch) {
  // Scene 10 is used because its wait stays open until "show_compleate" arrives, so it is still
  // pending when the router detaches.
  push(Value(10));
  router.tap();
  router.detach();
  EXPECT_TRUE(core::RouteWait::pending());
  core::ModuleManager::switchModule("biwuchang.BiWuChang");
  EXPECT_FALSE(core::RouteWait::pending());
}
