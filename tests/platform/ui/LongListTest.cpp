/*
 * Tests a vertical list that owns all its rows but keeps on the display list just those meeting
 * the visible window, plus a row held by a touch. Most tests place rows by hand or with stack,
 * move the window through scroll calls or finger drags, and then compare the attached rows with
 * ones worked out from heights and positions. Others check row taps, drawing and what happens to
 * rows while detached. The fixture drives a virtual clock, so throws and settles advance only with
 * the frames a test asks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameSteps.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/LongList.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using namespace platform::ui;
using uitest::drag;
using uitest::frames;

namespace {

// A sprite around one quad, which gives the row its height. Tests that resize a row do it through
// child 0, so the quad must stay the first child.
std::shared_ptr<Sprite> row(double h, double w = 300, std::uint32_t rgb = 0x336699) {
  auto r = std::make_shared<Sprite>();
  r->addChild(std::make_shared<Quad>(w, h, rgb));
  return r;
}

// n rows of height h at i * h, as the screens place them.
LongListPtr placedList(int n, double h, double viewH) {
  auto list = std::make_shared<LongList>(300, viewH);
  for (int i = 0; i < n; ++i) {
    auto r = row(h);
    r->setY(i * h);
    list->addRow(r);
  }
  return list;
}

// Asks the list about each index, while the next helper reads the real children. Comparing both
// catches a list whose bookkeeping and display list disagree.
std::vector<int> attached(const LongList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.rowCount(); ++i)
    if (list.isAttached(i)) out.push_back(i);
  return out;
}

// The rows on the display list, in child order, as list indexes.
std::vector<int> drawn(const LongList& list) {
  // Keeps the child order, so a row inserted at the wrong depth shows up as an index out of
  // sequence.
  std::vector<int> out;
  for (int i = 0; i < list.content()->numChildren(); ++i) out.push_back(list.indexOf(list.content()->getChildAt(i).get()));
  return out;
}

class LongListTest : public ::testing::Test {
 protected:
  // Clears what other tests left in the shared clock and juggler, so that frames only moves
  // animations started here.
  void SetUp() override {
    Clock::instance().useVirtual(0);
    Juggler::main().purge();
  }
  void TearDown() override {
    Juggler::main().purge();
    Clock::instance().useReal();
  }
  StagePtr stage = std::make_shared<Stage>();
};

}  // namespace

TEST_F(LongListTest, AttachesExactlyTheRowsThatMeetTheWindow) {
  // A row counts as meeting the window even if it only touches an edge. At 250 the window runs to
  // 750 and takes in rows 2 to 7. At 500000 row 4999 ends exactly on the upper edge and row 5005
  // starts on the lower one, which makes seven rows, however long the list is.
  struct Case {
    int rows;
    double position;
    std::vector<int> expected;
  };
  const Case cases[] = {{1000, 0, {0, 1, 2, 3, 4, 5}},  // row 5 touches the lower edge
                        {1000, 250, {2, 3, 4, 5, 6, 7}},
                        {10000, 0, {0, 1, 2, 3, 4, 5}},
                        {10000, 500000, {4999, 5000, 5001, 5002, 5003, 5004, 5005}},  // both edges touched
                        {10000, 999999, {9994, 9995, 9996, 9997, 9998, 9999}}};  // clamped to 999500
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows at " + std::to_string(c.position));
    auto list = placedList(c.rows, 100, 500);
    list->setVerticalScrollPosition(c.position);
    EXPECT_EQ(attached(*list), c.expected);
    EXPECT_EQ(drawn(*list), c.expected);
    EXPECT_EQ(list->attachedCount(), static_cast<int>(c.expected.size()));
  }
}

TEST_F(LongListTest, ScrollingBackAttachesRowsInListOrder) {
  auto list = placedList(50, 100, 500);
  list->setVerticalScrollPosition(1000);
  // At 1000 rows 9 to 15 were attached. The window now runs from 850 to 1350, so row 8 has to be
  // inserted before row 9 instead of being appended.
  list->setVerticalScrollPosition(850);
  EXPECT_EQ(drawn(*list), (std::vector<int>{8, 9, 10, 11, 12, 13}));
  list->setSize(300, 200);  // resizing culls too
  EXPECT_EQ(drawn(*list), (std::vector<int>{8, 9, 10}));
}

TEST_F(LongListTest, StackPlacesRowsOfDifferentHeightsAndRestackMeasuresAgain) {
  auto list = std::make_shared<LongList>(300, 300);
  std::vector<std::shared_ptr<Sprite>> rows = {row(50), row(150), row(100)};
  for (auto& r : rows) list->addRow(r);
  // Starts at 0 with gaps of 10: 50 + 10 gives 60, and 60 + 150 + 10 gives 220. The last row ends
  // at 320, with no gap counted after it.
  list->stack(0, 10);
  EXPECT_DOUBLE_EQ(rows[0]->y(), 0);
  EXPECT_DOUBLE_EQ(rows[1]->y(), 60);
  EXPECT_DOUBLE_EQ(rows[2]->y(), 220);
  EXPECT_DOUBLE_EQ(list->contentHeight(), 320);
  EXPECT_EQ(attached(*list), (std::vector<int>{0, 1, 2}));

  // Resizing a child does not move the rows below, so restack has to measure again. Row 2 then
  // starts at 60 + 300 + 10 = 370, below the window of 300, and the range is 470 - 300 = 170.
  static_cast<Quad&>(*rows[1]->getChildAt(0)).setSize(300, 300);
  list->restack();
  EXPECT_DOUBLE_EQ(rows[2]->y(), 370);
  EXPECT_EQ(attached(*list), (std::vector<int>{0, 1}));
  EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 170);

  // A stacked list keeps stacking rows added later, from top.
  auto fourth = row(40);
  list->addRowAt(fourth, 0);
  // The third argument centres rows across the view: a row 100 wide in a view of 300 lands at x
  // 100, and a full-width one at 0.
  list->stack(20, 10, true);
  EXPECT_DOUBLE_EQ(fourth->y(), 20);
  EXPECT_DOUBLE_EQ(rows[0]->y(), 70);
  EXPECT_DOUBLE_EQ(fourth->x(), 0);  // as wide as the view
  auto narrow = row(10, 100);
  list->addRow(narrow);
  EXPECT_DOUBLE_EQ(narrow->x(), 100);
  // The top of 20, then the four rows above with a gap of 10 after each: 40, 50, 300 and 100 high,
  // which makes 550.
  EXPECT_DOUBLE_EQ(narrow->y(), 20 + 50 + 60 + 310 + 110);
}

TEST_F(LongListTest, RestackThatShortensTheContentClampsThePosition) {
  auto list = std::make_shared<LongList>(300, 500);
  std::vector<std::shared_ptr<Sprite>> rows;
  for (int i = 0; i < 10; ++i) {
    rows.push_back(row(100));
    list->addRow(rows.back());
  }
  list->stack();
  list->scrollToEnd();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 500);
  // Ten rows of 60 make 600, so the range shrinks from 500 to 100 and the old position would lie
  // past the end. From 100 to 600 the window misses only row 0, which ends at 60.
  for (auto& r : rows) static_cast<Quad&>(*r->getChildAt(0)).setSize(300, 60);
  list->restack();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 100);
  EXPECT_EQ(attached(*list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(LongListTest, ProgrammaticScrollsClampToTheContent) {
  auto list = placedList(10, 100, 500);
  list->scrollToEnd();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 500);
  list->scrollToTop();
  // Row 9 starts at 900, but the content of 1000 allows no position beyond 500, so the row cannot
  // be brought to the top.
  list->scrollToRow(9);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 500);
  list->scrollToRow(3);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 300);
  // The window runs from 300 to 800, and rows 2 and 8 are attached because they touch its edges.
  EXPECT_EQ(attached(*list), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  list->scrollToRow(10);  // outside the rows: nothing
  list->scrollToRow(-1);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 300);

  // Removing rows clamps the position: six rows leave a range of 100.
  for (int i = 0; i < 4; ++i) list->removeRow(list->rowAt(list->rowCount() - 1), true);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 100);
  EXPECT_EQ(attached(*list), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Content of 300 in a view of 500 leaves no range, so whatever is asked for, the position stays
  // 0.
  auto shortList = placedList(3, 100, 500);
  for (double p : {1e9, 250.0, -5.0}) {
    shortList->setVerticalScrollPosition(p);
    EXPECT_DOUBLE_EQ(shortList->verticalScrollPosition(), 0);
  }
  shortList->scrollToEnd();
  shortList->scrollToRow(2);
  EXPECT_DOUBLE_EQ(shortList->verticalScrollPosition(), 0);
}

TEST_F(LongListTest, ExplicitContentHeightSetsTheRange) {
  auto list = placedList(3, 100, 500);
  list->setContentHeight(1200);
  EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 700);
  // A negative height goes back to the measured one: three rows make 300, less than the view, so
  // the range is 0 again.
  list->setContentHeight(-1);
  EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 0);
}

TEST_F(LongListTest, RowsAreOwnedAndBadCallsChangeNothing) {
  auto list = placedList(20, 100, 500);
  // Row 15 lies outside the window and has no parent, yet the list still holds it and finds its
  // index.
  auto far = list->rowAt(15);
  EXPECT_FALSE(list->isAttached(15));
  EXPECT_EQ(far->parent(), nullptr);
  EXPECT_EQ(list->indexOf(far.get()), 15);
  auto stranger = row(100);
  list->removeRow(stranger);
  // With 20 rows, index 20 would append, so 21 and -1 are out of range. These calls, the unknown
  // row and the null row must leave the count unchanged.
  list->addRowAt(row(100), 21);
  list->addRowAt(row(100), -1);
  list->addRow(nullptr);
  EXPECT_EQ(list->rowCount(), 20);
  EXPECT_EQ(list->rowAt(20), nullptr);
  EXPECT_EQ(list->rowAt(-1), nullptr);
  EXPECT_EQ(list->indexOf(stranger.get()), -1);

  list->addRowAt(far, 0);  // a row added again moves
  EXPECT_EQ(list->rowCount(), 20);
  EXPECT_EQ(list->indexOf(far.get()), 0);
  EXPECT_FALSE(list->isAttached(0));  // first now, but it keeps its y of 1500
  list->removeAllRows();
  EXPECT_EQ(list->rowCount(), 0);
  EXPECT_EQ(list->content()->numChildren(), 0);
}

TEST_F(LongListTest, DetachedRowsKeepTheirListenersAndGetStageEvents) {
  auto list = placedList(20, 100, 500);
  stage->addChild(list);
  auto r = list->rowAt(1);
  std::vector<std::string> events;
  for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
    r->addEventListener(type, EventListener::anonymous([&events](Event& e) { events.push_back(e.type()); }));
  int touches = 0;
  r->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([&touches](Event&) { ++touches; }));
  // Row 1 spans 100 to 200, so scrolling to 1000 detaches it and scrolling back attaches the same
  // object again, with one stage event each way.
  list->setVerticalScrollPosition(1000);
  list->setVerticalScrollPosition(0);
  EXPECT_EQ(events, (std::vector<std::string>{"removedFromStage", "addedToStage"}));
  stage->touches().tap(50, 150);
  // A tap reaches the listener twice, when it begins and when it ends.
  EXPECT_EQ(touches, 2);
  list->dispose();
  EXPECT_EQ(list->rowCount(), 0);
}

TEST_F(LongListTest, ATapAtRestIsARowTapAndADragIsNot) {
  auto list = placedList(30, 100, 500);
  stage->addChild(list);
  auto button = std::make_shared<Button>();
  button->setUpSkin(std::make_shared<Quad>(100, 50, 0xFFFFFF));
  std::static_pointer_cast<Sprite>(list->rowAt(2))->addChild(button);

  std::vector<int> rowTaps;
  list->addEventListener(LongList::ROW_TAP,
                         EventListener::anonymous([&](Event& e) { rowTaps.push_back(e.data()["index"].toInt()); }));
  // What isTap answers to the row, to a button inside it and to the list, at each touch's end.
  std::vector<std::string> answers;
  // Makes a listener that notes the asker and a plus or minus for isTap when a touch ends. It
  // holds the list by plain pointer, because the list owns the rows whose listeners these are.
  auto ask = [&](const char* who) {
    return EventListener::anonymous([&answers, l = list.get(), who](Event& e) {
      const TouchEvent* te = TouchEvent::cast(e);
      for (const Touch& t : te->touches())
        if (t.phase == TouchPhase::Ended) answers.push_back(std::string(who) + (l->isTap(t) ? "+" : "-"));
    });
  };
  button->addEventListener(TouchEvent::TOUCH, ask("button"));
  list->rowAt(2)->addEventListener(TouchEvent::TOUCH, ask("row"));
  list->addEventListener(TouchEvent::TOUCH, ask("list"));

  // Row 2 spans 200 to 300 and the button covers its upper left 100 by 50. The answers arrive from
  // the innermost object outwards.
  stage->touches().tap(50, 220);  // on the button of row 2
  EXPECT_EQ(rowTaps, std::vector<int>{2});
  EXPECT_EQ(answers, (std::vector<std::string>{"button+", "row+", "list+"}));

  answers.clear();
  rowTaps.clear();
  // The finger ends where it began, over the same button, so comparing start and end alone would
  // call this a tap. That it scrolled in between must rule it out for all three askers.
  drag(*stage, 50, 240, 50, 200, 4, 2, false);  // 40 points up, then back over the button
  for (int i = 1; i <= 4; ++i) {
    frames(2);
    stage->touches().moved(50, 200 + 10 * i);
  }
  // Resting takes the speed out of the release, so no throw is under way when the next tap comes.
  frames(20);
  stage->touches().ended(50, 240);
  EXPECT_TRUE(rowTaps.empty());
  EXPECT_EQ(answers, (std::vector<std::string>{"button-", "row-", "list-"}));
  frames(60);

  answers.clear();
  list->scrollToTop();
  // Row 4 spans 400 to 500 and has neither the button nor a listener of its own, so only the list
  // answers.
  stage->touches().tap(50, 420);  // the next touch counts again
  EXPECT_EQ(rowTaps, std::vector<int>{4});
  EXPECT_EQ(answers, std::vector<std::string>{"list+"});

  stage->touches().began(50, 420);  // began on row 4, ends on row 3
  stage->touches().ended(50, 350);
  EXPECT_EQ(rowTaps, std::vector<int>{4});
}

TEST_F(LongListTest, TheTouchThatStopsAThrowIsNoTapAndTheNextIs) {
  auto list = placedList(100, 100, 500);
  stage->addChild(list);
  std::vector<int> rowTaps;
  list->addEventListener(LongList::ROW_TAP,
                         EventListener::anonymous([&](Event& e) { rowTaps.push_back(e.data()["index"].toInt()); }));
  // The finger covers 400 points in four frames, which leaves enough speed for the list to be
  // moving still three frames after the release.
  drag(*stage, 50, 450, 50, 50, 4);  // a quick flick
  frames(3);
  ASSERT_TRUE(list->isScrolling());
  stage->touches().tap(50, 250);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_TRUE(rowTaps.empty());
  // The stopped position is not known beforehand, so the expected row is worked out from it:
  // window position plus 250, divided by the row height of 100.
  const int at = static_cast<int>((list->verticalScrollPosition() + 250) / 100);
  stage->touches().tap(50, 250);
  EXPECT_EQ(rowTaps, std::vector<int>{at});
}

TEST_F(LongListTest, ADragCarriesItsRowOutOfTheWindowAndKeepsScrolling) {
  auto list = placedList(100, 100, 500);
  stage->addChild(list);
  auto first = list->rowAt(0);
  drag(*stage, 50, 50, 50, -700, 25, 2, false);  // row 0 leaves the window after 100 points
  EXPECT_GT(list->verticalScrollPosition(), 600);
  // The drag's touch began on this row, so it stays attached far above the window while the finger
  // is down. After the release it is detached like any other row.
  EXPECT_TRUE(list->isAttached(0));  // held by its touch
  frames(20);
  stage->touches().ended(50, -700);
  EXPECT_FALSE(list->isAttached(0));
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(LongListTest, OnlyTheAttachedRowsAreDrawnInTheWindow) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  rf.stage().setColor(0x000000);
  auto list = std::make_shared<LongList>(300, 500);
  for (int i = 0; i < 40; ++i) list->addRow(row(100, 300, i % 2 ? 0xFF0000 : 0x00FF00));
  list->stack();
  list->setPosition(100, 100);
  rf.stage().addChild(list);
  // Row 7 starts at 700, and 50 more puts the window at 750 to 1250, drawn at 100 to 600 on the
  // stage. A stage y of 120 is then 770 in the list, inside row 7, and 590 is 1240, inside row 12.
  list->scrollToRow(7);
  list->setVerticalScrollPosition(list->verticalScrollPosition() + 50);
  auto snap = rf.snap();
  EXPECT_TRUE(snap->at(200, 120).near(0xFF0000));  // row 7
  EXPECT_TRUE(snap->at(200, 170).near(0x00FF00));  // row 8
  EXPECT_TRUE(snap->at(200, 590).near(0x00FF00));  // row 12, cut off at the window's edge
  // Row 12 reaches down to stage y 650, so black here shows that the list clips its rows at the
  // view's edge.
  EXPECT_TRUE(snap->at(200, 610).near(0x000000));
}

TEST_F(LongListTest, RestackReadsThePlacesAScreenGaveItsRowsAfterAdding) {
  auto list = placedList(3, 100, 500);
  // A row moved after it was added is not culled by its new place until restack reads it. These
  // rows were never stacked, so restack keeps their y: the content ends at 2100, and the last
  // position, 1600, shows row 2 alone.
  list->rowAt(2)->setY(2000);
  list->restack();
  EXPECT_EQ(attached(*list), (std::vector<int>{0, 1}));
  EXPECT_DOUBLE_EQ(list->contentHeight(), 2100);
  list->scrollToRow(2);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 1600);
  EXPECT_EQ(attached(*list), std::vector<int>{2});
}
