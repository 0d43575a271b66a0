/*
 * Checks the shop from its pure arithmetic up to whole purchases. The first two tests call the
 * countdown text and the buy count directly; the others open the screen, tap through it and
 * compare its state with the requests the server logged. Replies to 06051 fill the lists, either
 * from the scenario or pushed by a test. An open box or prompt goes with a locked screen and a
 * cover, so tests check that these are released together with it.
 */
#include <gtest/gtest.h>

#include "MallFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/HmsText.h"
#include "modules/common/KitServices.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/ScenarioStore.h"
#include "support/home/StubModules.h"

namespace testsupport {
namespace {

using modules::mall::BuyBox;
using modules::mall::MallUI;
using platform::Value;
using Op = BuyBox::Op;

TEST(MallCountdownText, DaysThenHoursMinutesSeconds) {
  // 90061 is 86400 + 3600 + 60 + 1, hence one day and 01:01:01. The pairs 3599/3600 and 59/86400
  // sit at the edges of the units; the day part appears only from a full day on, and zero or less
  // gives an empty text.
  const std::pair<std::int64_t, const char*> cases[] = {
      {90061, "1天 01:01:01"}, {59, "00:00:59"}, {3599, "00:59:59"}, {3600, "01:00:00"},
      {86400, "1天 00:00:00"}, {0, ""},          {-5, ""},           {2 * 86400 + 1, "2天 00:00:01"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(modules::common::dayHmsText(s), text) << s;
}

TEST(MallBuyCount, StepsBoundByYbAndAllowance) {
  struct Case {
    Op op;
    std::int64_t num, yb, sale, max, bought, want;
    const char* why;
  };
  // Two bounds apply: yb / sale rounded down, here 1000 / 300 = 3, and max - bought, where a max
  // of -1 means no allowance limit. The smaller one wins, so 5 - 4 = 1 beats 3. Too little yb
  // still leaves a count of 1, but a used-up allowance gives 0, which the sure button has to
  // handle. A price of 0 drops the yb bound, and with it the division.
  const Case cases[] = {
      {Op::Max, 1, 1000, 300, 5, 4, 1, "one left of the allowance"},
      {Op::Plus, 1, 1000, 300, -1, 0, 2, "unlimited, yb for three"},
      {Op::Plus, 2, 1000, 300, -1, 0, 3, "unlimited, yb for three"},
      {Op::Plus, 3, 1000, 300, -1, 0, 3, "stays at what yb buys"},
      {Op::Max, 1, 1000, 300, -1, 0, 3, "maximum by yb"},
      {Op::Min, 3, 1000, 300, -1, 0, 1, "minimum"},
      {Op::Minus, 1, 1000, 300, -1, 0, 1, "never below one"},
      {Op::Min, 1, 100, 300, 5, 0, 1, "yb short: minimum"},
      {Op::Plus, 1, 100, 300, 5, 0, 1, "yb short: plus"},
      {Op::Max, 1, 100, 300, -1, 0, 1, "yb short: maximum"},
      {Op::Plus, 7, 0, 0, -1, 0, 8, "free and unlimited: no bound"},
      {Op::Max, 7, 0, 0, -1, 0, 7, "free and unlimited: maximum keeps the count"},
      {Op::Max, 1, 0, 0, 6, 2, 4, "free: maximum is the allowance"},
      {Op::Plus, 4, 0, 0, 6, 2, 4, "free: plus stops at the allowance"},
      {Op::Plus, 1, 1000, 300, 10, 10, 0, "allowance used up"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuyBox::step(c.op, c.num, c.yb, c.sale, c.max, c.bought), c.want) << c.why;
}

class MallScreenTest : public MallTest {};

TEST_F(MallScreenTest, OpensOnTheFirstTabWithItsCountdowns) {
  // The shared pointer to the shop's art is set only while the shop exists: null before it opens,
  // and null again once the module is destroyed at the end of this test.
  EXPECT_EQ(modules::common::services::mallAssets, nullptr);
  openMall();
  EXPECT_EQ(modules::common::services::mallAssets, &modules::mall::Mall::assetManager());
  EXPECT_EQ(requestsOf("06051"), 1);
  ASSERT_EQ(mall()->rows().size(), 3u);
  ASSERT_EQ(mall()->countdowns().size(), 2u) << "lave_time 0 has no count";
  EXPECT_EQ(mall()->countdowns()[0].label->text(), "1天 01:01:01");
  EXPECT_EQ(mall()->countdowns()[1].label->text(), "00:00:59");
  EXPECT_FALSE(mall()->_header->visible());
  // The discounted good carries both marks; the one at its list price neither.
  auto marks = [&](const std::string& id) {
    // Counts the row's direct image children by texture, so a mark nested deeper in the row would
    // not be found.
    int n = 0;
    for (int i = 0; i < row(id)->numChildren(); ++i) {
      auto* img = dynamic_cast<platform::Image*>(row(id)->getChildAt(i).get());
      if (img && (img->texture() == modules::mall::Mall::assetManager().getTexture("reduce") ||
                  img->texture() == modules::mall::Mall::assetManager().getTexture("hide")))
        ++n;
    }
    return n;
  };
  EXPECT_EQ(marks("11"), 2);
  EXPECT_EQ(marks("12"), 0);
  core::ModuleManager::getModule(core::ModuleName::MALL, false)->destroy();
  EXPECT_EQ(modules::common::services::mallAssets, nullptr);
}

TEST_F(MallScreenTest, CountdownsRunAndAreWrittenBack) {
  openMall();
  seconds(3);
  EXPECT_EQ(mall()->countdowns()[0].label->text(), "1天 01:00:58");
  EXPECT_EQ(mall()->countdowns()[1].label->text(), "00:00:56");
  // 59 - 3 = 56. The remaining time is stored in the row's record and in the shop data, so
  // redrawing a tab goes on from the current value and not from the one the server sent.
  EXPECT_EQ(row("12")->_itemData.get("lave_time").toInt(), 56);
  EXPECT_EQ(mall()->_mallData[0][1].get("lave_time").toInt(), 56) << "the shop data's own record";
}

// Time is charged only to the tab drawn next after one without countdowns. Tab 0 runs 2 s, 59 to
// 57; the 4 s on tab 2 come off tab 1's good when that is drawn, 5 - 4 = 1; tab 0 then still reads
// 57 and continues to 56.
TEST_F(MallScreenTest, AHiddenTabStandsStillAndResumes) {
  openMall();
  seconds(2);
  mall()->drawTab(2);  // no countdowns there: the time spent is taken off at the next count
  seconds(4);
  mall()->drawTab(1);
  ASSERT_EQ(mall()->countdowns().size(), 1u);
  EXPECT_EQ(mall()->countdowns()[0].seconds, 1) << "5 s less the 4 s on the black market";
  mall()->drawTab(0);  // stood still while tab 1 was shown
  EXPECT_EQ(row("12")->_itemData.get("lave_time").toInt(), 57);
  EXPECT_EQ(mall()->countdowns()[1].label->text(), "00:00:57");
  seconds(1);
  EXPECT_EQ(mall()->countdowns()[1].label->text(), "00:00:56");
}

// Three unanswered requests are queued because a reply would bring new data and restart the count.
// The good of 5 seconds reaches zero on the fifth tick, so seven seconds give requests on ticks 5,
// 6 and 7, the three awaited here. Zero is not written to the label, which stays at its last
// second.
TEST_F(MallScreenTest, ACountdownAtZeroAsksOnEveryTickUntilNewData) {
  openMall();
  (*server)->queueSilence("06051");
  (*server)->queueSilence("06051");
  (*server)->queueSilence("06051");
  mall()->drawTab(1);  // the good of 5 seconds
  const int before = requestsOf("06051");
  seconds(7);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06051") >= before + 3; }));
  EXPECT_EQ(mall()->countdowns()[0].label->text(), "00:00:01") << "the label keeps its last value";
}

TEST_F(MallScreenTest, BuyingWithinTheAllowance) {
  openMall();
  tapBuy("11");
  ASSERT_TRUE(mall()->_buyBox);
  EXPECT_TRUE(mall()->locked());
  EXPECT_TRUE(ui().cover());
  // Good 11 has one left of its allowance, so the maximum stays at 1 although the yb would buy
  // more.
  tapBox("maxBtn");
  EXPECT_EQ(mall()->_buyBox->_num, 1);
  tapBox("sureBtn");
  ASSERT_TRUE(pumpUntil([&] { return !sent(52).empty(); }));
  EXPECT_EQ(sent(52)[0].get("id").toText(), "11");
  EXPECT_EQ(sent(52)[0].get("number").toInt(), 1);
  EXPECT_FALSE(mall()->_buyBox);
  EXPECT_FALSE(mall()->locked());
  EXPECT_FALSE(ui().cover());
}

TEST_F(MallScreenTest, PlusStopsAtWhatYbBuys) {
  setRole(Value::object({{"yb", "1000"}}));
  openMall();
  mall()->drawTab(1);
  frame();
  tapBuy("21");
  // The count starts at 1 and 1000 yb pay for three, so the third tap changes nothing.
  for (int want : {2, 3, 3}) {
    tapBox("addBtn");
    EXPECT_EQ(mall()->_buyBox->_num, want);
  }
  EXPECT_EQ(mall()->_buyBox->_numText->text(), "3");
}

TEST_F(MallScreenTest, ShortOfYbOffersRecharge) {
  setRole(Value::object({{"yb", "100"}}));
  openMall();
  tapBuy("12");
  // With 100 yb not even one can be paid for, yet each button leaves the count at 1. The shortage
  // shows only on the sure button, which swaps the box for the recharge prompt without sending a
  // purchase.
  for (const char* b : {"minBtn", "addBtn", "maxBtn"}) {
    tapBox(b);
    EXPECT_EQ(mall()->_buyBox->_num, 1) << b;
  }
  tapBox("sureBtn");
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "元宝不足");
  EXPECT_FALSE(mall()->_buyBox);
  ASSERT_TRUE(mall()->_alert);
  // The lock passes from the box to the prompt without a gap, and the cover goes only once the
  // prompt is answered.
  EXPECT_TRUE(mall()->locked()) << "the veil stays under the prompt";
  EXPECT_EQ(mall()->_alert->type(), 3);
  tapOn(mall()->_alert->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == core::ModuleName::RECHARGE; }));
  EXPECT_TRUE(sent(52).empty());
  EXPECT_FALSE(ui().cover());
}

TEST_F(MallScreenTest, AnAllowanceUsedUpClosesQuietly) {
  openMall();
  mall()->drawTab(1);
  frame();
  tapBuy("23");
  // The box opens with the good, and plus recomputes the count as allowance less bought, which is
  // 0. Sure then just closes the box: no prompt, no toast, no request.
  tapBox("addBtn");
  EXPECT_EQ(mall()->_buyBox->_num, 0);
  tapBox("sureBtn");
  EXPECT_FALSE(mall()->_buyBox);
  EXPECT_FALSE(mall()->_alert);
  EXPECT_FALSE(mall()->locked());
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(sent(52).empty());
}

TEST_F(MallScreenTest, AFreeGoodCountsUp) {
  openMall();
  mall()->drawTab(1);
  frame();
  tapBuy("22");
  // From 1, two taps give 3; a free good has no yb bound that could stop it.
  tapBox("addBtn");
  tapBox("addBtn");
  EXPECT_EQ(mall()->_buyBox->_num, 3);
  tapBox("sureBtn");
  ASSERT_TRUE(pumpUntil([&] { return !sent(52).empty(); }));
  EXPECT_EQ(sent(52)[0].get("number").toInt(), 3);
}

TEST_F(MallScreenTest, RefreshIsPricedByTheNextTime) {
  openMall();
  tapOn(mall()->_nav->buttons().at(2));
  frame(400);
  ASSERT_EQ(MallUI::PAGE, 2);
  ASSERT_TRUE(mall()->_header->visible());
  EXPECT_EQ(mall()->_refText->text(), "21:00");
  tapOn(mall()->_refreshBtn);
  frame(400);
  ASSERT_TRUE(mall()->_alert);
  // Only a part of the message is compared, so other text around the price does not matter. The
  // price belongs to the next refresh, not to the last one made.
  EXPECT_NE(mall()->_alert->message->text().find("是否花费20元宝，刷新1次商品？"), std::string::npos)
      << mall()->_alert->message->text();
  tapOn(mall()->_alert->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return !sent(29).empty(); }));
  EXPECT_FALSE(mall()->locked());
  // With today's refreshes used up there is no row for the next one.
  push("06051", Value::object({{"data", Value::array()}, {"refTime", "22:00"}, {"today_times", "5"}}));
  frame();
  tapOn(mall()->_refreshBtn);
  frame(400);
  // No price row means no prompt, only the toast. The pushed reply still replaced the refresh time
  // although its list was empty.
  EXPECT_FALSE(mall()->_alert);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "今日刷新次数已满");
  EXPECT_EQ(mall()->_refText->text(), "22:00");
}

TEST_F(MallScreenTest, NewDataClosesTheBoxAndShowsTheTop) {
  openMall();
  tapBuy("11");
  ASSERT_TRUE(mall()->_buyBox);
  // Scrolled away from the top first, since a position of 0 after the reply would otherwise prove
  // nothing.
  mall()->_list->setVerticalScrollPosition(40);
  push("06051", scenarioReply("mall", "06051"));
  frame();
  EXPECT_FALSE(mall()->_buyBox);
  EXPECT_FALSE(mall()->locked());
  EXPECT_FALSE(ui().cover());
  EXPECT_EQ(mall()->_list->verticalScrollPosition(), 0);
}

TEST_F(MallScreenTest, TheLastTabOutlivesTheScreen) {
  openMall();
  tapOn(mall()->_nav->buttons().at(2));
  frame(400);
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  frame();
  // The screen itself is gone here, so the tab can only have survived in the static page.
  EXPECT_FALSE(mall());
  openMall();
  EXPECT_EQ(MallUI::PAGE, 2);
  EXPECT_EQ(mall()->_nav->chickBtn->sname, "blackBtn");
  EXPECT_TRUE(mall()->_header->visible());
  EXPECT_EQ(mall()->rows().size(), 2u);
}

TEST_F(MallScreenTest, ADragEndingOverBuyOpensNothing) {
  openMall();
  auto btn = row("11")->_choseBtn;
  const auto b = btn->getBounds(stage.get());
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  stage->touches().began(x, y);
  frame(16);
  for (int i = 1; i <= 12; ++i) {
    // Goes out 60 and back in twelve steps: 30 at i = 3, 60 at i = 6, 30 at i = 9 and 0 at i = 12.
    // The touch ends exactly where it began, so only the distance covered in between tells it from
    // a tap.
    stage->touches().moved(x, y + 60 * (i <= 6 ? i / 6.0 : (12 - i) / 6.0));
    frame(16);
  }
  stage->touches().ended(x, y);
  frame(400);
  EXPECT_FALSE(mall()->_buyBox);
}

TEST_F(MallScreenTest, WrongShapesLeaveTheScreenUsable) {
  openMall();
  // data should be a list of tabs, each a list of goods. A string in its place lists nothing, and
  // the later pushes go one level deeper each time: a number among the goods, a missing tab, no
  // data at all, and a good with only its ids.
  push("06051", Value::object({{"data", "junk"}, {"refTime", "x"}}));
  frame();
  EXPECT_TRUE(mall()->rows().empty());
  push("06051", Value::object({{"data", Value::array({Value::array({Value(7), Value::object({{"id", "5"},
      {"item_id", "999999"}, {"price", "x"}, {"sale_price", "x"}, {"max_buy_number", "-1"}})})})}}));
  frame();
  ASSERT_EQ(mall()->rows().size(), 1u) << "the number is skipped";
  tapOn(mall()->_nav->buttons().at(1));
  frame(400);
  EXPECT_TRUE(mall()->rows().empty()) << "a tab the reply lacks";
  push("06051", Value::object({{"refTime", "y"}}));
  frame();
  EXPECT_TRUE(mall()->rows().empty()) << "no data: nothing listed";
  push("06051", Value::object({{"data", Value::array({Value::array({Value::object({{"id", "5"}, {"item_id", "239"}})})})}}));
  frame();
  tapOn(mall()->_nav->buttons().at(0));
  frame(400);
  // This good has no price or allowance fields, and its buy box must open all the same.
  tapBuy("5");
  EXPECT_TRUE(mall()->_buyBox);
}

}  // namespace
}  // namespace testsupport

namespace testsupport {
namespace {

class MallInfoTest : public MallTest {};

TEST_F(MallInfoTest, TheIconOpensTheItemInformationUntilClosed) {
  openMall();
  auto r = row("12");
  ASSERT_TRUE(r->_itemBox);
  tapOn(r->_itemBox);
  frame(400);
  ASSERT_TRUE(mall()->_infoBox);
  EXPECT_FALSE(mall()->_buyBox) << "the icon is not the buy button";
  EXPECT_TRUE(mall()->locked());
  EXPECT_TRUE(ui().cover());
  // The name comes from the item's configuration, not from the shop's record.
  EXPECT_EQ(mall()->_infoBox->_nameText->text(), r->_itemConfig.get("item_name").toText());
  tapOn(mall()->_infoBox->_closeBtn);
  frame(400);
  EXPECT_FALSE(mall()->_infoBox);
  EXPECT_FALSE(mall()->locked());
  EXPECT_FALSE(ui().cover());
}

TEST_F(MallInfoTest, NewDataClosesTheInformation) {
  openMall();
  tapOn(row("11")->_itemBox);
  frame(400);
  ASSERT_TRUE(mall()->_infoBox);
  const Value reply = Value::object({{"data", mall()->_mallData}, {"refTime", "21:00"}});
  // Dispatched directly and checked without a frame in between, so the information has to close
  // within the handler itself. Sending the shop its own data back shows that any reply closes it,
  // changed or not.
  core::MessageManager::dispatch("06051", reply);
  EXPECT_FALSE(mall()->_infoBox);
  EXPECT_FALSE(mall()->locked());
  EXPECT_FALSE(ui().cover());
}

}  // namespace
}  // namespace testsupport
