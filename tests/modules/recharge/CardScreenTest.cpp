// The card screen on the HUD in the scenario "shop": the state table of each card field, the
// toast on a held card, the claims, a role change after a payment, a tap before the pay
// configuration, the store amounts and leaving while locked.
#include <gtest/gtest.h>

#include "com/DoRecharge.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/card/CardState.h"
#include "platform/extensions/StoreSdk.h"
#include "platform/value/Json.h"
#include "support/recharge/PurchaseHooks.h"
#include "support/recharge/PaymentFixture.h"

using com::DoRecharge;
using modules::bottommenu::BottomMenu;
using modules::card::CardState;
using modules::card::CardUI;
using platform::Value;

namespace {

// Takes just the value from the parse result, so a malformed literal is not reported here and
// would show up later as a wrong reply.
Value J(const char* text) { return platform::json::parse(text).value; }

// The comparison adds 1 or 0, so getProducts and buyFinish entries in the same record do not count
// as purchases.
int anyBuys() {
  int n = 0;
  for (const auto& c : testsupport::PurchaseHooks::calls()) n += c.hook == "buyProduct";
  return n;
}

// Column 0 is the week card and column 1 the month card. The accessors fetch the screen anew on
// each call, so they must not be used before it is open.
class CardScreen : public testsupport::PaymentTest {
 protected:
  CardUI& ui() { return *cardUi(); }
  const CardUI::Column& week() { return ui().column(0); }
  const CardUI::Column& month() { return ui().column(1); }
};

// Runs the same screen type in the store edition, where payments are recorded by StoreSdk and not
// by the purchase hooks.
class StoreCardScreen : public testsupport::StorePaymentTest {
 protected:
  CardUI& ui() { return *cardUi(); }
};

}  // namespace

// The field reads "days:flag". No days left gives "yes" and tag digit 0 whatever the flag says, so
// "-2:1" is buyable and not claimed. With days left, flag 0 is claimable (digit 1) and a set flag
// is claimed (digit 2). Text that is no number reads as 0, and a missing flag as 0.
TEST(CardStateRule, FieldsReadAsDaysAndFlag) {
  struct Case {
    Value field;
    int days, flag;
    const char *picture, *tag, *caption;
    bool claimable;
  } cases[] = {
      {Value("0:0"), 0, 0, "yes1", "get10", "领取", false},  {Value("7:0"), 7, 0, "no1", "get11", "领取", true},
      {Value("7:1"), 7, 1, "no1", "get12", "已领", false},   {Value("-2:1"), -2, 1, "yes1", "get10", "领取", false},
      {Value("5"), 5, 0, "no1", "get11", "领取", true},      {Value(3), 3, 0, "no1", "get11", "领取", true},
      {Value("abc"), 0, 0, "yes1", "get10", "领取", false},  {Value(), 0, 0, "yes1", "get10", "领取", false},
      {Value(" 4 :x"), 4, 0, "no1", "get11", "领取", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.toText());
    const auto s = CardState::parse(c.field);
    EXPECT_EQ(s.days, c.days);
    EXPECT_EQ(s.flag, c.flag);
    EXPECT_EQ(s.picture(1), c.picture);
    EXPECT_EQ(s.claimTag(1), c.tag);
    EXPECT_EQ(s.caption(), c.caption);
    EXPECT_EQ(s.claimable(), c.claimable);
  }
  // The argument is the card number, which becomes the first digit of the name: card 2 gives
  // "no2", and with its flag set "get22". The flag 2 here shows that values other than 1 count as
  // claimed too.
  EXPECT_EQ(CardState::parse(Value("3:0")).picture(2), "no2");
  EXPECT_EQ(CardState::parse(Value("3:2")).claimTag(2), "get22");
  EXPECT_EQ(CardState::parse(Value("3:0")).daysText(), "剩余3天");
}

TEST_F(CardScreen, StatesFollowTheirOwnFields) {
  // The role is set before opening, because the columns are first drawn from it. The two fields
  // differ so that a column reading its neighbour's field would be noticed.
  setRole(Value::object({{"week_card", Value("0:0")}, {"month_card", Value("7:1")}}));
  openCard();
  EXPECT_EQ(week().daysText->text(), "剩余0天");
  EXPECT_EQ(week().state, "yes1");
  EXPECT_EQ(week().claimBtn->sname, "get10");
  EXPECT_FALSE(week().claimBtn->touchable());
  // The button writes the caption with a space between the two characters, unlike
  // CardState::caption(), which has none.
  EXPECT_EQ(week().claimBtn->_text->text(), "领 取");
  EXPECT_EQ(month().daysText->text(), "剩余7天");
  EXPECT_EQ(month().state, "no2");
  EXPECT_EQ(month().claimBtn->sname, "get22");
  EXPECT_EQ(month().claimBtn->_text->text(), "已 领");
  EXPECT_FALSE(month().claimBtn->touchable());
  // The tap goes to a button that is not touchable; the request count then shows that the claim is
  // really blocked and not merely drawn grey.
  tapOn(month().claimBtn);
  EXPECT_EQ(requestsOf("06033"), 0) << "a claimed card sends nothing";
}

TEST_F(CardScreen, HeldWeekCardToastsOnItsPictureAndClaimsWith34) {
  setRole(Value::object({{"week_card", Value("7:0")}, {"month_card", Value("0:0")}}));
  openCard();
  EXPECT_EQ(month().state, "yes2") << "a running week card leaves the month card buyable";
  // On a held card the picture still takes the tap, but it ends in a toast before any purchase or
  // lock.
  tapOn(week().buyPic);
  EXPECT_EQ(lastToast(), "已经购买过该卡");
  EXPECT_EQ(anyBuys(), 0);
  EXPECT_FALSE(BottomMenu::current()->locked());
  ASSERT_TRUE(week().claimBtn->touchable());
  tapOn(week().claimBtn);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06034") == 1; }));
  // Sending the claim changes nothing on screen. The tag moves from "get11" to "get12" when a role
  // record brings the flag, so a lost reply cannot show a claim that did not happen.
  EXPECT_EQ(week().claimBtn->sname, "get11") << "the button waits for the role record";
  EXPECT_EQ(requestsOf("06033"), 0);
}

TEST_F(CardScreen, RunningMonthCardClaimsWith33AndTheRoleRecordGreysIt) {
  openCard();  // the scenario's month card is "3:0"
  EXPECT_EQ(month().daysText->text(), "剩余3天");
  tapOn(month().claimBtn);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06033") == 1; }));
  // Only the flag changes, from "3:0" to "3:1": the days stay at 3, yet the button must turn from
  // claimable to claimed.
  pushRole(Value::object({{"month_card", Value("3:1")}}));
  EXPECT_EQ(month().claimBtn->sname, "get22");
  EXPECT_FALSE(month().claimBtn->touchable());
}

TEST_F(CardScreen, SettledPaymentRefreshesBarAndStatesButNotTheStrip) {
  openCard();
  ASSERT_EQ(ui().strip()->_levelText->text(), "3");
  ASSERT_EQ(ui().strip()->_payText->text(), "400");
  tapOn(week().buyPic);
  // With the scenario's configuration the picture opens the choice box first, and the purchase
  // hook is reached through its okBtn.
  tapOn(ui().payFlow().choiceBox()->okBtn);
  EXPECT_EQ(testsupport::PurchaseHooks::calls().back().arg, "gems_w");
  // An empty object has no err, which counts as success. It brings the toast; the new card state
  // comes with the role record below.
  push("07080", J("{}"));
  EXPECT_EQ(lastToast(), "购买成功");
  pushRole(Value::object({{"vip_lv", Value("4")}, {"sum_pay", Value("1200")}, {"week_card", Value("7:0")}, {"yb", Value("160")}}));
  EXPECT_EQ(ui().topPro()->vipText->text(), "4");
  EXPECT_EQ(ui().topPro()->ybText->text(), "160");
  EXPECT_EQ(week().state, "no1");
  EXPECT_EQ(week().claimBtn->sname, "get11");
  // Level 4 and a paid sum of 1200 have arrived by now, and the bar above shows the new level. The
  // strip keeps the values drawn at opening, unlike on the recharge screen, which redraws its
  // strip.
  EXPECT_EQ(ui().strip()->_levelText->text(), "3") << "the strip stays as drawn";
  EXPECT_EQ(ui().strip()->_payText->text(), "400");
}

TEST_F(CardScreen, PurchaseTapBeforeTheConfigurationIsIgnored) {
  (*server)->queueSilence("06059");
  open(core::ModuleName::CARD);
  // Waiting for the request puts the test in the state it needs: the configuration has been asked
  // for but not answered.
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06059") == 1; }));
  tapOn(week().buyPic);
  EXPECT_EQ(anyBuys(), 0);
  EXPECT_FALSE(ui().payFlow().choiceBox());
  EXPECT_FALSE(BottomMenu::current()->locked());
  // The configuration now arrives as a push. With use_alipay 0 the next tap buys directly, so the
  // count of 1 also proves that the early tap was dropped and not kept for later.
  push("06059", J(R"({"data":{"use_alipay":0}})"));
  frame(400);
  tapOn(week().buyPic);
  EXPECT_EQ(anyBuys(), 1);
}

TEST_F(CardScreen, WebPageForTheCardProduct) {
  openCard();
  tapOn(week().buyPic);
  ASSERT_TRUE(ui().payFlow().choiceBox());
  // The box has to sit on the screen's lock layer, because that layer holds the HUD lock and is
  // cleared together with it.
  EXPECT_EQ(ui().payFlow().choiceBox()->parent(), ui()._lockSp().get());
  tapOn(ui().payFlow().choiceBox()->ok1Btn);
  ASSERT_EQ(opener->calls.size(), 1u);
  // The configured address already carries a query, so the product id is joined with "&".
  EXPECT_EQ(opener->calls[0].url, "http://127.0.0.1/pay?order=1&pid=gems_w");
  EXPECT_TRUE(BottomMenu::current()->locked());
  push("07080", J(R"({"err":"no"})"));
  EXPECT_EQ(lastToast(), "购买失败");
  EXPECT_FALSE(BottomMenu::current()->locked());
  // A failed result releases the HUD but leaves the page open, so unlocking and closing the page
  // are separate steps.
  EXPECT_TRUE(ui().payFlow().webPage());
}

TEST_F(CardScreen, LeavingWhileLockedUnlocksTheHud) {
  openCard();
  auto hud = BottomMenu::current();
  tapOn(week().buyPic);
  ASSERT_TRUE(hud->locked());
  // The payment mark is set by hand, as the tap alone sets just the lock. Both must be gone after
  // leaving, or the HUD would stay blocked on the next screen.
  hud->inPay();
  open(core::ModuleName::HOME);
  EXPECT_FALSE(hud->locked());
  EXPECT_FALSE(hud->inPayment());
}

TEST_F(CardScreen, VipButtonOpensVipWithTheWayBack) {
  openCard();
  tapOn(ui().vipBtn());
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == core::ModuleName::VIP; }));
  ASSERT_TRUE(vipUi());
  // The card screen passes its own module name, which the VIP screen uses as the target of its
  // close button.
  EXPECT_EQ(vipUi()->args["back"].toText(), "card.Card");
}

TEST_F(StoreCardScreen, StoreAmountsOfTheTwoCards) {
  // The store edition puts another module name behind the same constant. Checking it first makes
  // sure that the rest does not run against the default edition.
  ASSERT_EQ(core::ModuleName::CARD, "qvcard.QVCard");
  setRole(Value::object({{"week_card", Value("0:0")}, {"month_card", Value("0:0")}}));
  (*server)->queueReply("06059", R"({"data":{"use_alipay":0}})");
  openCard();
  tapOn(ui().column(0).buyPic);
  frame(400);
  tapOn(ui().column(1).buyPic);
  // Argument 4 is the amount in fen and argument 7 the product id. The month card costs 30 yuan,
  // so 30 * 100 = 3000 is expected.
  std::vector<std::pair<std::string, std::string>> paid;
  for (const auto& c : platform::extensions::StoreSdk::instance().calls())
    if (c.operation == "pay") paid.emplace_back(c.args[4].toText(), c.args[7].toText());
  EXPECT_EQ(paid, (std::vector<std::pair<std::string, std::string>>{{"600", "gems_w"}, {"3000", "gems_m"}}));
  EXPECT_EQ(anyBuys(), 0);
  EXPECT_FALSE(BottomMenu::current()->locked()) << "no lock for a direct payment";
}
