// The hero page frame and the hosts of the hero screens on the module manager: page swaps, the
// placements on the scene layer, the child steps and the battle's preload refresh.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/IFight.h"
#include "modules/hero/Hero.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/home/FeatureHooks.h"
#include "modules/role/Role.h"
#include "modules/swapMind/SwapMind.h"
#include "modules/team/Team.h"
#include "modules/transPower/TransPower.h"
#include "support/home/StubModules.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/hud/HudFixture.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// The battle module as far as the formation page uses it.
class RecordingFight : public core::Module, public modules::fight::IFight {
 public:
  // Registers under the battle's own name, so that code looking up that module reaches this
  // counter. The other calls do nothing.
  RecordingFight() : core::Module(ModuleName::FIGHT) {}
  void startFight(const Value&) override {}
  Value getModuleArgs() const override { return Value(); }
  void preloadUpdateSkillEct() override { ++preloads; }
  void preloadRes() override {}
  void destroy() override {}
  int preloads = 0;
};

// Counts its showings, as the loading bar would be shown.
class CountingBar : public core::Module {
 public:
  CountingBar() : core::Module(ModuleName::LOADINGBAR) {}
  // Does not call the base show, so a showing is only counted and nothing is put on screen.
  void show() override { ++shows; }
  int shows = 0;
};

// Runs the real hero modules without a server, with stubs only for the places a test leaves to or
// comes from, and with the two counters above. Pages are swapped through messages, and the helpers
// look modules up afresh, because a swap destroys one host and makes another.
class HeroPageTest : public testsupport::HudTest {
 protected:
  bool withServer() const override { return false; }
  void SetUp() override {
    testsupport::HudTest::SetUp();
    // The hooks and the stub registry are static and would carry over from the test before, so
    // both are reset ahead of the registrations.
    modules::home::FeatureHooks::reset();
    testsupport::StubModules::reset();
    testsupport::StubModules::registerNames({"top.Top", "home.Home"});
    modules::hero::registerHeroModules();
    fight = core::Module::create<RecordingFight>();
    bar = core::Module::create<CountingBar>();
    auto& am = core::Global::assetManager();
    // The asset manager is shared by the tests, so the close button's texture is added only if an
    // earlier test has not done so. A plain square is enough to be touched.
    if (!am.getTexture("windowCloseBtn")) am.addTexture("windowCloseBtn", testsupport::solidTexture(60, 60, 0x804040));
  }
  void TearDown() override {
    // A route still waiting for its page is static state too; without the cancel it could fire
    // during a later test.
    core::RouteWait::cancel();
    modules::home::FeatureHooks::reset();
    testsupport::HudTest::TearDown();
  }
  // Asks for the swap by message, as no host is called directly. The hero frame must be open to
  // act on it.
  static void changePage(const char* page) {
    core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                                   Value::object({{"page", page}, {"id", 1}}));
  }
  template <class T>
  static std::shared_ptr<T> host(const char* name) {
    // With false the lookup does not create a missing module, so null means that it is not open. A
    // module of another type gives null as well.
    return std::dynamic_pointer_cast<T>(ModuleManager::getModule(name, false));
  }
  std::shared_ptr<modules::hero::HeroUI> frame() {
    auto h = host<modules::hero::Hero>(ModuleName::HERO);
    return h ? h->view() : nullptr;
  }
  // An index past the last child gives null, so a missing page fails the comparison instead of
  // reading out of range. The pointer does not own the child and is meant for comparing only.
  platform::DisplayObject* sceneChild(int i) {
    return i < layers.sceneLayer->numChildren() ? layers.sceneLayer->getChildAt(i).get() : nullptr;
  }
  static std::shared_ptr<core::Module> moduleOf(const char* name) {
    return std::dynamic_pointer_cast<core::Module>(ModuleManager::getModule(name, false));
  }
  std::shared_ptr<RecordingFight> fight;
  std::shared_ptr<CountingBar> bar;
};

// The open-child field of a host's view.
std::string* enterModName(core::IView* v) {
  // The three views are tried one by one, and any other view gives null. The pointer leads into
  // the view itself, so the caller must keep the view alive while using it.
  if (auto* s = dynamic_cast<modules::swapMind::SwapMindUI*>(v)) return &s->_enterModName;
  if (auto* h = dynamic_cast<modules::heroMind::HeroMindUI*>(v)) return &h->_enterModName;
  if (auto* t = dynamic_cast<modules::transPower::TransPowerUI*>(v)) return &t->_enterModName;
  return nullptr;
}

}  // namespace

TEST_F(HeroPageTest, OpensOnTheRolePageAndSwapsPagesBothWays) {
  EXPECT_FALSE(modules::home::FeatureHooks::roleViewReady());
  ModuleManager::switchModule(ModuleName::HERO);
  ASSERT_TRUE(frame());
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HERO);
  EXPECT_EQ(frame()->_enterModName, ModuleName::ROLE);
  auto role = host<modules::role::Role>(ModuleName::ROLE);
  ASSERT_TRUE(role && role->_roleUI);
  // The frame lies at the bottom and the page directly above it; the swaps below must keep that
  // order.
  EXPECT_EQ(sceneChild(0), frame().get());
  EXPECT_EQ(sceneChild(1), role->_roleUI.get());
  EXPECT_TRUE(modules::home::FeatureHooks::roleViewReady());
  EXPECT_EQ(bar->shows, 1) << "only the hero page shows the loading bar";

  changePage(ModuleName::TEAM);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::ROLE, false));
  auto team = host<modules::team::Team>(ModuleName::TEAM);
  ASSERT_TRUE(team && team->view());
  EXPECT_EQ(frame()->_enterModName, ModuleName::TEAM);
  EXPECT_EQ(layers.sceneLayer->getChildAt(layers.sceneLayer->numChildren() - 1).get(), team->view().get());
  // Opening the formation refreshes nothing. The count rises to 1 only when the formation is
  // closed, at the next swap.
  EXPECT_EQ(fight->preloads, 0);

  changePage(ModuleName::ROLE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TEAM, false));
  EXPECT_EQ(fight->preloads, 1);
  role = host<modules::role::Role>(ModuleName::ROLE);
  ASSERT_TRUE(role && role->_roleUI);
  EXPECT_EQ(sceneChild(1), role->_roleUI.get());

  // A swap to the open page makes it anew.
  const auto before = role->_roleUI;
  // The old view is still held in before, so the new one cannot take over its address and the
  // inequality below is reliable.
  changePage(ModuleName::ROLE);
  role = host<modules::role::Role>(ModuleName::ROLE);
  ASSERT_TRUE(role && role->_roleUI);
  EXPECT_NE(role->_roleUI, before);
  EXPECT_EQ(frame()->_enterModName, ModuleName::ROLE);
  // Frame and page make two; a third child would mean that the replaced page had stayed on the
  // layer.
  EXPECT_EQ(layers.sceneLayer->numChildren(), 2);
  EXPECT_EQ(bar->shows, 1);
}

TEST_F(HeroPageTest, LeavingWithTheFormationOpenRefreshesTheBattlePreloadOnce) {
  ModuleManager::switchModule(ModuleName::HERO);
  changePage(ModuleName::TEAM);
  // Held past the switch, so that the frame's field can still be read once its host is gone.
  const auto heroView = frame();
  ModuleManager::switchModule("top.Top");
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO, false));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TEAM, false));
  // The hero host and the formation both close in this switch, yet the refresh must run once, not
  // twice.
  EXPECT_EQ(fight->preloads, 1);
  EXPECT_TRUE(heroView->_enterModName.empty());
  EXPECT_EQ(layers.sceneLayer->numChildren(), 0);
}

TEST_F(HeroPageTest, LeavingWithARoleChildOpenClosesTheChildToo) {
  ModuleManager::switchModule(ModuleName::HERO);
  auto role = host<modules::role::Role>(ModuleName::ROLE);
  // The child is entered directly here, so the field that names the open child is set by hand.
  // Leaving must close the child along with the page.
  role->_roleUI->_enterModName = ModuleName::ACTION_SKILL;
  ModuleManager::enterModule(ModuleName::ACTION_SKILL);
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
  ModuleManager::switchModule("top.Top");
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::ROLE, false));
}

TEST_F(HeroPageTest, TheRolePageClosesItsChildAndStaysTouchable) {
  ModuleManager::switchModule(ModuleName::HERO);
  auto page = host<modules::role::Role>(ModuleName::ROLE)->_roleUI;
  page->_enterModName = ModuleName::ACTION_SKILL;
  // Puts the page in the state it has under an open child; the close message has to undo it.
  page->setTouchable(false);
  ModuleManager::enterModule(ModuleName::ACTION_SKILL);
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
  EXPECT_TRUE(page->_enterModName.empty());
  EXPECT_TRUE(page->touchable());
  page->setTouchable(false);
  // By now no child is open and the message carries a payload, yet the page must become touchable
  // again all the same.
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE, Value::object({{"data", 1}}));
  EXPECT_TRUE(page->touchable());
}

TEST_F(HeroPageTest, ChildStepsOfTheComprehensionSwapAndTransferHosts) {
  struct Case {
    const char* hostName;
    const char* childName;
    const char* event;
    // True for hosts that are hidden under their child and must return when it closes. The
    // transfer host is not hidden in its case, so only its field and touch state are checked.
    bool showsAgain;
  };
  const Case cases[] = {
      {ModuleName::HERO_MIND, ModuleName::SWAP_MIND, events::ModuleMsgEvent::CHILD_MOD_CLOSE, true},
      {ModuleName::SWAP_MIND, ModuleName::HERO_LIST, events::ModuleMsgEvent::HERO_LIST_CLOSE, true},
      {ModuleName::TRANS_POWER, ModuleName::HERO_LIST, events::ModuleMsgEvent::HERO_LIST_CLOSE, false},
  };
  for (const Case& c : cases) {
    // Each host gets its closing event bare and with data, six runs in all, and both forms must
    // end alike.
    for (bool payload : {false, true}) {
      SCOPED_TRACE(std::string(c.hostName) + (payload ? " with a payload" : ""));
      ModuleManager::enterModule(c.hostName);
      auto m = moduleOf(c.hostName);
      ASSERT_TRUE(m);
      // Keeps the view alive for the raw pointers taken from it on the next lines.
      const auto keep = m->screen();
      auto* view = dynamic_cast<platform::DisplayObject*>(keep.get());
      std::string* child = enterModName(keep.get());
      ASSERT_TRUE(view && child);
      *child = c.childName;
      view->setTouchable(false);
      ModuleManager::enterModule(c.childName);
      if (c.showsAgain) m->hide();
      if (payload)
        core::MessageManager::dispatch(c.event, Value::object({{"data", Value::object()}, {"otherData", Value::array({1})}}));
      else
        core::MessageManager::dispatch(c.event);
      EXPECT_FALSE(ModuleManager::getModule(c.childName, false));
      EXPECT_TRUE(child->empty());
      EXPECT_TRUE(view->touchable());
      if (c.showsAgain) {
        EXPECT_TRUE(m->isShow());
        EXPECT_TRUE(view->parent());
      }
      // Clears the host away so that the next run enters a new one. The swap host needs this most,
      // being a child in the first case and a host in the second.
      m->destroy();
    }
  }
  // The transfer view is made touchable even with nothing open.
  ModuleManager::enterModule(ModuleName::TRANS_POWER);
  auto tp = host<modules::transPower::TransPower>(ModuleName::TRANS_POWER);
  tp->view()->setTouchable(false);
  // No child was named or entered this time, so the event alone has to restore touch.
  core::MessageManager::dispatch(events::ModuleMsgEvent::HERO_LIST_CLOSE);
  EXPECT_TRUE(tp->view()->touchable());
}

TEST_F(HeroPageTest, EachHostPutsItsScreenOnTopAndTakesItAwayOnDestroy) {
  // The same arguments go to all nine hosts, whether or not a host makes use of a chosen hero.
  const Value args = Value::object({{"choseHero", Value::object({{"id", 5}})}});
  const char* const hosts[] = {ModuleName::HERO_LIST, ModuleName::OTHER,     ModuleName::ROLE_INFO,
                               ModuleName::INFO_LIST, ModuleName::BODILY,    ModuleName::MENTAL,
                               ModuleName::HERO_MIND, ModuleName::SWAP_MIND, ModuleName::TRANS_POWER};
  for (const char* name : hosts) {
    SCOPED_TRACE(name);
    ModuleManager::enterModule(name, args);
    auto m = moduleOf(name);
    ASSERT_TRUE(m && m->screen());
    const auto keep = m->screen();  // the host lets go of its view on destroy
    auto* view = dynamic_cast<platform::DisplayObject*>(keep.get());
    ASSERT_TRUE(view);
    EXPECT_EQ(layers.sceneLayer->getChildAt(layers.sceneLayer->numChildren() - 1).get(), view) << "on top";
    m->destroy();
    EXPECT_FALSE(view->parent());
  }
  // None of the nine entries went through the loading bar, unlike a switch to the hero page, which
  // shows it once.
  EXPECT_EQ(bar->shows, 0);
}

TEST_F(HeroPageTest, OpenChildFromElsewhereEndsWithTheChildOverTheRolePage) {
  ModuleManager::switchModule("home.Home");
  // Goes to the hero page, waits for its role page and then enters the child. No resource group
  // has to load here, so the whole route is finished when the call returns and no frames are run.
  modules::role::Role::openChild(ModuleName::ACTION_SKILL);
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HERO);
  auto role = host<modules::role::Role>(ModuleName::ROLE);
  ASSERT_TRUE(role && role->_roleUI);
  EXPECT_EQ(role->_roleUI->_enterModName, ModuleName::ACTION_SKILL);
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
  EXPECT_FALSE(core::RouteWait::pending());
  // The hook the lobby uses writes the same name.
  modules::home::FeatureHooks::setRoleEnterModName(ModuleName::MENTAL);
  EXPECT_EQ(role->_roleUI->_enterModName, ModuleName::MENTAL);
}

TEST_F(HeroPageTest, TheFormationsCloseButtonSwapsBackFromInsideItsOwnTouch) {
  ModuleManager::switchModule(ModuleName::HERO);
  changePage(ModuleName::TEAM);
  auto team = host<modules::team::Team>(ModuleName::TEAM);
  ASSERT_TRUE(team && team->view());
  const std::weak_ptr<modules::team::TeamUI> page = team->view();
  // The test's own hold on the host is dropped and only a weak pointer to the page is kept;
  // otherwise the page could not expire at the end.
  team.reset();
  // The swap happens as the touch begins, so the button's page is taken away while its own touch
  // is still being handled. The touch then ends on a page that is no longer there.
  stage->touches().began(590, 177);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TEAM, false));
  EXPECT_TRUE(host<modules::role::Role>(ModuleName::ROLE));
  EXPECT_EQ(frame()->_enterModName, ModuleName::ROLE);
  EXPECT_EQ(fight->preloads, 1);
  stage->touches().ended(590, 177);
  // Gives references left over from the touch two frames to go. A page still alive afterwards is
  // being held by something.
  frames(2);
  EXPECT_TRUE(page.expired());
}

TEST_F(HeroPageTest, ASwitchElsewhereBeforeTheRolePageShowsEntersNothingLater) {
  // The hero page's group takes a pass or more to load.
  core::Global::MODULE_RES_LIST["Hero"] = {{"Hero_1", "dat", "./missing/hero.xml"}};
  ModuleManager::switchModule("home.Home");
  modules::role::Role::openChild(ModuleName::ACTION_SKILL);
  // The group is still loading, so the route waits and the role page does not exist yet. Without
  // this state the switch below would have nothing to call off.
  ASSERT_TRUE(core::RouteWait::pending());
  ASSERT_FALSE(ModuleManager::getModule(ModuleName::ROLE, false));
  ModuleManager::switchModule("top.Top");
  // Thirty frames leave room for the load to come to its end, so a route that was still alive
  // would enter its child within them.
  frames(30);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
  EXPECT_FALSE(core::RouteWait::pending());
  // The list is global; with the entry left in, later tests would also have to wait for the hero
  // page.
  core::Global::MODULE_RES_LIST.erase("Hero");
}

TEST_F(HeroPageTest, TheTopBarFollowsTheRoleRecord) {
  ModuleManager::switchModule(ModuleName::HERO);
  // The change is made on a clone, so the stored record stays as it was until setData puts the new
  // one in and the bar is told.
  Value role = data::DataManager::getData("role_data").clone();
  role.set("user_name", "新名字");
  data::DataManager::setData("role_data", role);
  EXPECT_EQ(frame()->_topProBox->nameText->text(), "新名字");
  ModuleManager::switchModule("top.Top");
  // No expectation follows: the step passes if the update runs through without reaching for the
  // closed frame.
  data::DataManager::setData("role_data", role);  // the frame is gone and hears nothing
}
