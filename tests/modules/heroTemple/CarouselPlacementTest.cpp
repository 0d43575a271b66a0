// The carousel by touch, and the places the tours point at, read from the display list.
#include <gtest/gtest.h>

#include "platform/input/TouchProcessor.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "support/data/Json.h"
#include "support/screen/ScreenCheck.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::ModuleName;
using platform::Value;
using testsupport::J;

// Drives the temple's carousel by touch or by setting its scroll position, then reads which card
// is centred, how the cards look and where the buttons lie. drag sends a touch in small steps with
// a frame after each, so the carousel sees a moving finger and not a jump. The tests open the
// temple first, and a stored VisitPos has to be set before that to choose the card.
class Carousel : public testsupport::TempleTest {
 protected:
  void drag(double fromX, double toX, double y) {
    auto& t = stage->touches();
    t.began(fromX, y);
    frame();
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      // Equal steps: from 560 to -80 each move covers about 53 points, and the last one lands
      // exactly on toX.
      t.moved(fromX + (toX - fromX) * i / steps, y);
      frame();
    }
    t.ended(toX, y);
    frame();
  }
};

TEST_F(Carousel, ADragOfTwoPagesRestsOnTheCardUnderTheCentre) {
  openTemple();
  const auto ui = visitUI();
  ASSERT_EQ(ui->cards().size(), 3u);
  seconds(1);
  // The finger travels 640 points to the left and leaves the stage, far enough to pass the middle
  // card and rest on the third.
  drag(560, -80, 420);
  EXPECT_EQ(recording(ModuleName::HERO_INFO), nullptr) << "a drag that ends on a card opens nothing";
  ASSERT_TRUE(waitFor([&] { return !ui->carousel()->isScrolling(); }));
  frames(5);
  EXPECT_EQ(ui->currentIndex(), 2);
  EXPECT_EQ(ui->currentCard()->_heroData["id"].toText(), "103");
  EXPECT_EQ(ui->tokenCountText()->text(), "0/50") << "token 2 of hero 103";
  EXPECT_EQ(ui->visitButton()->caption(), "拜访紫侠");
  EXPECT_DOUBLE_EQ(ui->cards()[2]->scaleX(), 1);
  EXPECT_DOUBLE_EQ(ui->cards()[2]->alpha(), 1);
  EXPECT_DOUBLE_EQ(ui->cards()[0]->scaleX(), 0.75);
}

TEST_F(Carousel, EveryCardsLookFollowsTheScrollPosition) {
  openTemple();
  const auto ui = visitUI();
  // Card 1 is centred at 320. At 170 it is 150 off and has its smallest look; at 260 it is 60 off,
  // which gives 1 - 60/600 = 0.9 in scale and 1 - 60/300 = 0.8 in alpha. Card 0 is then 260 off
  // and stays at the lower limit.
  ui->carousel()->setHorizontalScrollPosition(170);
  EXPECT_DOUBLE_EQ(ui->cards()[1]->scaleX(), 0.75) << "150 points off";
  EXPECT_DOUBLE_EQ(ui->cards()[1]->alpha(), 0.5);
  ui->carousel()->setHorizontalScrollPosition(260);
  EXPECT_DOUBLE_EQ(ui->cards()[1]->scaleX(), 0.9);
  EXPECT_NEAR(ui->cards()[1]->alpha(), 0.8, 1e-9);
  EXPECT_DOUBLE_EQ(ui->cards()[0]->scaleX(), 0.75);
}

TEST_F(Carousel, TheTourSpotsHoldTheButtonsOnBothKindsOfCard) {
  // Index 0 is a card that takes tokens and index 1 one that takes souls alone; the buttons must
  // keep their places on both.
  for (const char* pos : {R"({"page":1,"index":0})", R"({"page":1,"index":1})"}) {
    SCOPED_TRACE(pos);
    if (!menu) showHud();
    data::DataManager::setData("VisitPos", J(pos));
    openTemple();
    const auto ui = visitUI();
    EXPECT_TRUE(testsupport::expectInside(ui->visitButton(), {400, 680, 200, 70}));
    EXPECT_TRUE(testsupport::expectInside(ui->recruitButton(), {50, 680, 200, 70}));
    const auto v = testsupport::stageBounds(*ui->visitButton());
    const auto r = testsupport::stageBounds(*ui->recruitButton());
    // The strict comparisons put x 475 inside the visit button and, below, x 225 inside the
    // recruit button.
    EXPECT_LT(v.x, 475);
    EXPECT_GT(v.x + v.width, 475);
    EXPECT_LT(r.x, 225);
    EXPECT_GT(r.x + r.width, 225);
    // The hit lands on a part of the button, so its parent is compared.
    EXPECT_EQ(stage->hitTest({500, 730})->parent(), ui->visitButton().get());
    EXPECT_EQ(stage->hitTest({150, 730})->parent(), ui->recruitButton().get());
    core::ModuleManager::switchModule(ModuleName::HOME);
    // The old temple has to be gone before the next round stores its position and opens a new one.
    ASSERT_TRUE(waitFor([&] { return temple() == nullptr; }));
  }
}

TEST_F(Carousel, ATapOnTheCentredCardOpensItsInformation) {
  openTemple();
  seconds(1);
  tap(320, 420);
  const auto info = recording(ModuleName::HERO_INFO);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->openings[0]["choseHero"]["id"].toText(), "105");
  // The tap also stores the card's place, from which the page can be rebuilt later.
  EXPECT_EQ(data::DataManager::getData("VisitPos")["index"].toInt(), 0);
}

}  // namespace
