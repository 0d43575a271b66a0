#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ListenerList.h"

using platform::Callback;
using platform::ListenerList;

namespace {

TEST(ListenerList, EveryListenerPresentAtTheStartRunsOnceAndNewOnesWait) {
  ListenerList<> list;
  std::vector<std::string> calls;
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
  list.dispatch(3);
  EXPECT_TRUE(list.empty());
}

TEST(ListenerList, ListDestroyedByItsOwnListenerStopsTheDispatch) {
  auto list = std::make_unique<ListenerList<>>();
  int after = 0;
  list->add(Callback<>::anonymous([&] { list.reset(); }));
  list->add(Callback<>::anonymous([&] { ++after; }));
  list->dispatch();
  EXPECT_EQ(after, 0);
}

}  // namespace
