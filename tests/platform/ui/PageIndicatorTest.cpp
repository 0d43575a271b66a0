/*
 * Checks a row of page dots: where they stand, which texture they show, and when the selected
 * index moves and sends CHANGE. Tests put a 400-wide indicator on a stage, give it a page count,
 * then tap through the stage's touch processor or call a setter. They compare the index and dot
 * textures with a counter that the CHANGE listener raises, so a missing or doubled event shows up
 * as well as a wrong index.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/ui/PageIndicator.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using namespace platform::ui;

namespace {

struct Fixture {
  StagePtr stage = std::make_shared<Stage>();
  TexturePtr normal = testsupport::solidTexture(14, 14, 0x808080);
  TexturePtr selected = testsupport::solidTexture(14, 14, 0xFFFFFF);
  std::shared_ptr<PageIndicator> dots = std::make_shared<PageIndicator>(normal, selected);
  int changes = 0;

  Fixture() {
    dots->setGap(3);
    dots->setPadding(6);
    dots->setWidth(400);
    dots->setPosition(0, 100);
    stage->addChild(dots);
    // The listener keeps a raw pointer to this fixture, so a copied or moved Fixture would go on
    // counting in the old object.
    dots->addEventListener(Event::CHANGE, EventListener::anonymous([this](Event&) { ++changes; }));
  }
};

}  // namespace

TEST(PageIndicator, ThreeDotsStandCentredBetweenThePaddings) {
  Fixture f;
  f.dots->setPageCount(3);
  ASSERT_EQ(f.dots->dots().size(), 3u);
  // Three dots of 14 and two gaps of 3 are 48 wide, so the first starts at (400 - 48) / 2 = 176
  // and each next one 17 further on.
  const double xs[] = {176, 193, 210};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(f.dots->dots()[i]->x(), xs[i]) << i;
    EXPECT_DOUBLE_EQ(f.dots->dots()[i]->y(), 0) << i;
  }
  EXPECT_EQ(f.dots->dots()[0]->texture(), f.selected);
  EXPECT_EQ(f.dots->dots()[1]->texture(), f.normal);
  EXPECT_EQ(f.dots->dots()[2]->texture(), f.normal);
}

TEST(PageIndicator, SmallerDotsAreCentredOnTheTallest) {
  Fixture f;
  auto big = testsupport::solidTexture(20, 20, 0xFFFFFF);
  auto dots = std::make_shared<PageIndicator>(f.normal, big);
  dots->setPageCount(2);  // 20 + 3 + 14 = 37 wide, from (400 - 37) / 2
  EXPECT_DOUBLE_EQ(dots->dots()[0]->x(), 181.5);
  EXPECT_DOUBLE_EQ(dots->dots()[0]->y(), 0);
  // 181.5 + 20 + 3 = 204.5 across, and (20 - 14) / 2 = 3 down.
  EXPECT_DOUBLE_EQ(dots->dots()[1]->x(), 204.5);
  EXPECT_DOUBLE_EQ(dots->dots()[1]->y(), 3);
}

TEST(PageIndicator, ATapSelectsTheNearestDotWithOneChange) {
  Fixture f;
  f.dots->setPageCount(3);
  f.stage->touches().tap(217, 107);  // over the third dot
  EXPECT_EQ(f.dots->selectedIndex(), 2);
  EXPECT_EQ(f.changes, 1);
  EXPECT_EQ(f.dots->dots()[2]->texture(), f.selected);
  EXPECT_EQ(f.dots->dots()[0]->texture(), f.normal);
  f.stage->touches().tap(30, 107);  // in the padding, nearest to the first
  EXPECT_EQ(f.dots->selectedIndex(), 0);
  EXPECT_EQ(f.changes, 2);
  // The index is 0 here, so selecting at touch-down instead of at release would show as a 2.
  f.stage->touches().began(217, 107);  // released off the indicator
  f.stage->touches().ended(217, 300);
  EXPECT_EQ(f.dots->selectedIndex(), 0);
  EXPECT_EQ(f.changes, 2);
}

TEST(PageIndicator, CodeChangesSendChangeOnlyWhenTheIndexMoves) {
  Fixture f;
  f.dots->setPageCount(3);
  f.dots->setSelectedIndex(2);
  EXPECT_EQ(f.changes, 1);
  f.dots->setSelectedIndex(2);
  EXPECT_EQ(f.changes, 1);
  f.dots->setSelectedIndex(9);  // clamped to the last page: already there
  EXPECT_EQ(f.changes, 1);
  f.dots->setSelectedIndex(-4);
  EXPECT_EQ(f.dots->selectedIndex(), 0);
  EXPECT_EQ(f.changes, 2);
}

TEST(PageIndicator, PageCountKeepsOrClampsTheIndexSilently) {
  Fixture f;
  f.dots->setPageCount(5);
  f.dots->setSelectedIndex(3);
  // setSelectedIndex(3) has just sent a CHANGE; from here only the page count may add one.
  f.changes = 0;
  f.dots->setPageCount(4);
  EXPECT_EQ(f.dots->selectedIndex(), 3);
  f.dots->setPageCount(2);
  EXPECT_EQ(f.dots->selectedIndex(), 1);
  EXPECT_EQ(f.dots->dots()[1]->texture(), f.selected);
  EXPECT_EQ(f.changes, 0);
}

TEST(PageIndicator, OnePageIgnoresTapsAndNoPageShowsNoDot) {
  Fixture f;
  f.dots->setPageCount(1);
  f.stage->touches().tap(200, 107);
  EXPECT_EQ(f.changes, 0);
  f.dots->setPageCount(0);
  EXPECT_TRUE(f.dots->dots().empty());
  EXPECT_EQ(f.dots->numChildren(), 1);  // only the transparent touch area
  f.stage->touches().tap(200, 107);
  EXPECT_EQ(f.changes, 0);
  EXPECT_EQ(f.dots->selectedIndex(), 0);
}

TEST(PageIndicator, MissingTexturesMakeEmptyDotsWithoutACrash) {
  Fixture f;
  auto dots = std::make_shared<PageIndicator>(nullptr, nullptr);
  dots->setPageCount(3);
  f.stage->addChild(dots);
  // This indicator was left at the stage origin, so y 0 aims at it and not at the fixture's one at
  // y 100.
  f.stage->touches().tap(200, 0);
  EXPECT_EQ(dots->dots().size(), 3u);
}
