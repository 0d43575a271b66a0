// Two page-snapping containers that follow each other: each one's "scroll" scrolls the other to
// its page, animated, as a page list and its title strip do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameSteps.h"
#include "platform/display/Quad.h"
#include "platform/ui/ScrollContainer.h"

using namespace platform;
using namespace platform::ui;
using uitest::drag;
using uitest::frames;

namespace {

// Three pages of pageWidth side by side.
ScrollContainerPtr pager(double pageWidth, double x, double y) {
  // Three pages give a horizontal range of two page widths: 200 for pages 100 wide and 120 for
  // pages 60 wide. Vertical scrolling is off, so only sideways movement matters.
  auto p = std::make_shared<ScrollContainer>(pageWidth, 50);
  p->setVerticalScrollPolicy(ScrollPolicy::Off);
  p->setSnapToPages(true);
  p->setPosition(x, y);
  for (int i = 0; i < 3; ++i) {
    auto q = std::make_shared<Quad>(pageWidth, 50, 0x203040 + 0x202020 * i);
    q->setX(i * pageWidth);
    p->addContent(q);
  }
  return p;
}

// Two pagers wired to follow each other, the setup in which one scroll could set off an endless
// exchange. The flags tell which handler is running, and the counters record nested handlers,
// handler calls and completed scrolls.
struct Linked : ::testing::Test {
  void SetUp() override {
    // Starts from time 0 with an empty juggler, so animations left by another test cannot run
    // here. TearDown purges again before the real clock returns.
    Clock::instance().useVirtual(0);
    Juggler::main().purge();
    stage->addChild(pages);
    stage->addChild(strip);
    follow(pages, strip, inPages, inStrip);
    follow(strip, pages, inStrip, inPages);
    for (auto* c : {pages.get(), strip.get()})
      c->addEventListener(ScrollContainer::SCROLL_COMPLETE,
                          EventListener::anonymous([this, c](Event&) { ++(c == pages.get() ? pagesDone : stripDone); }));
  }
  void TearDown() override {
    Juggler::main().purge();
    Clock::instance().useReal();
  }
  // from's "scroll" scrolls to's to from's page; a handler found running inside the other's
  // is recorded.
  void follow(const ScrollContainerPtr& from, const ScrollContainerPtr& to, bool& mine, const bool& other) {
    // The listener holds plain pointers. Each container keeps the listener that refers to the
    // other, so shared pointers here would form a cycle and neither would be freed.
    from->addEventListener(ScrollContainer::SCROLL, EventListener::anonymous([this, &mine, &other, f = from.get(),
                                                                               t = to.get()](Event&) {
      // The other flag is set only while the opposite handler is inside its scrollToPageIndex
      // call, so seeing it set means that call dispatched "scroll" synchronously.
      if (other) ++nested;
      if (++calls > 10000) return;  // a runaway loop fails the test instead of hanging it
      mine = true;
      t->scrollToPageIndex(f->horizontalPageIndex(), 0);
      mine = false;
    }));
  }

  StagePtr stage = std::make_shared<Stage>();
  ScrollContainerPtr pages = pager(100, 300, 0);
  ScrollContainerPtr strip = pager(60, 0, 300);
  bool inPages = false, inStrip = false;
  int nested = 0, calls = 0, pagesDone = 0, stripDone = 0;
};

}  // namespace

TEST_F(Linked, ASwipeOfEitherBringsBothToTheSamePage) {
  struct Case {
    const char* name;
    double x0, y0, x1;
  };
  // The finger travels a little more than two page widths: 205 points for the pages of 100 and 130
  // for the strip's pages of 60. Both drags start inside their own container and should end on
  // page 2.
  for (const Case& c : {Case{"pages", 395, 25, 190}, Case{"strip", 55, 325, -75}}) {
    SCOPED_TRACE(c.name);
    // A duration of 0 jumps at once, but the handlers may start an animated follow. The frames let
    // that finish, and the counters are cleared only afterwards.
    pages->scrollToPageIndex(0, 0, 0);
    strip->scrollToPageIndex(0, 0, 0);
    frames(60);
    pagesDone = stripDone = nested = calls = 0;
    drag(*stage, c.x0, c.y0, c.x1, c.y0, 20);
    frames(60);
    EXPECT_FALSE(pages->isScrolling());
    EXPECT_FALSE(strip->isScrolling());
    EXPECT_EQ(pages->horizontalPageIndex(), 2);
    EXPECT_EQ(strip->horizontalPageIndex(), 2);
    EXPECT_DOUBLE_EQ(pages->horizontalScrollPosition(), 200);
    EXPECT_DOUBLE_EQ(strip->horizontalScrollPosition(), 120);
    // The leader and the follower each complete once. A second completion would mean that the
    // follower had sent the leader on another scroll.
    EXPECT_EQ(pagesDone, 1);
    EXPECT_EQ(stripDone, 1);
    EXPECT_EQ(nested, 0);
    EXPECT_LT(calls, 10000);
  }
}

TEST_F(Linked, ScrollsThatChangeNothingDispatchNothing) {
  pages->scrollToPageIndex(1, 0, 0);
  frames(60);
  int events = 0;
  for (const char* type : {ScrollContainer::SCROLL, ScrollContainer::SCROLL_START, ScrollContainer::SCROLL_COMPLETE})
    pages->addEventListener(type, EventListener::anonymous([&events](Event&) { ++events; }));
  // Page 1 lies at 100 and the pager already rests there, so these calls ask for the place it has.
  // Neither a start nor a completion may be announced for them.
  pages->scrollToPageIndex(1, 0);
  pages->scrollToPageIndex(1, 0, 0);
  pages->setHorizontalScrollPosition(100);
  pages->setVerticalScrollPosition(0);
  pages->setHorizontalScrollPosition(150 + 1000);  // clamped to 200: a change
  EXPECT_EQ(events, 1);
  pages->setHorizontalScrollPosition(200);
  EXPECT_EQ(events, 1);
}

TEST_F(Linked, DuringASettleThePageIndexIsTheTarget) {
  // Records the index as a "scroll" listener sees it. If it came from the moving position, a
  // follower would be told page 0 or 1 on the way and could pull the leader back.
  std::vector<int> seen;
  pages->addEventListener(ScrollContainer::SCROLL,
                          EventListener::anonymous([&](Event&) { seen.push_back(pages->horizontalPageIndex()); }));
  pages->scrollToPageIndex(2, 0);
  EXPECT_EQ(pages->horizontalPageIndex(), 2);
  // No frame has run since the call, so the position has hardly moved although the index already
  // names page 2.
  EXPECT_LT(pages->horizontalScrollPosition(), 1);
  int events = 0;
  pages->addEventListener(ScrollContainer::SCROLL_START, EventListener::anonymous([&](Event&) { ++events; }));
  pages->scrollToPageIndex(2, 0);  // already settling there: left alone
  EXPECT_EQ(events, 0);
  frames(60);
  ASSERT_FALSE(seen.empty());
  for (int p : seen) EXPECT_EQ(p, 2);
  EXPECT_EQ(pagesDone, 1);
  EXPECT_DOUBLE_EQ(pages->horizontalScrollPosition(), 200);
}

TEST_F(Linked, TheFingerWinsOverCodeAndTheReleaseDecides) {
  drag(*stage, 390, 25, 340, 25, 5, 3, false);  // holding, 40 points in
  const double held = pages->horizontalScrollPosition();
  ASSERT_GT(held, 30);
  // Both calls come while the finger holds the container and must leave the position where the
  // drag put it.
  pages->scrollToPageIndex(2, 0);
  pages->setHorizontalScrollPosition(0);
  frames(10);
  EXPECT_DOUBLE_EQ(pages->horizontalScrollPosition(), held);
  frames(10);                            // the finger rests before it lifts: no throw
  stage->touches().ended(340, 25);  // nearest page to 44 is page 0
  frames(60);
  EXPECT_DOUBLE_EQ(pages->horizontalScrollPosition(), 0);
  // The two overruled calls add no completion of their own.
  EXPECT_EQ(pagesDone, 1);
}

TEST_F(Linked, AFingerThatDragsDuringACodeSettleTakesItOver) {
  stage->touches().began(390, 25);
  pages->scrollToPageIndex(2, 0);  // not yet a drag: code may scroll
  frames(3);
  const double at = pages->horizontalScrollPosition();
  ASSERT_GT(at, 0);
  // Five moves of 10 points to the right turn the touch into a drag against the settle towards
  // page 2, so the position must fall below where the settle had brought it.
  for (int i = 1; i <= 5; ++i) {
    frames(1);
    stage->touches().moved(390 + 10 * i, 25);  // back towards page 0
  }
  frames(10);
  EXPECT_LT(pages->horizontalScrollPosition(), at);
  // Resting before the release leaves no speed for a throw, so the container settles on the
  // nearest page.
  frames(10);
  stage->touches().ended(440, 25);
  frames(60);
  EXPECT_DOUBLE_EQ(pages->horizontalScrollPosition(), 0);
  EXPECT_FALSE(pages->isScrolling());
}
