/*
 * Drives ModuleManager through switches, entries and lookups, and checks which module is current,
 * which is on the scene and which was destroyed. A Switching test starts a switch, which creates
 * the target and opens its load, then calls finishLoad(); for a target with a group, that later
 * moment shows it and destroys the module it replaces. The Registry tests cover lookup, naming,
 * registration, resizing and the loading bar. Helper modules change one behaviour of ShapeModule
 * each, and ModShowCounter listens for the show message. The last test checks the name table
 * alone.
 */
#include <algorithm>
#include <array>

#include "core/ModuleManager.h"
#include "core/module/ModuleFixtures.h"
#include "events/ModuleMsgEvent.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/util/Trace.h"
#include <set>

using core::ModuleManager;
using platform::Value;

namespace moduletest {
namespace {

// Counts show messages and notes which module was current at each one, which reveals whether the
// manager had already moved on. Messages sent before it is constructed are not counted, so its
// place in a test matters.
struct ModShowCounter : platform::HasLife {
  int count = 0;
  std::vector<std::string> currentAtShow;
  void on(const platform::Args&) {
    ++count;
    auto cur = ModuleManager::getCurrentModule();
    currentAtShow.push_back(cur ? cur->Name() : "none");
  }
  ModShowCounter() { core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &ModShowCounter::on)); }
};

using Switching = ModuleTest;

TEST_F(Switching, FirstSwitchRecordsNoneAndShowsAfterLoad) {
  addModule("a.A");
  addBar();
  ModShowCounter shows;
  ModuleManager::switchModule("a.A");
  auto a = made("a.A");
  ASSERT_TRUE(a);
  // The target is current as soon as switchModule returns, although its file is still open and the
  // scene is empty.
  EXPECT_EQ(ModuleManager::getCurrentModule(), a);
  EXPECT_EQ(fetcher()->open(), std::vector<std::string>{"./Resource/a.A.json"});
  // Only the key the switch adds, and it names no module.
  EXPECT_EQ(a->lastArgs.keys(), std::vector<std::string>{"switchModule"});
  EXPECT_TRUE(a->lastArgs["switchModule"].isNull());
  EXPECT_TRUE(scene().empty());
  a->finishLoad();
  EXPECT_EQ(scene(), std::vector<std::string>{"a.A"});
  EXPECT_EQ(shows.count, 1);
  EXPECT_EQ(bar_->hides, 1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"preResLoad a.A"}));
}

TEST_F(Switching, SwitchToCurrentDoesNothing) {
  addModule("a.A");
  ModShowCounter shows;
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  journal().clear();
  Value record = Value::object({{"page", 2}});
  // Switching to the current module leaves three things alone: no preResLoad is logged, the record
  // gains no "switchModule" key, and no further show message goes out.
  ModuleManager::switchModule("a.A", record);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(record.keys(), std::vector<std::string>{"page"});
  EXPECT_EQ(shows.count, 1);
}

TEST_F(Switching, OldScreenStaysUntilNewGroupLoaded) {
  addModule("a.A");
  addModule("b.B");
  addBar();
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  // Created after a.A has shown, so it counts the message of b.B alone.
  ModShowCounter shows;
  Value record = Value::object({{"heroId", 7}});
  ModuleManager::switchModule("b.B", record);
  auto b = made("b.B");
  // The caller's record itself carries the replaced module's name.
  EXPECT_EQ(record["switchModule"].asString(), "a.A");
  EXPECT_EQ(record["heroId"].toInt(), 7);
  EXPECT_EQ(scene(), std::vector<std::string>{"a.A"});
  // Read after the switch, so the difference measures only the hide that comes with the finished
  // load.
  const int hidesBefore = bar_->hides;
  b->finishLoad();
  EXPECT_EQ(scene(), std::vector<std::string>{"b.B"});
  EXPECT_EQ(made("a.A")->destroys, 1);
  EXPECT_EQ(shows.count, 1);
  EXPECT_EQ(bar_->hides, hidesBefore + 1);
  EXPECT_FALSE(ModuleManager::getModule("a.A", false));
  // b.B prepares before a.A is destroyed: the old screen goes only once the new one is ready, and
  // the player is never left with an empty scene in between.
  EXPECT_EQ(journal(), (std::vector<std::string>{"preResLoad a.A", "preResLoad b.B", "destroy a.A"}));
}

TEST_F(Switching, ModuleWithoutGroupShowsInsidePreResLoadWhileCurrentIsStillThePrevious) {
  addModule("a.A");
  addModule("nogroup.NoGroup", true);
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  ModShowCounter shows;
  ModuleManager::switchModule("nogroup.NoGroup");
  // Without a group there is nothing to wait for, so the message goes out before switchModule
  // makes the target current, and a handler still finds a.A. A listener must therefore not take
  // the current module for the one just shown.
  EXPECT_EQ(shows.currentAtShow, std::vector<std::string>{"a.A"});
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), "nogroup.NoGroup");
  EXPECT_EQ(scene(), std::vector<std::string>{"nogroup.NoGroup"});
}

TEST_F(Switching, TwoSwitchesWithTheMiddleFinishingFirst) {
  for (auto n : {"a.A", "b.B", "c.C"}) addModule(n);
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  ModuleManager::switchModule("b.B");
  ModuleManager::switchModule("c.C");
  EXPECT_EQ(made("b.B")->lastArgs["switchModule"].asString(), "a.A");
  EXPECT_EQ(made("c.C")->lastArgs["switchModule"].asString(), "b.B");
  // b.B shows and destroys a.A although c.C is already current. Each record names the module
  // replaced at its own switch, so the chain is cleared link by link: b.B removes a.A, then c.C
  // removes b.B.
  made("b.B")->finishLoad();
  EXPECT_EQ(scene(), std::vector<std::string>{"b.B"});
  EXPECT_EQ(made("a.A")->destroys, 1);
  made("c.C")->finishLoad();
  EXPECT_EQ(scene(), std::vector<std::string>{"c.C"});
  EXPECT_EQ(made("b.B")->destroys, 1);
}

// A to B, B to C, C to D before anything loaded, finishing in every order: every replaced module
// is destroyed, none stays on the scene, and only D is shown at the end.
TEST_F(Switching, ThreeSwitchesInAnyFinishOrderLeaveOnlyTheLast) {
  std::array<std::string, 3> order{"b.B", "c.C", "d.D"};
  // next_permutation reaches all six orders only when it starts from the sorted one.
  std::sort(order.begin(), order.end());
  do {
    // Each pass needs empty registries. made_ is not cleared, but its entries are replaced when
    // the newly registered factories run.
    SetUp();
    for (auto n : {"a.A", "b.B", "c.C", "d.D"}) addModule(n);
    ModuleManager::switchModule("a.A");
    made("a.A")->finishLoad();
    ModuleManager::switchModule("b.B");
    ModuleManager::switchModule("c.C");
    ModuleManager::switchModule("d.D");
    // Kept in the order of the switches: indexes 0 to 2 are the replaced modules and 3 is the last
    // target.
    std::vector<std::shared_ptr<ShapeModule>> kept = {made("a.A"), made("b.B"), made("c.C"), made("d.D")};
    // In the order d.D, c.C, b.B the final target finishes first, and the calls for the other two
    // must not bring them back.
    for (const auto& n : order) made(n)->finishLoad();
    const std::string trace = order[0] + "," + order[1] + "," + order[2];
    EXPECT_EQ(scene(), std::vector<std::string>{"d.D"}) << trace;
    for (int i = 0; i < 3; ++i) {
      // Exactly one destroy also rules out a module being destroyed twice when more than one later
      // target could reach it.
      EXPECT_EQ(kept[i]->destroys, 1) << kept[i]->Name() << " after " << trace;
      EXPECT_FALSE(kept[i]->isShow()) << trace;
    }
    EXPECT_TRUE(kept[3]->isShow());
    EXPECT_EQ(ModuleManager::getCurrentModule(), kept[3]);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Switching, SwitchingBackBeforeTheTargetLoadedKeepsTheFirstUp) {
  addModule("a.A");
  addModule("b.B");
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  ModuleManager::switchModule("b.B");
  ModuleManager::switchModule("a.A");
  // a.A is still up, so its show() returns early and the count stays at 1, while b.B is destroyed
  // as the replaced module without ever having loaded.
  made("a.A")->finishLoad();
  EXPECT_EQ(made("a.A")->destroys, 0);
  EXPECT_EQ(made("b.B")->destroys, 1);
  EXPECT_EQ(scene(), std::vector<std::string>{"a.A"});
  EXPECT_EQ(made("a.A")->shows, 1);
  // B's queue was purged with it: nothing of it is left to load.
  EXPECT_FALSE(fetcher()->isOpen("./Resource/b.B.json"));
}

TEST_F(Switching, DestroyedWhileLoadingIgnoresTheLateLoad) {
  addModule("a.A");
  ModuleManager::switchModule("a.A");
  auto a = made("a.A");
  // Leaves the file open through the destroy, so the answer below really arrives at a destroyed
  // module.
  a->purgeOnDestroy = false;
  a->destroy();
  a->finishLoad();
  EXPECT_FALSE(a->isShow());
  EXPECT_TRUE(scene().empty());
  // Reopened through the kept reference, it loads and shows afresh.
  a->preResLoad(Value());
  a->finishLoad();
  EXPECT_TRUE(a->isShow());
}

TEST_F(Switching, UnknownNameChangesNothing) {
  addModule("a.A");
  addBar();
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  const int barShows = bar_->shows;
  std::vector<std::string> traces;
  // The sink writes to a local vector by reference, so the old sink must be back before the test
  // ends.
  auto old = platform::Trace::setSink([&](std::string_view, std::string_view m) { traces.emplace_back(m); });
  platform::Trace::setEnabled(true);
  ModuleManager::switchModule("missing.Missing");
  ModuleManager::enterModule("missing.Missing");
  platform::Trace::setSink(old);
  EXPECT_EQ(ModuleManager::getCurrentModule(), made("a.A"));
  EXPECT_EQ(bar_->shows, barShows);
  EXPECT_FALSE(ModuleManager::getModule("missing.Missing", false));
  EXPECT_FALSE(traces.empty());
}

// A screen whose own handler switches away, destroying itself, finishes the handler on a live object.
class SelfSwitching : public ShapeModule {
 public:
  using ShapeModule::ShapeModule;
  void tap() {
    ModuleManager::switchModule("next.Next");
    // Reads and writes members after the switch has destroyed this module, which works only while
    // something still holds the object.
    afterSwitch = Name() + " done";
  }
  std::string afterSwitch;
};

TEST_F(Switching, ModuleDestroyedFromItsOwnCallFinishesIt) {
  // Has no group, so it shows, and replaces self.Self, within the switchModule call.
  addModule("next.Next", true);
  // Registered directly because addModule would keep a reference in made_, and the weak pointer
  // below could then never expire.
  ModuleManager::registerModuleFactory("self.Self", [] { return core::Module::create<SelfSwitching>("self.Self"); });
  ModuleManager::switchModule("self.Self");
  // A raw pointer adds no reference, so the test itself does not keep the module alive through
  // tap().
  auto* raw = dynamic_cast<SelfSwitching*>(ModuleManager::getModule("self.Self").get());
  // self.Self has no group either: it showed during the switch, and this call finds nothing to
  // answer.
  raw->finishLoad();
  std::weak_ptr<core::IModule> watch = ModuleManager::getModule("self.Self");
  raw->tap();  // next.Next shows at once and destroys self.Self inside this call
  EXPECT_EQ(raw->afterSwitch, "self.Self done");
  EXPECT_FALSE(ModuleManager::getModule("self.Self", false));
  // The object may outlast the call that destroyed it, but after one poll the last reference must
  // be gone.
  platform::PollRegistry::instance().pollAll();
  EXPECT_TRUE(watch.expired());
}

using Registry = ModuleTest;

TEST_F(Registry, GetModuleWithoutInstancingCreatesNothing) {
  addModule(core::ModuleName::BOTTOMMENU);
  // Passing false makes this a pure lookup: a registered factory is not run. The call below
  // without the flag runs it, and from then on both forms return the same object.
  EXPECT_FALSE(ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false));
  EXPECT_FALSE(made(core::ModuleName::BOTTOMMENU));
  EXPECT_TRUE(ModuleManager::modules().empty());
  auto m = ModuleManager::getModule(core::ModuleName::BOTTOMMENU);
  EXPECT_TRUE(m);
  EXPECT_EQ(ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false), m);
}

TEST_F(Registry, GroupNameIsTheLastSegment) {
  // A name without a dot is its own group, and a name that ends in a dot has an empty one.
  const std::pair<const char*, const char*> cases[] = {
      {"loadingbar.LoadingBar", "LoadingBar"},
      {"activity.shilianta.ShiLianTa", "ShiLianTa"},
      {"Common2", "Common2"},
      {"", ""},
      {"trailing.", ""},
  };
  for (auto [name, group] : cases) EXPECT_EQ(ModuleManager::getModuleResName(name), group) << name;
}

TEST_F(Registry, SecondRegistrationWarnsAndReplaces) {
  std::vector<std::string> traces;
  auto old = platform::Trace::setSink([&](std::string_view, std::string_view m) { traces.emplace_back(m); });
  platform::Trace::setEnabled(true);
  auto first = core::Module::create<ShapeModule>("x.X");
  auto second = core::Module::create<ShapeModule>("x.X");
  platform::Trace::setSink(old);
  EXPECT_EQ(ModuleManager::getModule("x.X", false), second);
  // The first creation is silent and the second warns once, then takes over the entry.
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "警告：模块管理器中已有 x.X 模块");
  // Removing an unknown name is ignored, so the one x.X entry remains.
  ModuleManager::removeModule("nothere.Nothere");
  EXPECT_EQ(ModuleManager::modules().size(), 1u);
}

// Registers under its name of construction, then goes by another (as the store's login module does).
class Renamed : public ShapeModule {
 public:
  // The base constructor has already taken "start.Start" when the body changes the name, so the
  // registration key and Name() differ from here on.
  Renamed() : ShapeModule("start.Start") { _moduleName = "qvstart.QVStart"; }
};

TEST_F(Registry, ModuleRegistersUnderTheNameItHeldAtConstruction) {
  ModuleManager::registerModuleFactory("qvstart.QVStart", [] { return core::Module::create<Renamed>(); });
  auto m = ModuleManager::getModule("qvstart.QVStart");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Name(), "qvstart.QVStart");
  EXPECT_EQ(ModuleManager::getModule("start.Start", false), m);
}

TEST_F(Registry, EnterModuleOfTheCurrentReloadsWithoutShowingTwice) {
  addModule("a.A");
  ModShowCounter shows;
  ModuleManager::switchModule("a.A");
  made("a.A")->finishLoad();
  Value record = Value::object({{"tab", 1}});
  ModuleManager::enterModule("a.A", record);
  // The module receives the caller's own record, not a copy.
  EXPECT_TRUE(made("a.A")->lastArgs.sameRef(record));
  // Unlike a switch, entering names no module to be replaced.
  EXPECT_FALSE(record.has("switchModule"));
  made("a.A")->finishLoad();
  // Each finished load sends a show message, which makes two, while the module's own show()
  // returned early the second time and stays at one.
  EXPECT_EQ(shows.count, 2);
  EXPECT_EQ(made("a.A")->shows, 1);
  EXPECT_EQ(ModuleManager::getCurrentModule(), made("a.A"));
}

class Resizing : public ShapeModule {
 public:
  Resizing(std::string n, bool takesPart) : ShapeModule(std::move(n)), takesPart_(takesPart) {}
  void resize() override { ++resizes; }
  bool isResize() const override { return takesPart_; }
  int resizes = 0;
  bool takesPart_;
};

TEST_F(Registry, ResizeReachesShownModulesThatTakePart) {
  // h.H is not shown and o.O declines, so each misses one of the two conditions; only s.S meets
  // both.
  auto shown = core::Module::create<Resizing>("s.S", true);
  auto hidden = core::Module::create<Resizing>("h.H", true);
  auto optedOut = core::Module::create<Resizing>("o.O", false);
  shown->show();
  optedOut->show();
  ModuleManager::resize();
  EXPECT_EQ(shown->resizes, 1);
  EXPECT_EQ(hidden->resizes, 0);
  EXPECT_EQ(optedOut->resizes, 0);
}

TEST_F(Registry, BasePreResLoadShowsTheBarAndLeavesItUpWhenAlreadyShown) {
  // The third argument makes the module call the base preResLoad, which is what shows the bar.
  addModule("a.A", false, true);
  addBar();
  ModuleManager::enterModule("a.A");
  EXPECT_EQ(bar_->shows, 1);
  EXPECT_TRUE(bar_->isShow());
  made("a.A")->finishLoad();
  EXPECT_FALSE(bar_->isShow());
}

TEST(ModuleNames, EightyTwoNamesWithTheTwoVariables) {
  auto all = core::ModuleName::all();
  EXPECT_EQ(all.size(), 82u);
  std::set<std::string> names;
  for (auto& [k, v] : all) names.insert(v);
  // As many distinct values as entries means that no two keys share a module name.
  EXPECT_EQ(names.size(), 82u);
  core::ModuleName::RECHARGE = "qvrecharge.QVRecharge";
  // all() reads the variable's present value rather than a table fixed at start; the index ties
  // this check to the order of the list.
  EXPECT_EQ(core::ModuleName::all()[80].second, "qvrecharge.QVRecharge");
  // The variables are static, so a changed name would carry over into later tests.
  core::ModuleName::resetVariables();
  EXPECT_EQ(core::ModuleName::RECHARGE, "recharge.Recharge");
  EXPECT_EQ(core::ModuleName::CARD, "card.Card");
}

}  // namespace
}  // namespace moduletest
