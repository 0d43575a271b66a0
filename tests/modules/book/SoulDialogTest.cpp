// The soul level-up dialog: the preview's climb, picks by taps that the area counts, the cap,
// the request's data and the roll without a book row.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "data/DataManager.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/data/Json.h"

namespace {

using modules::heroBook::SoulAlertBox;
using platform::Value;
using testsupport::J;

// A level is left only when the experience exceeds its need, so an exact fill stays as a full bar.
// In the first case 250 - 100 = 150 reaches level 6, and 150 - 140 = 10 reaches level 7. The needs
// after the first come from the factor times the next level: 20 × 7 = 140 and 20 × 8 = 160. A need
// of 0 has to stop the climb, or it would never end.
TEST(BookSoulPreview, TheClimbSpendsEachLevelsNeedAndStopsWhereTheNeedEnds) {
  struct Case {
    int level;
    double exp, next;
    int param;
    double total;
    int wantLevel;
    double wantExp, wantNeed;
  } cases[] = {
      {5, 0, 100, 20, 250, 7, 10, 160},   // 150 left past level 6, need 140, then 10 of 160
      {5, 30, 100, 20, 40, 5, 70, 100},   // below the need: the same level
      {5, 30, 100, 20, 70, 5, 100, 100},  // exactly the need: a full bar at the level
      {5, 0, 100, 0, 250, 6, 150, 0},     // a factor of 0 ends the climb at once
      {3, 0, 0, 20, 10, 3, 10, 0},        // a need of 0 with picks
      {0, 0, 0, 0, 0, 0, 0, 0},           // no book row, nothing picked
  };
  for (const auto& c : cases) {
    const auto p = SoulAlertBox::preview(c.level, c.exp, c.next, c.param, c.total);
    EXPECT_EQ(p.level, c.wantLevel) << c.level << " " << c.total << " " << c.param;
    EXPECT_DOUBLE_EQ(p.exp, c.wantExp) << c.level << " " << c.total;
    EXPECT_DOUBLE_EQ(p.need, c.wantNeed) << c.level << " " << c.total;
  }
}

class BookSoul : public booktest::BookTest {
 protected:
  // Uses EXPECT because ASSERT cannot return from a function that has a result. The reference
  // belongs to the open dialog and must not be used once the dialog has closed.
  SoulAlertBox& openSoul() {
    openBook();
    tapButton(book()->soulButton());
    EXPECT_TRUE(book()->soulBox());
    frames(2);
    return *book()->soulBox();
  }
  // The request carries its picks as JSON text inside the "data" field, so they are parsed a
  // second time here. The soul picks are the first of the two lists.
  Value picks(const SoulAlertBox& box) {
    return platform::json::parseOrUndefined(box.request()["data"].toText());
  }
};

// Each tap moves one unit of 50 from the row to the preview. Three units make 150, which passes
// the need of 100 and shows 50/140 at level 6. The fourth tap finds none left, puts all three back
// and returns the preview to 0/100. The row then stays in the request with num 0, whereas an
// untouched row is not listed at all.
TEST_F(BookSoul, TapsCountDownAWrapAndTheRowStaysInThePicks) {
  auto& box = openSoul();
  ASSERT_EQ(box.souls().size(), 2u) << "the two unworn soul rows";
  EXPECT_EQ(box.levelText(), "5/10");
  EXPECT_EQ(box.expText(), "0/100");
  const auto& three = box.souls()[0];
  ASSERT_EQ(three.row["num"].toInt(), 3);
  EXPECT_EQ(platform::json::stringify(picks(box)), "[[],[]]") << "nothing picked yet";
  const struct {
    int shown;
    const char* exp;
  } steps[] = {{2, "50/100"}, {1, "100/100"}, {0, "50/140"}, {3, "0/100"}};
  for (const auto& s : steps) {
    tapButton(three.box);
    EXPECT_EQ(box.souls()[0].shown, s.shown);
    EXPECT_EQ(box.souls()[0].box->_showNum, s.shown);
    EXPECT_EQ(box.expText(), s.exp) << s.shown;
  }
  EXPECT_EQ(box.levelText(), "5/10");
  EXPECT_EQ(platform::json::stringify(picks(box)), R"([[{"id":8101,"num":0}],[]])");
  tapButton(box.okBtn);
  const Value sent = request("03006", 1);
  EXPECT_EQ(sent["type"].toInt(), 2);
  EXPECT_EQ(sent["roll_id"].toInt(), 1);
  EXPECT_EQ(platform::json::stringify(platform::json::parseOrUndefined(sent["data"].toText())),
            R"([[{"id":8101,"num":0}],[]])");
}

// The cap is tested on the previewed level before a pick is added. At 5/6 the bar is full but the
// level is still below 6, so a second unit is taken: 200 - 100 = 100 of 140 at level 6. From there
// taps on the other row are refused as well, and so is the tap that would put this row's units
// back.
TEST_F(BookSoul, OnceThePreviewReachesTheCapEveryTapIsRefused) {
  // 100 a unit: 1 unit fills level 5, the next 2 climb past 6 (140) and toward 7.
  data::DataManager::setBookDataById(Value("1"), J(R"({"roll_id":"1","curr_level":"5","max_level":"6","curr_exp":"0","next_exp":"100"})"), false);
  auto& box = openSoul();
  const auto& two = box.souls()[1];
  tapButton(two.box);
  EXPECT_EQ(box.levelText(), "5/6") << "exactly the need";
  tapButton(two.box);
  EXPECT_EQ(box.levelText(), "6/6");
  EXPECT_EQ(box.expText(), "100/140");
  tapButton(two.box);
  EXPECT_TRUE(toasted(SoulAlertBox::AT_CAP));
  EXPECT_EQ(box.souls()[1].shown, 0) << "no reset either";
  tapButton(box.souls()[0].box);
  EXPECT_EQ(box.souls()[0].shown, 3);
}

// The right arrow leads to roll 2, which has no book row. Level 0 already equals the cap of 0, so
// picks are refused by the same rule as at a real cap. The bar is drawn full although the need is
// 0, and OK still sends the request for roll 2.
TEST_F(BookSoul, ARollWithoutABookRowOpensFullAtZeroAndRefusesPicks) {
  openBook();
  tapButton(book()->rightArrow());
  tapButton(book()->soulButton());
  auto box = book()->soulBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->levelText(), "0/0");
  EXPECT_EQ(box->expText(), "0/0");
  EXPECT_DOUBLE_EQ(box->bar()->shownWidth(), modules::common::ExpBox::FILL_W);
  tapButton(box->souls()[0].box);
  EXPECT_TRUE(toasted(SoulAlertBox::AT_CAP));
  EXPECT_EQ(box->souls()[0].shown, 3);
  tapButton(box->okBtn);
  EXPECT_EQ(request("03006", 1)["roll_id"].toInt(), 2);
}

// The bag is emptied before the dialog opens. Cancel must release the overlay without sending
// anything, or the second opening, which tests the close button, could not be reached.
TEST_F(BookSoul, NoSoulItemsSendAnEmptyFirstListAndCancelSendsNothing) {
  data::DataManager::setData("bag_data", Value::array());
  auto& box = openSoul();
  EXPECT_TRUE(box.souls().empty());
  EXPECT_EQ(platform::json::stringify(picks(box)), "[[],[]]");
  tapButton(box.cancelBtn);
  EXPECT_FALSE(book()->soulBox());
  EXPECT_FALSE(book()->overlay()->locked());
  EXPECT_EQ(requestsOf("03006"), 0);
  tapButton(book()->soulButton());
  tapButton(book()->soulBox()->closeBtn);
  EXPECT_FALSE(book()->soulBox());
}

TEST_F(BookSoul, ATouchThatEndsADragOfTheAreaPicksNothing) {
  // Enough rows to scroll.
  Value bag = Value::array();
  // Fifteen rows with ids of their own, each holding 2 units, so a counted tap would show as 1.
  for (int i = 0; i < 15; ++i) {
    Value row = J(R"({"item_id":"5201","type":"7","num":"2","hero_id":"0"})");
    row.set("id", std::to_string(9000 + i));
    bag.push(row);
  }
  data::DataManager::setData("bag_data", bag);
  auto& box = openSoul();
  ASSERT_EQ(box.souls().size(), 15u);
  const auto b = box.souls()[4].box->getBounds(stage.get());
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  seconds(1);
  stage->touches().began(x, y);
  frame();
  // The drag goes up 60 pixels and comes back, so the touch ends on the box it began on. After a
  // pause, a plain tap on the same box takes the count from 2 to 1, which shows that the drag left
  // no lasting block on picks.
  for (int i = 1; i <= 6; ++i) {
    stage->touches().moved(x, y - 10 * i);
    frame();
  }
  stage->touches().moved(x, y);
  frame();
  stage->touches().ended(x, y);
  frame();
  EXPECT_EQ(box.souls()[4].shown, 2) << "a drag, not a tap";
  seconds(2);
  tapButton(box.souls()[4].box);
  EXPECT_EQ(box.souls()[4].shown, 1) << "taps count again";
}

}  // namespace
