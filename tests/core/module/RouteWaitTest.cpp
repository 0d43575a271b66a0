/*
 * Drives RouteWait::switchAndWait, which switches to a target module and runs a step at the listed
 * bus events once that target shows, until the step answers true. The fixture's modules stay
 * unloaded until a test calls finishLoad() on them, so each test decides when the target shows,
 * and the counter runs tells how often the step ran. The other ways a wait ends are a later
 * switch, a second wait or a cancel. There is one wait at a time and it is static, as are the
 * module registry and the bus, so tests clean it up around themselves. The last tests cover the
 * manager's switch listeners on their own.
 */
#include "core/RouteWait.h"

#include <set>

#include "core/ModuleManager.h"
#include "core/module/ModuleFixtures.h"
#include "events/ModuleMsgEvent.h"

using core::ModuleManager;
using core::RouteWait;
using platform::Value;

namespace moduletest {
namespace {

constexpr const char* MOD_SHOW = events::ModuleMsgEvent::MOD_SHOW;
constexpr const char* SHOW_COMPLEATE = "show_compleate";

// The names are copied out of the live registry, so a snapshot taken before a switch can be
// compared with one taken after it.
std::set<std::string> registered() {
  std::set<std::string> out;
  for (const auto& [name, m] : ModuleManager::modules()) out.insert(name);
  return out;
}

// A is up; T (with a group) and B can be switched to; P is a page that shows at once over T.
class RouteWaitTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // The pending wait is static and could come from an earlier test, so it is cleared before any
    // module is added.
    RouteWait::cancel();
    addModule("a.A");
    addModule("t.T");
    addModule("b.B");
    addModule("p.P", true);
    ModuleManager::switchModule("a.A");
    made("a.A")->finishLoad();
  }
  void TearDown() override {
    // The steps capture this, so a wait left pending would call into a destroyed fixture. It goes
    // before the base class tears down.
    RouteWait::cancel();
    ModuleTest::TearDown();
  }
  // Nothing of the wait is left behind: no bus key, no switch listener.
  void expectNothingLeft() {
    EXPECT_FALSE(RouteWait::pending());
    EXPECT_FALSE(core::MessageManager::hasListener(MOD_SHOW));
    EXPECT_FALSE(core::MessageManager::hasListener(SHOW_COMPLEATE));
    // A finished wait must drop its switch listener too. One that stayed would be called at later
    // switches.
    EXPECT_EQ(ModuleManager::switchListenerCount(), 0u);
  }
  void enterPage() { ModuleManager::enterModule("p.P"); }

  int runs = 0;
};

TEST_F(RouteWaitTest, StepRunsOnceWhenTheTargetShows) {
  RouteWait::switchAndWait("t.T", [this] {
    ++runs;
    auto t = ModuleManager::getModule("t.T", false);
    EXPECT_TRUE(t && t->isShow());
    return true;
  });
  EXPECT_TRUE(RouteWait::pending());
  EXPECT_EQ(runs, 0) << "nothing before the target has loaded";
  made("t.T")->finishLoad();
  EXPECT_EQ(runs, 1);
  expectNothingLeft();
  // The page sends another "mod_show" while T is still there. The count stays at 1 because the
  // true answer already ended the wait.
  enterPage();
  EXPECT_EQ(runs, 1);
}

TEST_F(RouteWaitTest, StepThatAnswersFalseWaitsForTheNextEvent) {
  // The first run makes runs 1 and answers false, so the wait goes on. The second makes it 2,
  // answers true and ends it.
  RouteWait::switchAndWait("t.T", [this] { return ++runs == 2; });
  made("t.T")->finishLoad();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(RouteWait::pending());
  enterPage();  // the first page's "mod_show"
  EXPECT_EQ(runs, 2);
  expectNothingLeft();
  core::MessageManager::dispatch(MOD_SHOW);
  EXPECT_EQ(runs, 2);
}

TEST_F(RouteWaitTest, SwitchAwayBeforeTheTargetShowsEndsTheWait) {
  RouteWait::switchAndWait("t.T", [this] { return ++runs, true; });
  // T is held here because the switch to B replaces it, and the test still has to finish its load
  // afterwards.
  auto t = made("t.T");
  ModuleManager::switchModule("b.B");
  expectNothingLeft();
  t->finishLoad();  // a late load of the superseded target
  made("b.B")->finishLoad();
  EXPECT_EQ(runs, 0);
}

TEST_F(RouteWaitTest, SwitchAfterTheTargetShowedEndsAWaitStillListening) {
  // The comma expression counts the run and then answers false, so only the switch to B can end
  // this wait.
  RouteWait::switchAndWait("t.T", [this] { return ++runs, false; });
  made("t.T")->finishLoad();
  EXPECT_EQ(runs, 1);
  ModuleManager::switchModule("b.B");
  expectNothingLeft();
  made("b.B")->finishLoad();
  EXPECT_EQ(runs, 1);
}

TEST_F(RouteWaitTest, TargetAlreadyCurrentIsDroppedAndNeverFires) {
  RouteWait::switchAndWait("t.T", [this] { return ++runs, true; });
  made("t.T")->finishLoad();
  // The first wait has already run its step once, so the counter starts again for the second one.
  runs = 0;
  // T is current already, so this call brings no switch and no showing to wait for. Kept, the wait
  // would fire at some unrelated later event.
  RouteWait::switchAndWait("t.T", [this] { return ++runs, true; });
  expectNothingLeft();
  enterPage();  // a page entered over the temple later
  EXPECT_EQ(runs, 0);
}

TEST_F(RouteWaitTest, UnknownTargetIsDroppedAndRegistersNothing) {
  const auto before = registered();
  RouteWait::switchAndWait("nothere.NotHere", [this] { return ++runs, true; });
  expectNothingLeft();
  EXPECT_EQ(registered(), before);
  // A failed switch leaves A in place as the current module.
  EXPECT_EQ(ModuleManager::getCurrentModule(), made("a.A"));
}

TEST_F(RouteWaitTest, TargetThatShowsInsideTheSwitchIsHeard) {
  // With true the module shows without finishLoad(), so its event comes before switchAndWait
  // returns and runs is already 1 on the next check.
  addModule("n.N", true);
  RouteWait::switchAndWait("n.N", [this] {
    ++runs;
    EXPECT_EQ(ModuleManager::getCurrentModule(), ModuleManager::getModule("n.N", false));
    return true;
  });
  EXPECT_EQ(runs, 1);
  expectNothingLeft();
}

TEST_F(RouteWaitTest, EventsBeforeTheTargetShowsInsideTheSwitchDoNotCount) {
  // An opening that announces "mod_show" before it shows.
  class Early : public ShapeModule {
   public:
    using ShapeModule::ShapeModule;
    void preResLoad(const Value&) override {
      // This event is sent while the module is still loading. resLoadCallback(1) then carries the
      // opening on to the real showing.
      core::MessageManager::dispatch(MOD_SHOW);
      resLoadCallback(1);
    }
  };
  core::ModuleManager::registerModuleFactory("e.E", [] { return core::Module::create<Early>("e.E"); });
  // The false answer keeps the wait alive, so a wrongly counted early event would make runs 2
  // instead of 1.
  RouteWait::switchAndWait("e.E", [this] { return ++runs, false; });
  EXPECT_EQ(runs, 1) << "only the event heard once the target showed";
}

TEST_F(RouteWaitTest, SecondWaitCancelsTheFirst) {
  int second = 0;
  RouteWait::switchAndWait("t.T", [this] { return ++runs, true; });
  // T is current from the moment of the switch, loaded or not, so the second wait on it below is
  // dropped.
  auto t = made("t.T");
  // A second wait, even one dropped at once (its target is already current), ends the first.
  RouteWait::switchAndWait("t.T", [&second] { return ++second, true; });
  expectNothingLeft();
  t->finishLoad();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(second, 0);

  RouteWait::switchAndWait("b.B", [this] { return ++runs, true; });
  RouteWait::switchAndWait("a.A", [&second] { return ++second, true; });
  // B was replaced by A before it loaded, so its late load must run neither step.
  made("b.B")->finishLoad();
  EXPECT_EQ(runs, 0);
  made("a.A")->finishLoad();
  EXPECT_EQ(second, 1);
  expectNothingLeft();
}

TEST_F(RouteWaitTest, WaitOnAnotherEventIsEndedByASwitchThatBringsOnlyModShow) {
  // The given list replaces the default event, so the "mod_show" of T's load does not run the
  // step.
  RouteWait::switchAndWait("t.T", {SHOW_COMPLEATE}, [this] { return ++runs, true; });
  made("t.T")->finishLoad();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(RouteWait::pending());
  // Neither this switch nor B's load sends the awaited event, so the wait has to notice the switch
  // itself in order to end.
  ModuleManager::switchModule("b.B");
  made("b.B")->finishLoad();
  expectNothingLeft();
  core::MessageManager::dispatch(SHOW_COMPLEATE);
  EXPECT_EQ(runs, 0);
}

TEST_F(RouteWaitTest, StepRunsAtAnyOfItsEvents) {
  RouteWait::switchAndWait("t.T", {SHOW_COMPLEATE, MOD_SHOW}, [this] { return ++runs == 2; });
  made("t.T")->finishLoad();
  EXPECT_EQ(runs, 1);
  // T still shows and the first answer was false, so the second listed event runs the step again
  // and its true answer ends the wait.
  core::MessageManager::dispatch(SHOW_COMPLEATE);
  EXPECT_EQ(runs, 2);
  expectNothingLeft();
}

TEST_F(RouteWaitTest, ArgumentsReachTheTarget) {
  RouteWait::switchAndWait("t.T", [] { return true; }, Value::object({{"page", 2}}));
  EXPECT_EQ(made("t.T")->lastArgs["page"].toInt(), 2);
  // The switch adds the name of the module it left to the caller's own arguments.
  EXPECT_EQ(made("t.T")->lastArgs["switchModule"].asString(), "a.A");
}

TEST_F(RouteWaitTest, LookupsRegisterOnlyTheSwitchTarget) {
  auto before = registered();
  RouteWait::switchAndWait("t.T", [this] {
    ++runs;
    // With false the lookup does not create the module. A lookup that did would leave b.B in the
    // registry and break the comparison below.
    EXPECT_FALSE(ModuleManager::getModule("b.B", false));
    return false;
  });
  made("t.T")->finishLoad();
  enterPage();
  // The old snapshot is turned into the expected one: the target and the page come in, A goes out,
  // and B must not appear.
  before.insert("t.T");
  before.insert("p.P");  // the page the test entered itself
  before.erase("a.A");   // destroyed by the switch
  EXPECT_EQ(registered(), before);
  EXPECT_EQ(runs, 2);
}

TEST_F(RouteWaitTest, TargetDestroyedWhileCurrentRunsNothing) {
  RouteWait::switchAndWait("t.T", [this] { return ++runs, true; });
  made("t.T")->finishLoad();  // runs once and ends
  runs = 0;
  RouteWait::switchAndWait("b.B", [this] { return ++runs, false; });
  auto b = made("b.B");
  b->finishLoad();
  EXPECT_EQ(runs, 1);
  // The step answered false, so its answer has not ended the wait. The page's event must still not
  // run it once its target is gone from the registry.
  b->destroy();  // out of the registry, still the current module
  enterPage();
  EXPECT_EQ(runs, 1);
}

TEST_F(RouteWaitTest, StepThatSwitchesItselfEndsItsWait) {
  RouteWait::switchAndWait("t.T", [this] {
    ++runs;
    // This switch happens while the step is still running and ends the wait. The false returned
    // afterwards must not bring it back.
    ModuleManager::switchModule("b.B");
    return false;
  });
  made("t.T")->finishLoad();
  EXPECT_EQ(runs, 1);
  expectNothingLeft();
  made("b.B")->finishLoad();
  EXPECT_EQ(runs, 1);
}

TEST_F(RouteWaitTest, StepThatStartsTheNextWaitHandsOver) {
  int deeper = 0;
  RouteWait::switchAndWait("t.T", [this, &deeper] {
    ++runs;
    // The new wait takes the place of the one whose step is running. The false below belongs to
    // the old wait and must leave the new one alone.
    RouteWait::switchAndWait("b.B", [&deeper] { return ++deeper, true; });
    return false;
  });
  made("t.T")->finishLoad();
  EXPECT_TRUE(RouteWait::pending());
  made("b.B")->finishLoad();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(deeper, 1);
  expectNothingLeft();
}

// The manager's switch listeners.
struct SwitchLog : platform::HasLife {
  std::vector<std::string> seen;
  // Either side may be null, as on the first switch, which is logged as "none>a.A".
  void on(const core::ModulePtr& previous, const core::ModulePtr& current) {
    seen.push_back((previous ? previous->Name() : "none") + ">" + (current ? current->Name() : "none"));
  }
  // Every call builds a new object. Listeners for the same owner and method count as equal, so
  // adding twice registers once and a fresh one serves for removal.
  core::SwitchListener listener() { return core::SwitchListener(this, &SwitchLog::on); }
};

using SwitchListeners = ModuleTest;

TEST_F(SwitchListeners, CalledOnlyWhenTheCurrentModuleChanges) {
  addModule("a.A");
  addModule("b.B");
  SwitchLog log;
  ModuleManager::addSwitchListener(log.listener());
  ModuleManager::addSwitchListener(log.listener());  // the same listener once
  ModuleManager::switchModule("a.A");
  // Switching to the current module or to an unknown one changes nothing, so neither adds an
  // entry.
  ModuleManager::switchModule("a.A");
  ModuleManager::switchModule("nothere.NotHere");
  ModuleManager::switchModule("b.B");
  EXPECT_EQ(log.seen, (std::vector<std::string>{"none>a.A", "a.A>b.B"}));
  ModuleManager::removeSwitchListener(log.listener());
  ModuleManager::switchModule("a.A");
  EXPECT_EQ(log.seen.size(), 2u);
}

TEST_F(SwitchListeners, DeadOwnerIsDroppedAndARemovalDuringASwitchHolds) {
  addModule("a.A");
  SwitchLog second;
  {
    // The owner dies at the end of this block, before any switch, and its listener must be dropped
    // rather than called.
    auto first = std::make_unique<SwitchLog>();
    ModuleManager::addSwitchListener(first->listener());
  }
  struct Remover : platform::HasLife {
    SwitchLog* other = nullptr;
    void on(const core::ModulePtr&, const core::ModulePtr&) { ModuleManager::removeSwitchListener(other->listener()); }
  } remover;
  remover.other = &second;
  // Remover is registered ahead of second, so it runs first and takes second away while the same
  // switch is still calling its listeners. Only Remover's own listener is left, hence the count of
  // 1.
  ModuleManager::addSwitchListener(core::SwitchListener(&remover, &Remover::on));
  ModuleManager::addSwitchListener(second.listener());
  ModuleManager::switchModule("a.A");
  EXPECT_TRUE(second.seen.empty());
  EXPECT_EQ(ModuleManager::switchListenerCount(), 1u);
}

}  // namespace
}  // namespace moduletest
