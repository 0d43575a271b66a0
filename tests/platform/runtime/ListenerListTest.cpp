#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/net/Signal.h"
#include "platform/runtime/ListenerList.h"

using platform::Callback;
using platform::ListenerList;

namespace {

TEST(ListenerList, EveryListenerPresentAtTheStartRunsOnceAndNewOnesWait) {
  ListenerList<> list;
  std::vector<std::string> calls;
  // These are declared ahead of the lambdas because a and b remove listeners by identity while
  // running, and so must capture the variables that were added to the list.
  Callback<> a, b, c, late;
  late = Callback<>::anonymous([&] { calls.push_back("late"); });
  a = Callback<>::anonymous([&] {
    calls.push_back("a");
    list.remove(a);  // itself
    list.add(late);
  });
  b = Callback<>::anonymous([&] {
    calls.push_back("b");
    list.remove(c);  // one not yet run
  });
  c = Callback<>::anonymous([&] { calls.push_back("c"); });
  list.add(a);
  list.add(b);
  list.add(c);
  EXPECT_FALSE(list.add(b));  // the same listener twice is held once
  // In this pass a drops out and adds late, which has to wait; b then removes c before its turn.
  // That leaves b and late for the second pass.
  list.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  list.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
}

struct Owner : platform::HasLife {
  int n = 0;
  void hit(int v) { n += v; }
};

TEST(ListenerList, DeadOwnersAreSkippedAndDropped) {
  ListenerList<int> list;
  auto owner = std::make_unique<Owner>();
  list.add(Callback<int>(owner.get(), &Owner::hit));
  list.dispatch(2);
  EXPECT_EQ(owner->n, 2);
  owner.reset();
  // The dead entry is skipped without touching the freed owner, and the same dispatch clears it
  // out, so the list ends empty.
  list.dispatch(3);
  EXPECT_TRUE(list.empty());
}

// A socket's close listener that disposes of the socket: the listeners after it must not run on
// what is gone.
TEST(ListenerList, ListDestroyedByItsOwnListenerStopsTheDispatch) {
  int after = 0;
  {
    SCOPED_TRACE("ListenerList");
    auto list = std::make_unique<ListenerList<>>();
    list->add(Callback<>::anonymous([&] { list.reset(); }));
    list->add(Callback<>::anonymous([&] { ++after; }));
    list->dispatch();
    EXPECT_EQ(after, 0);
  }
  {
    SCOPED_TRACE("Signal");
    auto signal = std::make_unique<platform::net::Signal<>>();
    signal->add(Callback<>::anonymous([&] { signal.reset(); }));
    signal->add(Callback<>::anonymous([&] { ++after; }));
    signal->emit();
    EXPECT_EQ(after, 0);
  }
}

struct Renewing : Owner {
  void endRegistrations() { platform::HasLife::endRegistrations(); }
};

// An owner made where a dead one stood, or one that ended its registrations, registers the same
// method again and is heard: a dead entry with the same key must not turn the new one away.
TEST(ListenerList, ANewOwnerAtADeadOnesAddressOrARenewedOneIsHeardInEveryRegistry) {
  struct Registry {
    const char* name;
    std::function<void(Renewing*)> add;
    std::function<void()> fire;
  };
  ListenerList<int> list;
  platform::net::Signal<int> signal;
  platform::EventDispatcher dispatcher;
  // The first two registries compare object and method. A lambda cannot be compared, so for the
  // dispatcher the owner and the name "hit" form the key.
  const Registry registries[] = {
      {"ListenerList", [&](Renewing* o) { list.add(Callback<int>(static_cast<Owner*>(o), &Owner::hit)); }, [&] { list.dispatch(1); }},
      {"Signal", [&](Renewing* o) { signal.add(Callback<int>(static_cast<Owner*>(o), &Owner::hit)); }, [&] { signal.emit(1); }},
      {"EventDispatcher",
       [&](Renewing* o) {
         dispatcher.addEventListener("e", platform::EventListener::bound(o, "hit", [o](platform::Event&) { o->hit(1); }));
       },
       [&] {
         platform::Event e("e");
         dispatcher.dispatchEvent(e);
       }},
  };
  for (const Registry& r : registries) {
    SCOPED_TRACE(r.name);
    // Placement into one buffer guarantees the equal address, which two heap allocations would
    // not. It also means the destructors must be called by hand.
    alignas(Renewing) unsigned char room[sizeof(Renewing)];
    auto* first = new (room) Renewing;
    r.add(first);
    first->~Renewing();
    auto* second = new (room) Renewing;  // the same address
    r.add(second);
    r.fire();
    EXPECT_EQ(second->n, 1);
    second->endRegistrations();
    r.fire();
    EXPECT_EQ(second->n, 1);  // the renewed token ended the old registration
    // The same object registers again after its old entry died. The count goes from 1 to 2, not 3,
    // so the old entry was not revived beside the new one.
    r.add(second);
    r.fire();
    EXPECT_EQ(second->n, 2);
    second->~Renewing();
  }
}

}  // namespace
