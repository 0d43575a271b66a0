// The slots, the lift, walls and the one-shot waits of the tutorial kit.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/RoleData.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideKitFixture.h"
#include "modules/guide/GuideLift.h"
#include "modules/guide/GuideNextShow.h"
#include "modules/guide/GuideRing.h"
#include "modules/guide/GuideSignal.h"
#include "modules/guide/GuideSlots.h"
#include "modules/guide/GuideWalls.h"
#include "platform/value/Value.h"

namespace guidetest {

using events::ModuleMsgEvent;
using modules::guide::GuideLift;
using modules::guide::GuideNextShow;
using modules::guide::GuideRing;
using modules::guide::GuideSignal;
using modules::guide::GuideSlots;
using modules::guide::GuideWalls;
using platform::Value;

class GuideMeansTest : public GuideKitTest {
 protected:
  // The slots, the finished flag and the role record are global, so they are reset here before the
  // base fixture takes the stage down.
  void TearDown() override {
    core::Global::guide.clear();
    core::Global::guideOver = false;
    data::DataManager::setData("role_data", Value());
    GuideKitTest::TearDown();
  }

 public:
  // Public because the tests form &GuideMeansTest::count from classes derived from this one, which
  // C++ refuses for a protected member.
  void count() { ++calls; }
  int calls = 0;
};

TEST_F(GuideMeansTest, OnlyTheText0IsDone) {
  // A slot is pending unless its text is exactly "0", so "x" and "5" both count as pending. Slots
  // missing from a short list count as done: "1,1" leaves 2 to 7 not pending. The plain number 1
  // is read as a list with one entry.
  struct Case {
    Value setp;
    std::vector<bool> pending;  // slots 0 .. 7
  } cases[] = {
      {Value("0,0,0,0,0,0,0,0"), {false, false, false, false, false, false, false, false}},
      {Value("1,1,1,1,5,0,0,0"), {true, true, true, true, true, false, false, false}},
      {Value(1), {true, false, false, false, false, false, false, false}},
      {Value("5,x,0,1"), {true, true, false, true, false, false, false, false}},
      {Value("1,1"), {true, true, false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    core::Global::guide = data::RoleData::guideSlots(Value::object({{"guide_setp", c.setp}}));
    for (std::size_t i = 0; i < c.pending.size(); ++i)
      EXPECT_EQ(GuideSlots::pending(i), c.pending[i]) << c.setp.toText() << " slot " << i;
    EXPECT_FALSE(GuideSlots::pending(30)) << "a slot never sent";
  }
}

TEST_F(GuideMeansTest, ClearingASlotChangesTheWorkingCopyOnly) {
  core::Global::setGuide("1,0,0,0,5,0,0,1");
  ASSERT_FALSE(core::Global::guideOver);
  // OPENING is slot 0 and the arena calls work on slot 7, as the expectations below show.
  GuideSlots::clear(GuideSlots::OPENING);
  GuideSlots::clearArena();
  EXPECT_FALSE(GuideSlots::pending(0));
  EXPECT_FALSE(GuideSlots::pending(7));
  EXPECT_FALSE(core::Global::guideOver) << "computed at login only";
  GuideSlots::armArena();
  EXPECT_EQ(GuideSlots::value(7), "1");
  EXPECT_TRUE(GuideSlots::pending(7));
}

// The working copy and the stored record are given different values for slot 4, 5 and 6, so the
// answer shows which of the two was read.
TEST_F(GuideMeansTest, TheFormationSlotIsReadFromTheRoleRecord) {
  core::Global::setGuide("0,0,0,0,5,0,0,0");
  EXPECT_EQ(GuideSlots::formation(), "0") << "no record stored";
  data::DataManager::setData("role_data", Value::object({{"guide_setp", "0,0,0,0,6,0,0,0"}}));
  EXPECT_EQ(GuideSlots::formation(), "6");
  // Clearing slot 4 of the working copy must not change the answer, which still comes from the
  // record.
  core::Global::guide[4] = "0";
  EXPECT_EQ(GuideSlots::formation(), "6");
  // A record too short to have a slot 4 reads as "0", the same answer as having no record.
  data::DataManager::setData("role_data", Value::object({{"guide_setp", "1,1"}}));
  EXPECT_EQ(GuideSlots::formation(), "0");
}

TEST_F(GuideMeansTest, ALiftKeepsTheObjectsStagePlaceAndGivesItBack) {
  auto owner = std::make_shared<platform::Sprite>();
  // With the owner at 817 and the target at 30 inside it, the target stands at 847 on the stage.
  // The overlay is at 0, so that sum is the y handed to the lift.
  owner->setY(817);
  stage->addChild(owner);
  auto a = std::make_shared<platform::Quad>(10, 10), target = std::make_shared<platform::Quad>(70, 90),
       c = std::make_shared<platform::Quad>(10, 10);
  owner->addChild(a);
  owner->addChild(target);
  owner->addChild(c);
  target->setPosition(285, 30);
  auto overlay = std::make_shared<platform::Sprite>();
  stage->addChild(overlay);
  GuideWalls::dim(*overlay);
  {
    GuideLift lift;
    lift.lift(target, *overlay, 817 + 30);
    EXPECT_EQ(target->parent(), overlay.get());
    EXPECT_EQ(overlay->getChildIndex(target.get()), 1) << "above the dim";
    EXPECT_EQ(target->getBounds(stage.get()).y, 847);
    // The target covers x 285 to 355 and y 847 to 937, so this is its centre; the dim below it
    // must not win the touch.
    EXPECT_EQ(stage->hitTest({320, 892}), target.get());
    // With no argument the object returns to the index and y it had: between its two siblings, at
    // 30.
    lift.giveBack();
    EXPECT_EQ(target->parent(), owner.get());
    EXPECT_EQ(owner->getChildIndex(target.get()), 1);
    EXPECT_EQ(target->y(), 30);
    // An ending without the expected touch: the lift's end gives it back on top.
    lift.lift(target, *overlay, 0);
    // TOP ignores the old index 1 and puts the target after both siblings, at 2.
    lift.giveBack(GuideLift::TOP);
    EXPECT_EQ(owner->getChildIndex(target.get()), 2);
    // Left lifted on purpose, so that only the lift's destructor can bring the target home.
    lift.lift(target, *overlay, 0);
  }
  EXPECT_EQ(target->parent(), owner.get()) << "given back when the lift goes";
  EXPECT_EQ(target->y(), 30);
}

// The siblings are counted without the target. With 4 of them it goes in at 4 - 2 = 2 and two stay
// above it; with 0, 1 or 2 the result is held at 0.
TEST_F(GuideMeansTest, UnderTheTwoTopmostNeverGoesBelowIndex0) {
  auto overlay = std::make_shared<platform::Sprite>();
  for (int siblings : {0, 1, 2, 4}) {
    auto owner = std::make_shared<platform::Sprite>();
    auto target = std::make_shared<platform::Quad>(5, 5);
    owner->addChild(target);
    for (int i = 0; i < siblings; ++i) owner->addChild(std::make_shared<platform::Quad>(1, 1));
    GuideLift lift;
    lift.lift(target, *overlay, 0);
    lift.giveBack(GuideLift::UNDER_TOP_TWO);
    EXPECT_EQ(owner->getChildIndex(target.get()), std::max(0, siblings - 2)) << siblings;
  }
}

// Covers two ways to lose the parent: the owner is destroyed while its child is lifted, or it is
// still referenced but has been disposed. In both cases giveBack must take the target out of the
// overlay and leave it with no parent, and the same lift can be used again afterwards.
TEST_F(GuideMeansTest, AnObjectWhoseParentHasGoneIsLetGo) {
  auto overlay = std::make_shared<platform::Sprite>();
  auto target = std::make_shared<platform::Quad>(5, 5);
  GuideLift lift;
  {
    auto owner = std::make_shared<platform::Sprite>();
    owner->addChild(target);
    lift.lift(target, *overlay, 0);
  }
  lift.giveBack();
  EXPECT_EQ(target->parent(), nullptr);
  auto disposed = std::make_shared<platform::Sprite>();
  disposed->addChild(target);
  lift.lift(target, *overlay, 0);
  disposed->dispose();
  lift.giveBack();
  EXPECT_EQ(target->parent(), nullptr);
  EXPECT_FALSE(lift.holding());
}

TEST_F(GuideMeansTest, WallsTakeTouchesAtAlpha0AndLeaveTheirHoleOpen) {
  auto under = std::make_shared<platform::Quad>(640, 960);
  stage->addChild(under);
  auto overlay = std::make_shared<platform::Sprite>();
  stage->addChild(overlay);
  // This wall ends at y 493, so the touch at (100, 100) meets it, while the touches near y 900
  // depend on the bottom wall alone.
  auto invisible = GuideWalls::wall(*overlay, 0, 0, 640, 493, GuideWalls::INVISIBLE);
  GuideWalls::bottomWall(*overlay);
  EXPECT_EQ(stage->hitTest({100, 100}), invisible.get());
  EXPECT_NE(stage->hitTest({100, 900}), under.get());
  EXPECT_NE(stage->hitTest({500, 900}), under.get());
  EXPECT_EQ(stage->hitTest({320, 892}), under.get()) << "the adventure entry stays open";
  // The quad's corner is at (400, 600), so the touch at (440, 640) is 40 points inside it. It has
  // alpha 0 and still has to be the target.
  auto click = GuideRing::clickQuad(*overlay, 400, 600);
  EXPECT_EQ(stage->hitTest({440, 640}), click.get());
  EXPECT_EQ(click->alpha(), 0);
}

// The ring's corner lies 91.5 left of and above the given centre: 320 - 91.5 = 228.5, 892 - 91.5 =
// 800.5 and 590 - 91.5 = 498.5. It must not be touchable, or it would cover the very thing it
// points at.
TEST_F(GuideMeansTest, TheRingIsCentredOnItsTarget) {
  auto overlay = std::make_shared<platform::Sprite>();
  auto ring = GuideRing::ringAround(*overlay, 320, 892);
  EXPECT_EQ(ring->x(), 230 - 1.5);
  EXPECT_EQ(ring->y(), 800.5);
  EXPECT_FALSE(ring->touchable());
  EXPECT_EQ(GuideRing::ringAround(*overlay, 590, 177)->x(), 498.5);
}

TEST_F(GuideMeansTest, TheNextScreenIsTheFirstModShowWhoeverSendsIt) {
  GuideNextShow next;
  next.wait(platform::Callback<>(this, &GuideMeansTest::count));
  // The first message ends the wait whatever screen it names; the second finds nobody waiting, so
  // the count stays at 1.
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW, Value("home.Home"));
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW, Value("fuben.Fuben"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(next.waiting());
  {
    // This wait is destroyed before any message comes, so the dispatch after the block must not
    // reach the callback.
    GuideNextShow gone;
    gone.wait(platform::Callback<>(this, &GuideMeansTest::count));
  }
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW, Value("home.Home"));
  EXPECT_EQ(calls, 1);
}

TEST_F(GuideMeansTest, AFeatureClosedSignalEndsItsWaitOnceAndAloneDoesNothing) {
  // Sent with no wait in place, this must neither fail nor be remembered for the wait set up next.
  core::MessageManager::dispatch(ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY);
  GuideSignal signal;
  signal.wait(ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY, platform::Callback<>(this, &GuideMeansTest::count));
  // A different signal must leave the wait standing; of the two matching ones that follow, only
  // the first counts.
  core::MessageManager::dispatch(ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY);
  EXPECT_EQ(calls, 0);
  core::MessageManager::dispatch(ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY);
  core::MessageManager::dispatch(ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY);
  EXPECT_EQ(calls, 1);
}

}  // namespace guidetest
