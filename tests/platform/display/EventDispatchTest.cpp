// Listener identity, bubbling, stopping and re-entrant changes during a dispatch.
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// Receives events through a member function and keeps their types, so a test can count the calls.
struct Owner : HasLife {
  std::vector<std::string> log;
  void onEvent(Event& e) { log.push_back(e.type()); }
};

TEST(EventDispatch, SameListenerAddedTwiceRunsOnce) {
  auto q = std::make_shared<Quad>(1, 1);
  Owner o;
  q->addEventListener("ping", EventListener(&o, &Owner::onEvent));
  q->addEventListener("ping", EventListener(&o, &Owner::onEvent));
  q->dispatchEventWith("ping");
  EXPECT_EQ(o.log.size(), 1u);
  // A newly built listener with the same object and method matches the registered one, and a
  // single removal is enough although it was added twice.
  q->removeEventListener("ping", EventListener(&o, &Owner::onEvent));
  EXPECT_FALSE(q->hasEventListener("ping"));
}

TEST(EventDispatch, DeadOwnersAreSkipped) {
  auto q = std::make_shared<Quad>(1, 1);
  auto o = std::make_unique<Owner>();
  q->addEventListener("ping", EventListener(o.get(), &Owner::onEvent));
  // The listener is still registered at this point, now for an object that is gone.
  o.reset();
  q->dispatchEventWith("ping");  // must not touch the dead owner
  EXPECT_FALSE(q->hasEventListener("ping"));
}

TEST(EventDispatch, BubblesWithDataAndStopsWhereAsked) {
  auto top = std::make_shared<Sprite>(), mid = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Quad>(1, 1);
  top->addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> seen;
  auto record = [&](const char* who, bool stop) {
    // who and stop are copied because they are gone once record() returns; seen outlives the
    // listeners and is shared by reference.
    return EventListener::anonymous([&seen, who, stop](Event& e) {
      seen.push_back(std::string(who) + ":" + e.data().toText());
      EXPECT_EQ(e.currentTarget() != nullptr, true);
      if (stop) e.stopPropagation();
    });
  };
  leaf->addEventListener("custom", record("leaf", false));
  mid->addEventListener("custom", record("mid", false));
  top->addEventListener("custom", record("top", false));
  leaf->dispatchEventWith("custom", true, Value("d"));
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf:d", "mid:d", "top:d"}));
  seen.clear();
  // Without bubbling the event stays on the leaf, and without data the text after the colon is
  // empty.
  leaf->dispatchEventWith("custom", false);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf:"}));
  seen.clear();
  mid->addEventListener("custom", record("mid-stop", true));
  leaf->dispatchEventWith("custom", true, Value(1));
  // The first listener on mid has already run when the second stops the event, so what is lost is
  // the climb to top.
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf:1", "mid:1", "mid-stop:1"}));
}

TEST(EventDispatch, ImmediateStopSkipsTheRestOfTheObjectsListeners) {
  auto q = std::make_shared<Quad>(1, 1);
  int later = 0;
  // Unlike stopPropagation(), which ends the climb to the parents, this also cuts off later
  // listeners on the same object.
  q->addEventListener("e", EventListener::anonymous([](Event& e) { e.stopImmediatePropagation(); }));
  q->addEventListener("e", EventListener::anonymous([&](Event&) { ++later; }));
  q->dispatchEventWith("e");
  EXPECT_EQ(later, 0);
}

TEST(EventDispatch, ChangesDuringADispatchFollowTheSnapshotRule) {
  auto q = std::make_shared<Quad>(1, 1);
  int first = 0, second = 0, added = 0;
  // Kept in a variable because an anonymous listener has no owner and method to rebuild it from;
  // firstCb needs this very one to remove it.
  auto secondCb = EventListener::anonymous([&](Event&) { ++second; });
  auto addedCb = EventListener::anonymous([&](Event&) { ++added; });
  auto firstCb = EventListener::anonymous([&](Event&) {
    ++first;
    q->removeEventListener("e", secondCb);  // not yet run: does not run
    q->addEventListener("e", addedCb);      // waits for the next dispatch
  });
  q->addEventListener("e", firstCb);
  q->addEventListener("e", secondCb);
  q->dispatchEventWith("e");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(added, 0);
  // addedCb is registered before this dispatch begins, so it now runs, once, although firstCb asks
  // to add it again.
  q->dispatchEventWith("e");
  EXPECT_EQ(added, 1);
}

TEST(EventDispatch, HandlerThatDropsTheLastOwnerFinishesSafely) {
  // Only the host owns the screen; its own handler takes it off and disposes it.
  auto host = std::make_shared<Sprite>();
  auto screen = std::make_shared<Sprite>();
  // Watches the screen without owning it, so the end of the test can tell whether it was really
  // freed.
  std::weak_ptr<Sprite> watch = screen;
  Sprite* raw = screen.get();
  host->addChild(screen);
  // From here the host holds the last owning pointer, and raw is valid only as long as something
  // keeps the screen alive.
  screen.reset();
  int after = 0, bubbled = 0;
  // Removing the screen drops its last owner in the middle of its own dispatch, so the dispatch
  // must hold on to it until it has finished.
  raw->addEventListener("close", EventListener::anonymous([&](Event&) { host->removeChild(raw, true); }));
  raw->addEventListener("close", EventListener::anonymous([&](Event&) { ++after; }));  // disposed: dropped
  host->addEventListener("close", EventListener::anonymous([&](Event&) { ++bubbled; }));
  raw->dispatchEventWith("close", true);
  EXPECT_EQ(after, 0);
  // The screen has no parent by the time its handler returns, yet the host still hears the event,
  // so the route upwards must be fixed before handlers run.
  EXPECT_EQ(bubbled, 1);
  // Nothing may keep the screen once the dispatch is over, or it would leak.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
