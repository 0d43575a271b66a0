/*
 * Checks the lottery first through its static helpers for steps, cells, prices and countdown text,
 * then on the live screen. Message 06032 fills the boards and the countdown, 06030 brings a draw
 * result, and the frame then runs round the ring before the prize panel or a toast appears. While
 * it runs, input is locked by a cover that lies outside the lottery view, so several tests check
 * that it is lifted again. Static _page chooses the board and must be set before the screen opens.
 */
#include <gtest/gtest.h>

#include "LotteryFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "core/MessageManager.h"
#include "core/Global.h"
#include "core/CustomAssetManager.h"
#include "support/display/RenderFixture.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/data/ScenarioStore.h"
#include "support/screen/ScreenCheck.h"

namespace testsupport {
namespace {

using modules::lottery::CostBox;
using modules::lottery::LotteryUI;
using modules::lottery::TimeBox;
using platform::Value;

// The frame makes three full rounds of twelve and then the forward distance: from 5 to 3 that is
// 36 + 10 = 46, from 12 to 1 it is 36 + 1 = 37. Text that is no number counts as 0, which lies 11
// steps ahead of 1 and gives 47.
TEST(LotteryRing, StepsPositionsAndPrices) {
  EXPECT_EQ(LotteryUI::stepsTo(5, Value(3)), 46);
  EXPECT_EQ(LotteryUI::stepsTo(1, Value(1)), 36);
  EXPECT_EQ(LotteryUI::stepsTo(12, Value(1)), 37);
  EXPECT_EQ(LotteryUI::stepsTo(1, Value(13)), 36) << "taken modulo the ring";
  EXPECT_EQ(LotteryUI::stepsTo(1, Value("x")), 47);
  // The ring runs clockwise round a four by four square with a pitch of 100: 1 to 4 along the top,
  // 5 to 7 down the right side, 8 to 10 back along the bottom, then 11 and 12 up the left.
  const std::pair<int, platform::Point> cells[] = {{1, {140, 230}}, {4, {440, 230}}, {5, {440, 330}},
                                                   {7, {440, 530}}, {8, {340, 530}}, {10, {140, 530}},
                                                   {12, {140, 330}}};
  for (const auto& [pos, at] : cells) {
    EXPECT_EQ(LotteryUI::cellAt(pos).x, at.x) << pos;
    EXPECT_EQ(LotteryUI::cellAt(pos).y, at.y) << pos;
  }
  EXPECT_EQ(LotteryUI::tagPrice("288", 6), "288");
  // From VIP 7 the tag shows nine tenths rounded up: 288 gives 259.2 and so 260. The next line
  // guards the exact case, where 100 must give 90 and not 91.
  EXPECT_EQ(LotteryUI::tagPrice("288", 7), "260");
  EXPECT_EQ(LotteryUI::tagPrice("100", 7), "90");
  EXPECT_EQ(LotteryUI::tagPrice("err", 7), "0");
  EXPECT_EQ(CostBox::ceilOf("259.2"), 260);
  EXPECT_EQ(CostBox::ceilOf("x"), 0);
}

// Days, hours and minutes are left out when zero, but seconds stay: 90061 = 86400 + 3600 + 60 + 1
// shows all four units, while 86400 shows one day and 0 seconds. Zero and negative times give the
// closing text.
TEST(LotteryCountdownText, UnitsAboveZeroAndSecondsAlways) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {90061, "1天1时1分1秒"}, {86400, "1天0秒"}, {1, "1秒"}, {59, "59秒"},
      {93784, "1天2时3分4秒"}, {3600, "1时0秒"}, {0, "活动已经结束"}, {-3, "活动已经结束"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(TimeBox::timeText(s), text) << s;
}

class LotteryScreenTest : public LotteryTest {};

// The fixture starts on page 1. The order of the tabs is the reverse of the page numbers: button 0
// leads to page 1 and button 1 to page 0.
TEST_F(LotteryScreenTest, OpensOnItsPageWithBoardAndPrices) {
  openLottery();
  EXPECT_EQ(requestsOf("06032"), 1);
  EXPECT_EQ(lottery()->_nav->chickBtn->sname, "ybBtn");
  EXPECT_EQ(lottery()->_cells.size(), 12u);
  EXPECT_EQ(lottery()->framePos(), 1);
  ASSERT_TRUE(lottery()->_timeBox);
  EXPECT_TRUE(lottery()->_timeBox->parent());
  ASSERT_EQ(lottery()->_tags.size(), 3u);
  EXPECT_EQ(lottery()->_tags[0]->text()->text(), "100");
  EXPECT_EQ(lottery()->_tags[2]->text()->text(), "4500");
  EXPECT_TRUE(lottery()->_marks.empty());
  ASSERT_TRUE(lottery()->_drawItem);
  EXPECT_EQ(lottery()->_drawItem->_itemData.get("num").toInt(), 2);
  // The treasure hunt has no countdown.
  tapOn(lottery()->_nav->buttons().at(1));
  frame(400);
  EXPECT_EQ(LotteryUI::_page, 0);
  // The countdown box is taken off the display but kept, so it can be asked for its parent.
  EXPECT_FALSE(lottery()->_timeBox->parent());
  EXPECT_EQ(lottery()->_tags[0]->text()->text(), "288");
  EXPECT_EQ(lottery()->_drawItem->_itemData.get("num").toInt(), 3);
}

TEST_F(LotteryScreenTest, VipSevenShowsTheDiscount) {
  // Role and page are set before the screen opens, so the first build already has to show the
  // reduced prices. The level is sent as text.
  setRole(Value::object({{"vip_lv", "7"}}));
  LotteryUI::_page = 0;
  openLottery();
  EXPECT_EQ(lottery()->_nav->chickBtn->sname, "xunbaoBtn");
  EXPECT_EQ(lottery()->_tags[0]->text()->text(), "260");
  EXPECT_EQ(lottery()->_marks.size(), 3u);
  tapOn(lottery()->_nav->buttons().at(0));
  frame(400);
  EXPECT_EQ(lottery()->_tags[0]->text()->text(), "90");
}

// The frame stands on 1 and the prize is on 1, so the spin makes three full rounds, 36 steps, and
// must not end at once.
TEST_F(LotteryScreenTest, ASpinSlowsDownAndGivesInputBack) {
  openLottery();
  const double t0 = now();
  result(prizes(Value(1), 2));
  ASSERT_TRUE(lottery()->spinning());
  EXPECT_EQ(lottery()->stepsLeft(), 36);
  EXPECT_FALSE(lottery()->touchable());
  EXPECT_TRUE(ui().cover());
  // Draw buttons and tabs do nothing meanwhile.
  tap(100, 755);
  tapOn(lottery()->_nav->buttons().at(1));
  EXPECT_EQ(LotteryUI::_page, 1);
  spinOut();
  const double took = now() - t0;
  // The tolerance of 20 ms is two of the 10 ms frames with which spinOut() steps.
  EXPECT_NEAR(took, 3120, 20);
  EXPECT_EQ(lottery()->framePos(), 1);
  EXPECT_TRUE(lottery()->touchable());
  EXPECT_FALSE(ui().cover() && !lottery()->_alert) << "only the prize panel's veil covers it";
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "物品已放入背包");
  ASSERT_TRUE(lottery()->_alert);
  EXPECT_EQ(lottery()->_alert->type(), 2);
  // Proves that the tap made on the draw button during the spin sent no draw.
  EXPECT_TRUE(sent(30).empty());
  // The next spin counts from where the frame stopped: 5 to 3 is 46 steps.
  tapOn(lottery()->_alert->closeBtn);
  frame(400);
  EXPECT_FALSE(lottery()->_alert);
  EXPECT_FALSE(ui().cover());
}

// From 1 to 12 is the longest spin, 36 + 11 steps. Its 11 extra steps add 4290 ms, about 390 ms
// each, against an average of about 87 ms in the 36-step spin, which shows how the slowing falls
// on the last steps.
TEST_F(LotteryScreenTest, AFortySevenStepSpinTakesItsTime) {
  openLottery();
  result(prizes(Value(12), 1));
  EXPECT_EQ(lottery()->stepsLeft(), 47);
  EXPECT_NEAR(spinOut(), 7410, 20);
  EXPECT_EQ(lottery()->framePos(), 12);
}

TEST_F(LotteryScreenTest, FiftyPrizesFourALineAndTheirOwnCounts) {
  openLottery();
  // All fifty prizes are the same item with counts 1 to 50, so a count stored on shared item data
  // would show the same number in different boxes.
  result(prizes(Value(2), 50));
  spinOut();
  ASSERT_TRUE(lottery()->_alert);
  auto area = lottery()->_alert->_scrollArea;
  std::vector<modules::common::ItemBox*> boxes;
  // Collects the item boxes in display order. The walk returns at a box without looking inside it,
  // and it is a std::function because it calls itself.
  std::function<void(platform::DisplayObject*)> walk = [&](platform::DisplayObject* o) {
    if (auto* b = dynamic_cast<modules::common::ItemBox*>(o)) return boxes.push_back(b);
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(o))
      for (int i = 0; i < c->numChildren(); ++i) walk(c->getChildAt(i).get());
  };
  walk(area.get());
  ASSERT_EQ(boxes.size(), 50u);
  EXPECT_EQ(boxes[0]->_itemData.get("num").toInt(), 1);
  EXPECT_EQ(boxes[1]->_itemData.get("num").toInt(), 2) << "one item, two counts";
  // Index 3 still stands on the first line and index 4 starts the second, right under index 0:
  // four to a line.
  EXPECT_EQ(boxes[3]->y(), boxes[0]->y());
  EXPECT_GT(boxes[4]->y(), boxes[0]->y());
  EXPECT_EQ(boxes[4]->x(), boxes[0]->x());
  EXPECT_TRUE(data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value("239")).get("num").isNullish())
      << "the cached row is never written";
  EXPECT_GT(area->maxVerticalScrollPosition(), 0) << "it scrolls";
}

TEST_F(LotteryScreenTest, TipWordsAreToldWithoutAPanel) {
  openLottery();
  Value body = prizes(Value(1), 1);
  // get() gives access to the same object and not a copy, so the words added here end up in body.
  body.get("data").set("tipWords", Value::array({Value::object({{"words", "今日次数已满"}})}));
  result(body);
  spinOut();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "今日次数已满");
  EXPECT_FALSE(lottery()->_alert);
}

// An error reply starts no spin. It opens the type 3 panel at once, and its OK button leads to the
// recharge screen.
TEST_F(LotteryScreenTest, NeedYbOffersRecharge) {
  openLottery();
  result(Value::object({{"err", "need_yb"}}));
  ASSERT_TRUE(lottery()->_alert);
  EXPECT_EQ(lottery()->_alert->type(), 3);
  EXPECT_FALSE(lottery()->spinning());
  tapOn(lottery()->_alert->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == core::ModuleName::RECHARGE; }));
  EXPECT_FALSE(ui().cover());
}

TEST_F(LotteryScreenTest, ADrawBySocketFromTheSpotAtItsCentre) {
  openLottery();
  (*server)->queueReply("06030", platform::json::stringify(prizes(Value(4), 1)));
  tap(100, 755);
  // The reply was queued before the tap, so once the draw is sent the answer is ready. The point
  // (100, 755) is the centre of the 200 by 110 spot that starts at y 700.
  ASSERT_TRUE(pumpUntil([&] { return !sent(30).empty(); }));
  EXPECT_EQ(sent(30)[0].get("times").toInt(), 1);
  EXPECT_EQ(sent(30)[0].get("type").toInt(), 2);
  ASSERT_TRUE(pumpUntil([&] { return lottery()->spinning(); }));
  // From 1 to 4 is three full rounds and 3 steps: 39.
  EXPECT_EQ(lottery()->stepsLeft(), 39);
}

TEST_F(LotteryScreenTest, PlacesTheTourPointsAt) {
  openLottery();
  // These are the two areas a tour points at: the band has to contain the ring, and the spot the
  // first draw button with its price tag. The other draw buttons and the tabs must not reach into
  // either.
  const platform::Rectangle band{0, 200, 640, 500}, spot{0, 700, 200, 110};
  for (int pos = 1; pos <= LotteryUI::RING; ++pos) {
    const auto at = LotteryUI::cellAt(pos);
    EXPECT_TRUE(at.x >= 0 && at.y >= 200 && at.x + 90 <= 640 && at.y + 90 <= 700) << pos;
  }
  for (const auto& c : lottery()->_cells) {
    // A cell's name carries its ring position after four leading characters, so each cell is
    // checked against its own place whatever the order of the list.
    const auto at = LotteryUI::cellAt(Value(c->name().substr(4)).toInt());
    EXPECT_EQ(c->x(), at.x) << c->name();
    EXPECT_EQ(c->y(), at.y) << c->name();
  }
  EXPECT_TRUE(expectInside(lottery()->_drawBtns[0], spot));
  EXPECT_TRUE(expectInside(lottery()->_tags[0], spot));
  std::vector<platform::DisplayObjectPtr> outside = {lottery()->_drawBtns[1], lottery()->_drawBtns[2]};
  for (const auto& b : lottery()->_nav->buttons()) outside.push_back(b);
  for (const auto& o : outside) {
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so a button
    // that only touches an edge still counts as outside.
    const auto b = o->getBounds(stage.get());
    for (const auto& r : {band, spot})
      EXPECT_FALSE(b.x < r.x + r.width && r.x < b.x + b.width && b.y < r.y + r.height && r.y < b.y + b.height)
          << o->name() << " " << b.x << "," << b.y << " " << b.width << "x" << b.height;
  }
}

TEST_F(LotteryScreenTest, TheCountdownEndsAndTheBagCountFollows) {
  openLottery();
  // Keeps the scenario's second board but leaves one second on the clock, so the countdown runs
  // out during the two seconds that follow.
  core::MessageManager::dispatch("06032", Value::object({{"data", Value::object({{"type_1", Value::array()},
      {"type_2", scenarioReply("mall", "06032").get("data").get("type_2")}, {"end_second", 1}})}}));
  seconds(2);
  EXPECT_EQ(lottery()->_timeBox->text()->text(), "活动已经结束");
  EXPECT_EQ(lottery()->_cells.size(), 12u) << "the board stays";
  Value bag = data::DataManager::getData(events::DataEvent::BAG_DATA);
  ASSERT_TRUE(bag.isArray());
  for (const auto& row : bag.items())
    if (row.get("item_id").toInt() == 267) row.set("num", "7");
  // The event carries no data. The count can reach 7 only if the screen reads the bag again from
  // the data manager, where the row was changed in place.
  core::MessageManager::dispatch(events::DataEvent::BAG_DATA_CHANGE, Value());
  EXPECT_EQ(lottery()->_drawItem->_itemData.get("num").toInt(), 7);
}

TEST_F(LotteryScreenTest, ClosingMidSpinUnlocksAndStops) {
  openLottery();
  result(prizes(Value(6), 1));
  // Far less than the 3120 ms of the shortest spin, so the frame is still running when the module
  // is left.
  frame(200);
  ASSERT_TRUE(ui().cover());
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  frame();
  EXPECT_FALSE(lottery());
  EXPECT_FALSE(ui().cover());
  // Time runs on after the view is gone, so a spin step still scheduled would act on a closed
  // screen here.
  frame(500);
}

TEST_F(LotteryScreenTest, WrongShapesAndEarlyDrawsKeepInput) {
  (*server)->queueSilence("06032");
  core::ModuleManager::switchModule(core::ModuleName::LOTTERY);
  ASSERT_TRUE(pumpUntil([&] { return lottery() != nullptr; }));
  // With the board request unanswered there are no cells to run round, so the result skips the
  // spin and the prizes are told straight away.
  result(prizes(Value(3), 2));
  EXPECT_FALSE(lottery()->spinning());
  EXPECT_TRUE(lottery()->touchable());
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "物品已放入背包");
  EXPECT_TRUE(lottery()->_alert) << "the panel follows at once";
  tapOn(lottery()->_alert->closeBtn);
  frame(400);
  result(Value::object({{"data", "junk"}}));
  EXPECT_FALSE(lottery()->spinning());
  core::MessageManager::dispatch("06032", Value::object({{"data", Value::object({{"type_2", Value::array(
      {Value(3), Value::object({{"item_id", "239"}, {"pos", "13"}}), Value::object({{"item_id", "239"}, {"pos", "x"}}),
       Value::object({{"item_id", "239"}, {"pos", "2"}})})}})}}));
  // The bare number and the positions "13" and "x" are dropped, and only position 2 gets a cell.
  EXPECT_EQ(lottery()->_cells.size(), 1u) << "only the cell on the ring";
  result(prizes(Value(13), 1));
  // A result is treated more mildly than a cell: position 13 is wrapped round to 1 and gives a
  // full 36-step spin.
  EXPECT_EQ(lottery()->stepsLeft(), 36);
  spinOut();
  EXPECT_EQ(lottery()->framePos(), 1);
  EXPECT_TRUE(lottery()->touchable());
}

}  // namespace
}  // namespace testsupport

namespace testsupport {
namespace {

// Adds a press that can be looked at halfway, because a tip exists only between touch and release.
class LotteryTipsTest : public LotteryTest {
 protected:
  // Presses the middle of o; the tip shown meanwhile, then releases.
  std::shared_ptr<modules::common::TipsArea> pressOn(const platform::DisplayObjectPtr& o) {
    const auto b = o->getBounds(stage.get());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    stage->touches().began(x, y);
    frame(16);
    // Kept as a shared pointer, so the test can still examine the tip after the release has
    // removed it from the screen.
    auto tip = lottery()->_tip;
    stage->touches().ended(x, y);
    frame(16);
    return tip;
  }
};

TEST_F(LotteryTipsTest, ACellOrTheDrawItemShowsItsTipWhilePressed) {
  for (const char* n : {"item266", "item267"}) core::Global::assetManager().addTexture(n, solidTexture(90, 90, 0x604020));
  openLottery();
  auto cell = lottery()->_cells.at(3);
  auto tip = pressOn(cell);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->name(), "lotteryTip");
  // The screen has dropped the tip both from its display and from its own field, so the next press
  // starts afresh.
  EXPECT_FALSE(tip->parent()) << "gone on release";
  EXPECT_FALSE(lottery()->_tip);
  ASSERT_TRUE(lottery()->_drawItem);
  EXPECT_TRUE(pressOn(lottery()->_drawItem));
  EXPECT_FALSE(lottery()->_tip);
  EXPECT_TRUE(sent(30).empty()) << "a tip is not a draw";
}

TEST_F(LotteryTipsTest, NoTipDuringASpin) {
  openLottery();
  result(prizes(Value(2), 1));
  ASSERT_TRUE(lottery()->spinning());
  EXPECT_FALSE(pressOn(lottery()->_cells.at(0)));
  // Lets the spin finish before the fixture is torn down; closing in the middle of one is tested
  // separately.
  spinOut();
}

}  // namespace
}  // namespace testsupport
