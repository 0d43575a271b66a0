// What a module registered in its constructor lasts as long as the module; what it registered for
// one opening ends at destroy. A screen's View::destroy takes it off its parent and disposes it.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/View.h"
#include "core/module/ModuleFixtures.h"
#include "platform/runtime/Timer.h"
#include "support/runtime/VirtualTime.h"

namespace moduletest {
namespace {

// Subscribes at two moments, in the constructor and at each opening; separate counters tell which
// subscriptions are still alive.
class Listening : public core::Module {
 public:
  Listening() : Module("listening.Listening") {
    core::MessageManager::addListener("fromConstructor", core::MsgFunc(this, &Listening::onConstructed));
    timer.addTickListener(platform::Callback<>(this, &Listening::onTick));
  }
  void preResLoad(const platform::Value& args) override {
    _moduleArgs = args;
    core::MessageManager::addListener("fromOpening", core::MsgFunc(this, &Listening::onOpening));
    // Reports completion itself instead of starting a load, so the opening is finished before
    // preResLoad returns.
    resLoadCallback(1);
  }
  void onConstructed(const platform::Args&) { ++constructed; }
  void onOpening(const platform::Args&) { ++opening; }
  void onTick() { ++ticks; }
  platform::Timer timer{100, 0};
  int constructed = 0, opening = 0, ticks = 0;
};

// The virtual clock's helpers for a fixture of another base.
struct Clocked : testsupport::VirtualTimeTest {
  using VirtualTimeTest::frames;
  using VirtualTimeTest::resetVirtualTime;
  // GoogleTest leaves TestBody pure virtual; this completes the type, of which only the static
  // helpers are called.
  void TestBody() override {}
};

class ModuleLife : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    Clocked::resetVirtualTime();
  }
  void TearDown() override {
    platform::Clock::instance().useVirtual(0);
    ModuleTest::TearDown();
  }
};

}  // namespace

TEST_F(ModuleLife, ConstructorListenersSurviveDestroyOpeningListenersEnd) {
  // Creating the module also registers it, so enterModule needs no factory. The kept reference
  // holds the object alive once destroy has taken it out of the manager.
  auto kept = core::Module::create<Listening>();
  core::ModuleManager::enterModule("listening.Listening");
  core::MessageManager::dispatch("fromConstructor");
  core::MessageManager::dispatch("fromOpening");
  EXPECT_EQ(kept->constructed, 1);
  EXPECT_EQ(kept->opening, 1);

  kept->destroy();
  EXPECT_FALSE(core::ModuleManager::getModule("listening.Listening", false));
  core::MessageManager::dispatch("fromConstructor");
  core::MessageManager::dispatch("fromOpening");
  EXPECT_EQ(kept->constructed, 2) << "the constructor's subscription outlives destroy";
  EXPECT_EQ(kept->opening, 1) << "the opening's subscription ended with it";

  // Reopened through the kept reference: it hears both again, each once.
  kept->preResLoad(platform::Value());
  core::MessageManager::dispatch("fromConstructor");
  core::MessageManager::dispatch("fromOpening");
  // A second constructor subscription would give 4 here, and an opening subscription left over
  // from the first time would make the next count 3.
  EXPECT_EQ(kept->constructed, 3);
  EXPECT_EQ(kept->opening, 2);
  // The timer first starts after the destroy, so each counted tick comes through a listener that
  // has lived through it.
  kept->timer.start();
  Clocked::frames(10, 20);
  EXPECT_GT(kept->ticks, 0) << "a timer wired in the constructor still ticks";
}

TEST_F(ModuleLife, ALoadOfADestroyedOpeningStillShowsNothing) {
  // A reference to the fixture's slot, which is empty until switchModule runs the factory.
  auto& m = addModule("late.Late");
  core::ModuleManager::switchModule("late.Late");
  m->destroy();
  // destroy() has purged the queue by default; ModuleManagerTest.cpp turns the purge off to let
  // the late answer through.
  m->finishLoad();
  EXPECT_EQ(m->shows, 0);
}

TEST(ViewBase, DestroyTakesTheScreenOffItsParentAndDisposesIt) {
  auto parent = std::make_shared<platform::Sprite>();
  auto view = std::make_shared<core::View>();
  auto child = std::make_shared<platform::Sprite>();
  view->addChild(child);
  parent->addChild(view);
  int heard = 0;
  view->addEventListener("ping", platform::EventListener::anonymous([&](platform::Event&) { ++heard; }));
  static_cast<core::IView&>(*view).destroy();
  // The local pointers keep both sprites alive after the removal, so their state can still be
  // read.
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_EQ(parent->numChildren(), 0);
  EXPECT_TRUE(view->isDisposed());
  EXPECT_TRUE(child->isDisposed());
  view->dispatchEventWith("ping");
  // Disposal has dropped the listener as well, so the event reaches nobody.
  EXPECT_EQ(heard, 0);
}

}  // namespace moduletest
