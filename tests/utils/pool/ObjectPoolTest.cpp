/*
 * Checks the process-wide pools that keep used objects for later, one pool for each class.
 * addObject parks an object and makes the pool if there is none; getObject takes the newest one
 * out, or makes a fresh one unless told not to. A group name belongs to the pool and not to the
 * object, and clearing a group drops its pools whole. The tests tell parked objects from fresh
 * ones by pointer and by id.
 */
#include <gtest/gtest.h>

#include <memory>

#include "utils/ObjectPoolMgr.h"

using utils::ObjectPoolMgr;

namespace {

// Each test uses classes of its own: the pools are process-wide.
struct Item {
  // The virtual destructor makes the type polymorphic, so an object's real class can be found
  // through a pointer to Item.
  virtual ~Item() = default;
  int id = 0;
};
struct Cell : Item {};
struct Fighter : Item {};
struct Effect : Item {};
struct Line : Item {};
struct Npc : Item {};

// Callers pass an id other than 0, so an id of 0 marks an instance the pool made itself.
template <class T>
std::shared_ptr<T> make(int id) {
  auto o = std::make_shared<T>();
  o->id = id;
  return o;
}

TEST(ObjectPool, LastInFirstOutThenANewInstance) {
  auto a = make<Cell>(1), b = make<Cell>(2);
  ObjectPoolMgr::addObject(a, "Poll_grid");
  ObjectPoolMgr::addObject(b, "Poll_grid");
  EXPECT_EQ(ObjectPoolMgr::getObject<Cell>(), b);
  EXPECT_EQ(ObjectPoolMgr::getObject<Cell>(), a);
  auto fresh = ObjectPoolMgr::getObject<Cell>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, a);
  EXPECT_EQ(fresh->id, 0);
  // The fresh instance was handed out without being parked, so the pool is still empty; false asks
  // for null instead of another new one.
  EXPECT_EQ(ObjectPoolMgr::getObject<Cell>(false), nullptr);
}

// Without the check for duplicates, two callers could be given the same object and overwrite each
// other's state.
TEST(ObjectPool, ObjectReturnedTwiceIsHandedOutOnce) {
  auto a = make<Fighter>(1);
  ObjectPoolMgr::addObject(a, "fight_hero");
  ObjectPoolMgr::addObject(a, "fight_hero");
  EXPECT_EQ(ObjectPoolMgr::poolOf<Fighter>()->size(), 1u);
  EXPECT_EQ(ObjectPoolMgr::getObject<Fighter>(false), a);
  EXPECT_EQ(ObjectPoolMgr::getObject<Fighter>(false), nullptr);
  ObjectPoolMgr::addObject(a, "fight_hero");  // back after being taken out: fine
  EXPECT_EQ(ObjectPoolMgr::getObject<Fighter>(false), a);
}

TEST(ObjectPool, GroupIsTheOneNamedWhenThePoolWasMade) {
  ObjectPoolMgr::addObject(make<Effect>(1), "x");
  // The pool already exists under "x", so "y" is ignored: both objects survive clearing "y" and go
  // with "x".
  ObjectPoolMgr::addObject(make<Effect>(2), "y");
  EXPECT_EQ(ObjectPoolMgr::poolOf<Effect>()->size(), 2u);
  EXPECT_EQ(ObjectPoolMgr::getPoolsByGroup("x").size(), 1u);
  EXPECT_TRUE(ObjectPoolMgr::getPoolsByGroup("never").empty());
  ObjectPoolMgr::clearPoolsByGroup("y");
  EXPECT_EQ(ObjectPoolMgr::poolOf<Effect>()->size(), 2u);
  ObjectPoolMgr::clearPoolsByGroup("x");
  // Null rather than a pool of size 0: clearing removes the pool itself.
  EXPECT_EQ(ObjectPoolMgr::poolOf<Effect>(), nullptr);
  EXPECT_EQ(ObjectPoolMgr::getObject<Effect>(false), nullptr);
  EXPECT_TRUE(ObjectPoolMgr::getPoolsByGroup("x").empty());
  // The next return makes a new pool under the group named then.
  ObjectPoolMgr::addObject(make<Effect>(3), "z");
  EXPECT_EQ(ObjectPoolMgr::getPoolsByGroup("z").size(), 1u);
  EXPECT_EQ(ObjectPoolMgr::getObject<Effect>(false)->id, 3);
  ObjectPoolMgr::clearPoolsByGroup("never");
}

TEST(ObjectPool, ObjectOfAnotherClassIsNotStored) {
  // The pointer's type is the base class, so this compiles for the Line pool, and the mismatch can
  // only be found at run time.
  std::shared_ptr<Item> notALine = make<Npc>(1);
  ObjectPoolMgr::addObject<Line>(notALine, "MAP_LINE");
  ASSERT_NE(ObjectPoolMgr::poolOf<Line>(), nullptr);  // the pool is made all the same
  EXPECT_EQ(ObjectPoolMgr::getObject<Line>(false), nullptr);
  std::shared_ptr<Item> line = make<Line>(2);
  ObjectPoolMgr::addObject<Line>(line, "MAP_LINE");
  EXPECT_EQ(ObjectPoolMgr::getObject<Line>(false), line);
  ObjectPoolMgr::addObject<Line>(std::shared_ptr<Line>(), "MAP_LINE");  // null is ignored
  // The line was taken out just above, so a size of 0 shows that the null was not stored.
  EXPECT_EQ(ObjectPoolMgr::poolOf<Line>()->size(), 0u);
}

// The class named in the call picks the pool, not the object's own class, so callers must ask for
// Base to get it back.
TEST(ObjectPool, DerivedObjectsGoToTheBaseClassPoolWhenAsked) {
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  auto d = std::make_shared<Derived>();
  ObjectPoolMgr::addObject<Base>(d, "npc_item");
  EXPECT_EQ(ObjectPoolMgr::getObject<Base>(false), d);
  EXPECT_EQ(ObjectPoolMgr::poolOf<Derived>(), nullptr);
}

}  // namespace
