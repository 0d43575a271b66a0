/*
 * Drives scroll containers and lists on a stage with simulated touches and simulated time. A drag
 * alternates finger moves with 60 Hz frames, and further frames after the release let the throw,
 * snap or elastic return play out before positions are checked. The clock and the juggler are
 * shared by the whole process, so the test fixture resets both around each test. The list tests
 * also count how many row renderers are built, since rows are expected to be reused.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchProcessor.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollContainer.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Moves the clock and the frame clock together, one 60 Hz frame at a time.
void frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock counts in milliseconds and the juggler in seconds; both must move by the same
    // sixtieth of a second, or touch times and animations drift apart.
    Clock::instance().advance(1000.0 / 60);
    Juggler::main().advanceTime(1.0 / 60);
  }
}

// Frames run before each move, so steps and framesPerStep set the finger's speed: 150 points in 10
// steps of 3 frames take half a second, which is 300 points a second. No frame runs between the
// last move and the release, so the finger does not rest before letting go.
void drag(Stage& s, double x0, double y0, double x1, double y1, int steps, int framesPerStep = 1) {
  s.touches().began(x0, y0);
  for (int i = 1; i <= steps; ++i) {
    frames(framesPerStep);
    s.touches().moved(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  }
  s.touches().ended(x1, y1);
}

// A 300 by 50 row, which is where the 50s and 300s in the expected list positions come from. The
// made counter is static and runs on across tests, so a test that reads it must set it to 0 first.
class Row : public ItemRenderer {
 public:
  Row() {
    addChild(std::make_shared<Quad>(300, 50, 0x336699));
    ++made;
  }
  static inline int made = 0;
  int commits = 0;

 protected:
  void commitData() override { ++commits; }
};

}  // namespace

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Virtual time starts at 0 and moves only through frames(), so the results do not depend on
    // how fast the machine runs.
    Clock::instance().useVirtual(0);
    Juggler::main().purge();
  }
  void TearDown() override {
    Juggler::main().purge();
    Clock::instance().useReal();
  }
  StagePtr stage = std::make_shared<Stage>();
};

TEST_F(ScrollTest, PageSnappingContainerReportsPage1AfterADrag) {
  auto pager = std::make_shared<ScrollContainer>(240, 100);
  pager->setVerticalScrollPolicy(ScrollPolicy::Off);
  pager->setSnapToPages(true);
  pager->setPosition(77.5, 70);
  pager->addContent(std::make_shared<Quad>(240, 100, 0xFF0000));
  auto page2 = std::make_shared<Quad>(240, 100, 0x00FF00);
  page2->setX(240);
  pager->addContent(page2);
  stage->addChild(pager);
  std::vector<std::string> events;
  std::vector<int> restingPages;  // what a page tracker listening to "scroll" sees at rest
  for (const char* type : {ScrollContainer::SCROLL_START, ScrollContainer::SCROLL_COMPLETE})
    pager->addEventListener(type, EventListener::anonymous([&events](Event& e) { events.push_back(e.type()); }));
  // Records a page only if isScrolling() is already false during a "scroll" event, so the
  // container has to clear that state before it sends the last one. The pager is captured by
  // reference because a shared pointer kept in its own listener would keep it alive.
  pager->addEventListener(ScrollContainer::SCROLL, EventListener::anonymous([&](Event&) {
    if (!pager->isScrolling()) restingPages.push_back(pager->horizontalPageIndex());
  }));

  // 150 is more than half of the 240-point page, so even a slow drag goes on to page 1.
  drag(*stage, 280, 120, 130, 120, 10, 3);  // 150 points left, slowly
  EXPECT_TRUE(pager->isScrolling());
  frames(40);
  EXPECT_FALSE(pager->isScrolling());
  EXPECT_EQ(pager->horizontalPageIndex(), 1);
  EXPECT_DOUBLE_EQ(pager->horizontalScrollPosition(), 240);
  EXPECT_EQ(events, (std::vector<std::string>{"scrollStart", "scrollComplete"}));
  EXPECT_EQ(restingPages, std::vector<int>{1});

  // 70 points are less than half a page, so only the speed of the throw, 70 points in two frames,
  // can bring page 0 back.
  drag(*stage, 130, 120, 200, 120, 2, 1);  // a quick flick back
  frames(40);
  EXPECT_EQ(pager->horizontalPageIndex(), 0);
  EXPECT_EQ(restingPages, (std::vector<int>{1, 0}));
}

TEST_F(ScrollTest, DragDoesNotTriggerAButtonInsideAndATapDoes) {
  auto box = std::make_shared<ScrollContainer>(300, 200);
  box->setPosition(0, 0);
  auto b = std::make_shared<Button>();
  b->setUpSkin(std::make_shared<Quad>(300, 100, 0xFFFFFF));
  int triggered = 0;
  b->addEventListener(Event::TRIGGERED, EventListener::anonymous([&](Event&) { ++triggered; }));
  box->addContent(b);
  auto below = std::make_shared<Quad>(300, 400, 0x888888);
  below->setY(100);
  box->addContent(below);
  stage->addChild(box);
  // The content is 100 + 400 = 500 tall in a view of 200, which leaves 300 to scroll.
  EXPECT_DOUBLE_EQ(box->maxVerticalScrollPosition(), 300);
  drag(*stage, 150, 90, 150, 60, 5);  // ends over the button, after scrolling 30 points
  frames(60);
  EXPECT_EQ(triggered, 0);
  EXPECT_GT(box->verticalScrollPosition(), 0);
  // Back to the top, so that the tap at y 50 lands in the middle of the button.
  box->setVerticalScrollPosition(0);
  stage->touches().tap(150, 50);
  EXPECT_EQ(triggered, 1);
}

TEST_F(ScrollTest, ContentOutsideTheViewIsClipped) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  rf.stage().setColor(0x000000);
  auto box = std::make_shared<ScrollContainer>(100, 100);
  box->setPosition(50, 50);
  box->addContent(std::make_shared<Quad>(300, 300, 0xFF0000));
  rf.stage().addChild(box);
  auto snap = rf.snap();
  EXPECT_TRUE(snap->at(100, 100).near(0xFF0000));
  // The box covers 50 to 150 on both axes. The quad would reach 350 without clipping, so black at
  // 200 proves the cut.
  EXPECT_TRUE(snap->at(200, 100).near(0x000000));
  EXPECT_TRUE(snap->at(100, 200).near(0x000000));
  box->setVerticalScrollPosition(1000);  // clamped
  EXPECT_DOUBLE_EQ(box->verticalScrollPosition(), 200);
}

TEST_F(ScrollTest, ListOfAThousandRowsBuildsOnlyTheVisibleRenderers) {
  Row::made = 0;
  auto list = std::make_shared<List>(300, 400);
  list->setItemRendererFactory([] { return std::make_shared<Row>(); });
  std::vector<Value> items;
  for (int i = 0; i < 1000; ++i) items.push_back(Value(i));
  list->setDataProvider(items);
  stage->addChild(list);
  EXPECT_EQ(list->activeRenderers(), 8);  // 400 / 50
  EXPECT_LE(Row::made, 9);
  EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 1000 * 50 - 400);

  // Row 500 starts at 500 * 50 = 25000, so the view shows rows 500 to 507.
  list->setVerticalScrollPosition(25000);
  EXPECT_LE(list->activeRenderers(), 9);
  EXPECT_LE(Row::made, 10);  // renderers are reused while scrolling
  ASSERT_NE(list->rendererAt(500), nullptr);
  EXPECT_EQ(list->rendererAt(500)->data().toInt(), 500);
  EXPECT_DOUBLE_EQ(list->rendererAt(500)->y(), 25000);
  EXPECT_EQ(list->rendererAt(0), nullptr);

  drag(*stage, 150, 300, 150, 100, 10);
  frames(60);
  EXPECT_LE(Row::made, 10);
  // Where the throw comes to rest is not fixed, so the top row is worked out from the position:
  // 25230 / 50 is cut to 504, a row that is still partly visible.
  int first = static_cast<int>(list->verticalScrollPosition() / 50);
  ASSERT_NE(list->rendererAt(first), nullptr);
  EXPECT_EQ(list->rendererAt(first)->data().toInt(), first);
}

TEST_F(ScrollTest, ListSelectsTheTappedRowOnly) {
  auto list = std::make_shared<List>(300, 200);
  list->setItemRendererFactory([] { return std::make_shared<Row>(); });
  list->setDataProvider({Value("a"), Value("b"), Value("c"), Value("d"), Value("e")});
  stage->addChild(list);
  int changes = 0;
  list->addEventListener(Event::CHANGE, EventListener::anonymous([&](Event&) { ++changes; }));
  // y 75 lies in the second row, which spans 50 to 100.
  stage->touches().tap(100, 75);
  EXPECT_EQ(list->selectedIndex(), 1);
  EXPECT_EQ(list->selectedItem().toText(), "b");
  EXPECT_TRUE(list->rendererAt(1)->isSelected());
  stage->touches().tap(100, 175);
  EXPECT_EQ(list->selectedIndex(), 3);
  EXPECT_FALSE(list->rendererAt(1)->isSelected());
  stage->touches().tap(100, 175);  // the same row again: no change
  EXPECT_EQ(changes, 2);
  drag(*stage, 100, 180, 100, 20, 8);  // a drag selects nothing
  frames(60);
  EXPECT_EQ(changes, 2);
  // A tap that stops a moving list only stops it.
  drag(*stage, 100, 190, 100, 10, 3);
  // Five rows of 50 in a view of 200 can scroll only 50 points, so the 180-point drag pulls past
  // the end and two frames are too few for the list to settle.
  frames(2);
  ASSERT_TRUE(list->isScrolling());
  stage->touches().tap(100, 20);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_EQ(changes, 2);
  // Row 3 is still selected here, so turning selection off has to clear it as well as ignore later
  // taps.
  list->setSelectable(false);
  EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ScrollTest, HorizontalListWithGapLaysItemsInARow) {
  auto list = std::make_shared<List>(600, 50);
  list->setDirection(List::Direction::Horizontal);
  list->setGap(15);
  list->setItemRendererFactory([] { return std::make_shared<Row>(); });
  list->setDataProvider({Value(0), Value(1), Value(2)});
  stage->addChild(list);
  ASSERT_NE(list->rendererAt(1), nullptr);
  // One row of 300 and a gap of 15 put the second item at 315; the gaps count only between items,
  // hence two of them for three items below.
  EXPECT_DOUBLE_EQ(list->rendererAt(1)->x(), 315);
  EXPECT_DOUBLE_EQ(list->maxHorizontalScrollPosition(), 3 * 300 + 2 * 15 - 600);
}
