// The meridian lesson's three pictures on the HUD, the strengthening lesson on the real
// strengthening page, and every ending of the four lessons.
#include <gtest/gtest.h>

#include <functional>

#include "LessonFixture.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/drop/DropUI.h"
#include "modules/guide/GuideSteps.h"
#include "platform/input/TouchProcessor.h"
#include "support/equip/EquipFixture.h"
#include "support/guide/LiveSteps.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

using events::ModuleMsgEvent;
using modules::guide::Guide04;
using modules::guide::Guide05;
using modules::guide::Guide06;
using modules::guide::Guide17;
using platform::Value;

namespace {

// An object counts as within itself. A null object or a null root gives false.
bool within(const platform::DisplayObject* o, const platform::DisplayObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

class MeridianLessonTest : public guidetest::LessonTest {
 protected:
  // Once the lesson has ended mySp is null and this is false everywhere, so a false answer means
  // an open spot only while the lesson is live.
  bool walled(double x, double y) { return within(hitAt(x, y), Guide05::mySp.get()); }
};

TEST_F(MeridianLessonTest, ThePortraitThenThePageThenTheEntry) {
  Guide05::create()->toNavLayer();
  ASSERT_TRUE(navHolds(Guide05::mySp.get()));
  EXPECT_EQ(Guide05::step, 1);
  EXPECT_TRUE(ui().locked());
  // Picture 1: only the portrait's corner is open above the locked HUD.
  EXPECT_FALSE(walled(70, 50));
  // The first and third points lie just right of and just below the open corner around (70, 50)
  // and mark its limits; the others sample the rest of the screen.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{145, 50}, {600, 50}, {70, 105}, {320, 500}, {600, 815}})
    EXPECT_TRUE(walled(x, y)) << x << "," << y;

  // The lesson follows messages: GUIDE_BODIY leads to picture 2 and GUIDE_BODIY_STEP to picture 3.
  // The HUD stays locked through the first two.
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_BODIY);
  EXPECT_EQ(Guide05::step, 2);
  EXPECT_TRUE(ui().locked());
  // Picture 2: the information tab and the close mark are patched, the rest of the page is open.
  EXPECT_TRUE(walled(71, 151));
  EXPECT_TRUE(walled(602, 151));
  EXPECT_FALSE(walled(320, 500));
  EXPECT_FALSE(walled(200, 151));
  // Sent again while picture 2 is up, the message must not push the lesson further.
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_BODIY);
  EXPECT_EQ(Guide05::step, 2) << "heard once";

  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_BODIY_STEP);
  EXPECT_EQ(Guide05::step, 3);
  EXPECT_FALSE(ui().locked());
  // Picture 3: the page above stays usable; below, only the adventure entry.
  EXPECT_FALSE(walled(320, 500));
  // These two points lie on either side of the adventure entry at (320, 892), which is the one gap
  // in the lower walls.
  EXPECT_TRUE(walled(100, 900));
  EXPECT_TRUE(walled(540, 900));
  EXPECT_TRUE(onHud(320, 892));
  auto ring = Guide05::mySp->getChildByName("guideRing");
  ASSERT_TRUE(ring);
  // The ring's corner is 90 left of and 92 above the entry's touch point (320, 892), slightly off
  // the 228.5 and 800.5 that GuideRing::ringAround gives for the same point.
  EXPECT_EQ(ring->x(), 230);
  EXPECT_EQ(ring->y(), 800);

  tap(320, 892);
  EXPECT_FALSE(Guide05::mySp);
  EXPECT_EQ(Guide05::step, 0);
  EXPECT_FALSE(ui().locked());
  ASSERT_TRUE(pumpUntil([&] { return reports() == std::vector<int>{6}; }));
}

class StrengthLessonTest : public testsupport::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    testsupport::resetLiveSteps();
  }
  void TearDown() override {
    testsupport::resetLiveSteps();
    EquipTest::TearDown();
  }
  // Opens the strengthening page on the main hero first and only then starts the lesson, whose
  // first picture points at a button of that page. The frame lets both settle before a test
  // touches anything.
  void start() {
    const Value main = data::DataManager::getMainHeroData();
    openStrong(Value::object({{"page", 0}, {"heroId", main.get("id")}, {"itemId", 8001}}));
    Guide06::create()->toNavLayer();
    frame();
  }
  // Gives 0 when no lesson is live, so a test can compare pictures without first checking for one.
  int picture() const { return Guide06::mySp ? Guide06::mySp->picture() : 0; }
  bool onHud(double x, double y) { return within(stage->hitTest({x, y}), menu->_bottomUI.get()); }
};

TEST_F(StrengthLessonTest, OnlyTheSpotOverTheFirstStrengthenButtonMovesItOn) {
  start();
  EXPECT_EQ(Guide06::step, 1);
  EXPECT_TRUE(ui().locked());
  // Touches outside the 115 x 37 spot meet a wall.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{455, 511}, {580, 511}, {517, 490}, {517, 533}, {100, 700}}) {
    // Taken as centred on (517, 511), the spot spans about x 460 to 574 and y 493 to 529, so the
    // first four points each miss one edge by a few points.
    tap(x, y);
    EXPECT_EQ(picture(), 1) << x << "," << y;
  }
  // Queued before the tap, because the tap itself sends the 06006 request that this reply answers.
  queueCanned("06006", "strong");
  tap(517, 511);
  ASSERT_EQ(picture(), 2);
  EXPECT_TRUE(waitRequests("06006", 1)) << "the button strengthens as usual";
  // Picture and step are separate here: the second picture is up while step is still 1.
  EXPECT_EQ(Guide06::step, 1);
  EXPECT_FALSE(ui().locked());
  // Two points off the entry must not reach the HUD, although it is unlocked by now.
  EXPECT_FALSE(onHud(100, 900));
  EXPECT_FALSE(onHud(320, 500));
  EXPECT_TRUE(onHud(320, 892));

  tap(320, 892);
  EXPECT_FALSE(Guide06::mySp);
  EXPECT_EQ(Guide06::step, 0);
  EXPECT_FALSE(ui().locked());
  // Accepts any 03040 request with step 7, whatever other reports are in the log.
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& r : sent("03040")) if (r.get("step").toInt() == 7) return true;
    return false;
  }));
}

TEST_F(StrengthLessonTest, ATouchThatEndsOffTheButtonDoesNotMoveItOn) {
  start();
  auto& t = stage->touches();
  // The touch begins on the button and is let go at x 620, beyond the spot's right edge. Only a
  // touch that also ends on the button may move the lesson on.
  t.began(517, 511);
  t.moved(620, 511);
  t.ended(620, 511);
  frame();
  EXPECT_EQ(picture(), 1);
  EXPECT_TRUE(ui().locked());
}

// Every way each lesson ends leaves no lesson, no step and an unlocked HUD.
class LessonEndingsTest : public guidetest::LessonTest {};

// Runs each lesson against each ending, four by four. Guide06 has no ending by messages alone, so
// that pair is skipped and 15 runs remain.
TEST_F(LessonEndingsTest, EveryEndingOfEveryLesson) {
  using Make = std::function<platform::DisplayObject*()>;
  using End = std::function<void()>;
  const auto dispatch = [](std::vector<const char*> ids) {
    // Captures the ids by value, since the returned function is called long after dispatch has
    // returned.
    return [ids] {
      for (const char* id : ids) core::MessageManager::dispatch(id);
    };
  };
  // Each lesson is a type of its own with its own static mySp and step, so the table reaches them
  // through functions.
  struct Lesson {
    const char* name;
    Make make;
    std::function<bool()> live;
    std::function<int()> step;
    End ownEnd;
  };
  const Lesson lessons[] = {
      {"Guide04", [] { auto g = Guide04::create(); g->toNavLayer(); return g.get(); }, [] { return !!Guide04::mySp; },
       [] { return Guide04::step; },
       dispatch({ModuleMsgEvent::GUIDE_TEAM, ModuleMsgEvent::GUIDE_TEAM_STEP, ModuleMsgEvent::GUIDE_TEAM_END})},
      {"Guide17", [] { auto g = Guide17::create(); g->toNavLayer(); return g.get(); }, [] { return !!Guide17::mySp; },
       [] { return Guide17::step; },
       dispatch({ModuleMsgEvent::GUIDE_TEAM, ModuleMsgEvent::GUIDE_TEAM_STEP, ModuleMsgEvent::GUIDE_TEAM_END})},
      {"Guide05", [] { auto g = Guide05::create(); g->toNavLayer(); return g.get(); }, [] { return !!Guide05::mySp; },
       [] { return Guide05::step; },
       dispatch({ModuleMsgEvent::GUIDE_BODIY, ModuleMsgEvent::GUIDE_BODIY_STEP, ModuleMsgEvent::GUIDE_BODIY_END})},
      {"Guide06", [] { auto g = Guide06::create(); g->toNavLayer(); return g.get(); }, [] { return !!Guide06::mySp; },
       [] { return Guide06::step; }, nullptr},
  };
  // Declared outside the endings so that the dialog outlives the click and is destroyed only after
  // the checks.
  std::shared_ptr<modules::drop::DropUI> drop;
  const std::pair<const char*, End> endings[] = {
      {"guideOver", [] { testsupport::resetLiveSteps(); }},
      {"是", [&] {
         drop = std::make_shared<modules::drop::DropUI>();
         drop->clickYes();
       }},
      {"否", [&] {
         drop = std::make_shared<modules::drop::DropUI>();
         drop->clickNo();
       }},
      {"own", nullptr},
  };
  for (const auto& l : lessons) {
    for (const auto& [how, end] : endings) {
      // A null ending in the table stands for the lesson's own one.
      const End e = end ? end : l.ownEnd;
      if (!e) continue;
      SCOPED_TRACE(std::string(l.name) + " " + how);
      // Part-way through, so that the ending meets a later picture too.
      auto* made = l.make();
      if (std::string(how) != "own") {
        // The last digit of the name picks the message that leads to a later picture. Guide06 gets
        // none and is ended on its first picture. The "own" ending is not advanced here because it
        // sends the whole chain itself.
        if (l.name[6] == '4' || l.name[6] == '7') core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_TEAM);
        if (l.name[6] == '5') core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_BODIY);
      }
      // Checked before the ending runs; otherwise the checks after it would also pass for a lesson
      // that never started.
      ASSERT_TRUE(ui().locked());
      ASSERT_TRUE(l.live());
      e();
      EXPECT_FALSE(l.live());
      EXPECT_EQ(l.step(), 0);
      EXPECT_FALSE(ui().locked());
      // The pointer is only compared and never followed, as the lesson may already be destroyed.
      for (int i = 0; i < layers.NavLayer->numChildren(); ++i) EXPECT_NE(layers.NavLayer->getChildAt(i).get(), made);
      if (drop) drop->destroy();
      drop.reset();
    }
  }
}

TEST_F(LessonEndingsTest, BothAnswersOfTheConnectionDialogEndTheToursToo) {
  for (const bool yes : {true, false}) {
    // The tours are put in place by hand at step 4 instead of being played up to there. Only
    // Guide16 is also on the navigation layer, so the loop below looks for that one.
    modules::guide::Guide10::mySp = std::make_shared<modules::guide::Guide10>();
    modules::guide::Guide10::step = 4;
    modules::guide::Guide16::mySp = std::make_shared<modules::guide::Guide16>();
    modules::guide::Guide16::step = 4;
    layers.NavLayer->addChild(modules::guide::Guide16::mySp);
    const auto* tour = modules::guide::Guide16::mySp.get();
    auto drop = std::make_shared<modules::drop::DropUI>();
    yes ? drop->clickYes() : drop->clickNo();
    EXPECT_FALSE(modules::guide::Guide10::mySp) << yes;
    EXPECT_FALSE(modules::guide::Guide16::mySp) << yes;
    EXPECT_EQ(modules::guide::Guide10::step + modules::guide::Guide16::step, 0) << yes;
    for (int i = 0; i < layers.NavLayer->numChildren(); ++i) EXPECT_NE(layers.NavLayer->getChildAt(i).get(), tour);
    drop->destroy();
  }
}

}  // namespace
