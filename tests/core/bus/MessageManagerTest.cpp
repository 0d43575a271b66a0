/*
 * Registers small recording owners with MessageManager and compares the order in which a dispatch
 * calls them. Each Recorder writes its name to the fixture's log, keeps the arguments it got and
 * may then run a hook, which is how tests change the registry in the middle of a dispatch. run()
 * clears the log, dispatches one key and returns the names. The registry is static, so the fixture
 * empties it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"

using core::MessageManager;
using core::MsgFunc;
using platform::Args;
using platform::Value;

namespace {

// A listener owner that records its calls into a shared log.
class Recorder : public platform::HasLife {
 public:
  // The log is borrowed, not owned, and must outlive the recorder.
  Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  // The name is logged before the hook runs, so a nested dispatch started by the hook appears
  // after this call in the log.
  void onMsg(const Args& args) {
    log_->push_back(name_);
    // Kept as a copy so that a test can examine the arguments when the dispatch is over.
    last = args;
    if (then) then();
  }
  // Builds a new callback on each call. A later removal still finds the registration, because
  // callbacks are compared by owner and method.
  MsgFunc fn() { return MsgFunc(this, &Recorder::onMsg); }
  // Ends the registrations without destroying the object, so a test can treat the owner as dead
  // and still hold a valid reference to it.
  void die() { endRegistrations(); }

  std::function<void()> then;
  Args last;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class MessageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageManager::removeAll(); }
  void TearDown() override { MessageManager::removeAll(); }

  // Making a name again destroys the recorder that had it, so earlier references to that name must
  // not be used afterwards.
  Recorder& make(const std::string& name) {
    auto& r = recorders_[name];
    r = std::make_unique<Recorder>(name, &log);
    return *r;
  }
  // Returns a copy of the log, holding just the names from this one dispatch.
  std::vector<std::string> run(const std::string& key = "04012") {
    log.clear();
    MessageManager::dispatch(key);
    return log;
  }

  std::vector<std::string> log;
  std::map<std::string, std::unique_ptr<Recorder>> recorders_;
};

using Names = std::vector<std::string>;

struct OrderCase {
  const char* what;
  std::vector<std::pair<std::string, int>> adds;  // name, priority, in order
  Names expected;
};

TEST_F(MessageManagerTest, OrderFollowsPriorityAndInsertionRule) {
  // The cases follow from a list that is run from back to front: priority 1 appends and any other
  // number inserts at the front. Adding A with 1, Z with 0 and B with 1 gives the list Z, A, B,
  // which runs as B, A, Z. The size and sign of other numbers do not matter, so 5 and -3 act like
  // 0.
  const OrderCase cases[] = {
      {"one listener", {{"A", 1}}, {"A"}},
      {"priority 1 runs newest first", {{"A", 1}, {"B", 1}, {"C", 1}}, {"C", "B", "A"}},
      {"first with priority 0 is just the only one; a later priority 1 runs before it",
       {{"A", 0}, {"B", 1}},
       {"B", "A"}},
      {"priority 0 goes to the front and runs after everything, also after later priority 1",
       {{"A", 1}, {"Z", 0}, {"B", 1}},
       {"B", "A", "Z"}},
      {"of several front inserts the last one runs last", {{"A", 1}, {"Y", 0}, {"Z", 0}}, {"A", "Y", "Z"}},
      {"any priority other than 1 inserts at the front", {{"A", 1}, {"Y", 5}, {"Z", -3}}, {"A", "Y", "Z"}},
      {"duplicate add keeps the first position and priority", {{"A", 1}, {"B", 1}, {"A", 1}, {"A", 0}},
       {"B", "A"}},
  };
  for (const auto& c : cases) {
    MessageManager::removeAll();
    for (const auto& [name, prio] : c.adds) {
      // A name that comes twice in a case must give the same owner, or the duplicate add would
      // register a second listener. make() would replace the owner, so it is called only for new
      // names.
      Recorder& r = recorders_.count(name) ? *recorders_[name] : make(name);
      MessageManager::addListener("04012", r.fn(), prio);
    }
    EXPECT_EQ(run(), c.expected) << c.what;
    recorders_.clear();
  }
}

TEST_F(MessageManagerTest, RemoveAndHasListener) {
  Recorder& a = make("A");
  Recorder& b = make("B");
  EXPECT_FALSE(MessageManager::hasListener("04012"));
  MessageManager::addListener("04012", a.fn());
  // The second add of the same owner and method is ignored: one call is logged and one removal is
  // enough later.
  MessageManager::addListener("04012", a.fn());
  EXPECT_EQ(run(), Names{"A"});
  EXPECT_EQ(MessageManager::cmdTotal(), 1u);
  // Removing an unknown listener, or from an unknown key, is a no-op.
  MessageManager::removeListener("04012", b.fn());
  MessageManager::removeListener("nothing", a.fn());
  EXPECT_TRUE(MessageManager::hasListener("04012"));
  // One remove undoes the duplicate add.
  MessageManager::removeListener("04012", a.fn());
  EXPECT_FALSE(MessageManager::hasListener("04012"));
  EXPECT_EQ(MessageManager::cmdTotal(), 0u);
  EXPECT_EQ(run(), Names{});
}

TEST_F(MessageManagerTest, ListenerIdentityIsOwnerAndOperation) {
  Recorder& a = make("A");
  Recorder& b = make("B");
  // Same object, same method: one listener, however the callback was built.
  MessageManager::addListener("k", MsgFunc(&a, &Recorder::onMsg));
  MessageManager::addListener("k", a.fn());
  // Same method, another object: another listener.
  MessageManager::addListener("k", b.fn());
  // A lambda bound to an owner by tag.
  int tagged = 0;
  // A lambda has no method to compare, so the owner and the tag together identify it. Equal tags
  // on the same owner make the second add a duplicate and let a newly built callback remove the
  // first.
  auto lambda = [&tagged](const Args&) { ++tagged; };
  MessageManager::addListener("k", MsgFunc::bound(&a, "tag", lambda));
  MessageManager::addListener("k", MsgFunc::bound(&a, "tag", lambda));
  // The lambda writes to tagged and not to the log, so only the two recorders appear here, newest
  // first.
  EXPECT_EQ(run("k"), (Names{"B", "A"}));
  EXPECT_EQ(tagged, 1);
  MessageManager::removeListener("k", MsgFunc::bound(&a, "tag", lambda));
  run("k");
  // Still 1 after another dispatch, which shows that the removal found the lambda by its tag.
  EXPECT_EQ(tagged, 1);
  // One listener under several keys; removing from one key leaves the other.
  MessageManager::addListener("other", a.fn());
  MessageManager::removeListener("k", a.fn());
  EXPECT_EQ(run("other"), Names{"A"});
  EXPECT_EQ(run("k"), Names{"B"});
  // What remains is A under other and B under k.
  EXPECT_EQ(MessageManager::cmdTotal(), 2u);
}

TEST_F(MessageManagerTest, ValuesArePassedUnchangedAndShared) {
  Recorder& a = make("A");
  Recorder& b = make("B");
  MessageManager::addListener("30623", a.fn());
  MessageManager::addListener("30623", b.fn());
  Value award = Value::object({{"item", 5}});
  MessageManager::dispatch("30623", true, award, 120, "exp");
  ASSERT_EQ(a.last.size(), 4u);
  // The first argument must arrive as a bool and not be turned into a number.
  EXPECT_TRUE(a.last[0].isBool());
  // Both listeners get the very object that was dispatched, so a change made by one would be seen
  // by the other and by the sender.
  EXPECT_TRUE(a.last[1].sameRef(award));
  EXPECT_TRUE(b.last[1].sameRef(award));
  EXPECT_EQ(a.last[2].toInt(), 120);
  EXPECT_EQ(a.last[3].toText(), "exp");
  MessageManager::dispatch("30623");
  // A dispatch without arguments hands over an empty list, so values from the previous message do
  // not linger.
  EXPECT_TRUE(a.last.empty());
  // A dispatch of a key nobody hears is dropped quietly.
  MessageManager::dispatch("99999", 1);
}

// Changes made during a dispatch: every listener present at the start runs once unless it
// was removed before its turn; listeners added meanwhile wait for the next dispatch.
TEST_F(MessageManagerTest, ReentrantChangesDuringDispatch) {
  struct Case {
    const char* what;
    // Installs hooks on the recorders before the first run. first is the log of the dispatch in
    // which the change happens, second that of the next one without hooks.
    std::function<void(MessageManagerTest&, std::map<std::string, Recorder*>&)> setup;
    Names first;
    Names second;
  };
  auto add = [](Recorder* r, int prio = 1) { MessageManager::addListener("04012", r->fn(), prio); };
  // A, B and C are registered in that order and so run as C, B, A. A hook on C therefore acts
  // before B and A have had their turn, and a hook on B acts after C. N exists but is registered
  // only by the cases that add it.
  const Case cases[] = {
      {"self-removal leaves the others run once",
       [&](MessageManagerTest&, auto& r) {
         r["B"]->then = [&] { MessageManager::removeListener("04012", r["B"]->fn()); };
       },
       {"C", "B", "A"},
       {"C", "A"}},
      {"removing a listener that has not run: it is skipped and the caller runs once",
       [&](MessageManagerTest&, auto& r) {
         // B is still to come when C removes it, so it must be skipped, and the shorter list must
         // not make C run twice or A be missed.
         r["C"]->then = [&] { MessageManager::removeListener("04012", r["B"]->fn()); };
       },
       {"C", "A"},
       {"C", "A"}},
      {"removing every listener below: the dispatch ends normally",
       [&](MessageManagerTest&, auto& r) {
         r["C"]->then = [&] {
           MessageManager::removeListener("04012", r["B"]->fn());
           MessageManager::removeListener("04012", r["A"]->fn());
         };
       },
       {"C"},
       {"C"}},
      {"removing one that already ran changes nothing for this dispatch",
       [&](MessageManagerTest&, auto& r) {
         // C has had its turn already. Taking out its entry shifts the list, yet A must still be
         // reached exactly once.
         r["B"]->then = [&] { MessageManager::removeListener("04012", r["C"]->fn()); };
       },
       {"C", "B", "A"},
       {"B", "A"}},
      {"an appended listener waits for the next dispatch",
       [&](MessageManagerTest&, auto& r) { r["B"]->then = [&] { add(r["N"]); }; },
       {"C", "B", "A"},
       {"N", "C", "B", "A"}},
      {"a front insert skips nobody and waits for the next dispatch",
       [&](MessageManagerTest&, auto& r) { r["C"]->then = [&] { add(r["N"], 0); }; },
       {"C", "B", "A"},
       {"C", "B", "A", "N"}},
      {"removeAll during a dispatch stops it",
       [&](MessageManagerTest&, auto& r) { r["C"]->then = [] { MessageManager::removeAll(); }; },
       {"C"},
       {}},
      {"remove and re-add during a dispatch: the fresh entry waits",
       [&](MessageManagerTest&, auto& r) {
         r["C"]->then = [&] {
           r["C"]->then = nullptr;
           // The entry present at the start is gone, and the one added next counts as new, so A is
           // missing from this dispatch. As the newest entry it runs first in the next.
           MessageManager::removeListener("04012", r["A"]->fn());
           add(r["A"]);
         };
       },
       {"C", "B"},
       {"A", "C", "B"}},
  };
  for (const auto& c : cases) {
    MessageManager::removeAll();
    std::map<std::string, Recorder*> r;
    // Fresh recorders for each case, so no hook is carried over. The registry was emptied just
    // before, while the old owners were still there.
    for (const char* n : {"A", "B", "C", "N"}) r[n] = &make(n);
    add(r["A"]);
    add(r["B"]);
    add(r["C"]);
    c.setup(*this, r);
    EXPECT_EQ(run(), c.first) << c.what;
    // Without hooks the second run shows only what the first one left behind.
    for (auto& [n, rec] : r) rec->then = nullptr;
    EXPECT_EQ(run(), c.second) << c.what;
  }
}

TEST_F(MessageManagerTest, NestedDispatchOfTheSameKey) {
  Recorder& a = make("A");
  Recorder& b = make("B");
  int depth = 0;
  b.then = [&] {
    // depth is raised before the inner dispatch starts, so the inner call of B sees 1 and does not
    // dispatch again. Without the guard the recursion would not end.
    if (depth++ == 0) MessageManager::dispatch("04012");
  };
  MessageManager::addListener("04012", a.fn());
  MessageManager::addListener("04012", b.fn());
  // The outer B starts a complete inner run, B then A, before the outer dispatch goes on to its
  // own A.
  EXPECT_EQ(run(), (Names{"B", "B", "A", "A"}));
}

TEST_F(MessageManagerTest, DeadListenersAreSkippedAndDropped) {
  Recorder& a = make("A");
  Recorder& b = make("B");
  MessageManager::addListener("k", a.fn());
  MessageManager::addListener("k", b.fn());
  a.die();
  EXPECT_EQ(run("k"), Names{"B"});
  b.die();
  // No dispatch has happened since b died, so the query itself has to leave out dead listeners.
  EXPECT_FALSE(MessageManager::hasListener("k"));
  EXPECT_EQ(MessageManager::cmdTotal(), 0u);

  // An owner destroyed during a dispatch is not called afterwards.
  Recorder& c = make("C");
  Recorder& d = make("D");
  MessageManager::addListener("k", c.fn());
  MessageManager::addListener("k", d.fn());
  // D was added last and runs first, so C dies before its turn and must be passed over.
  d.then = [&] { c.die(); };
  EXPECT_EQ(run("k"), Names{"D"});
  EXPECT_EQ(MessageManager::cmdTotal(), 1u);
}

TEST_F(MessageManagerTest, DestroyedOwnerIsNeverCalledAndANewOneAtItsAddressRegisters) {
  // Two owners built one after the other in the same storage share the key (owner, method);
  // the dead registration must neither be called nor count as a duplicate.
  alignas(Recorder) unsigned char storage[sizeof(Recorder)];
  Recorder* old = new (storage) Recorder("old", &log);
  MessageManager::addListener("k", old->fn());
  // An object made by placement new has to be destroyed by hand. This ends its life while the
  // registration is still in the manager.
  old->~Recorder();
  Recorder* fresh = new (storage) Recorder("new", &log);
  ASSERT_EQ(static_cast<void*>(old), static_cast<void*>(fresh));
  // fresh has not registered yet. The stale entry names its address and method, so comparing those
  // alone would call the wrong object.
  EXPECT_EQ(run("k"), Names{});
  MessageManager::addListener("k", fresh->fn());
  // One call: the new registration was accepted although a dead one with an equal key had been
  // there.
  EXPECT_EQ(run("k"), Names{"new"});
  fresh->~Recorder();
  EXPECT_EQ(run("k"), Names{});
  EXPECT_FALSE(MessageManager::hasListener("k"));
}

}  // namespace
