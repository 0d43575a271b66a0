// The recharge screen on the HUD in the scenario "shop", in both editions: the list waits for the
// pay configuration, the choice box and its three ways out, the web page, the direct payment,
// the result push in every lock state, drags, the VIP strip and leaving while locked.
#include <gtest/gtest.h>

#include "com/DoRecharge.h"
#include "core/LayerManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/extensions/StoreSdk.h"
#include "platform/value/Json.h"
#include "support/recharge/PurchaseHooks.h"
#include "support/home/StubModules.h"
#include "support/recharge/PaymentFixture.h"

using com::DoRecharge;
using modules::bottommenu::BottomMenu;
using modules::recharge::RechargeUI;
using platform::Value;
using testsupport::PaymentTest;
using testsupport::StorePaymentTest;

namespace {

// Hands on just the value of the parse result, so a typing error in a literal appears as an odd
// reply and not as a parse failure.
Value J(const char* text) { return platform::json::parse(text).value; }

// Counts purchases of one product since the hooks were last installed; calls of the other hooks
// and other product ids add 0.
int buys(const std::string& pid) {
  int n = 0;
  for (const auto& c : testsupport::PurchaseHooks::calls()) n += c.hook == "buyProduct" && c.arg == pid;
  return n;
}

// Used where nothing may be bought at all, so that a purchase under an unexpected product id is
// caught as well.
int anyBuys() {
  int n = 0;
  for (const auto& c : testsupport::PurchaseHooks::calls()) n += c.hook == "buyProduct";
  return n;
}

// Works in the default edition, where a payment ends in the recorded purchase hook. Rows exist
// only after the configuration has arrived, so tapBuy needs openRecharge or a pushed configuration
// first.
class RechargeScreen : public PaymentTest {
 protected:
  RechargeUI& ui() { return *rechargeUi(); }
  void tapBuy(int row) { tapOn(ui().rows()[static_cast<std::size_t>(row)]->_buyBtn); }
};

// Shares the screen type with the default edition, but a payment shows up in StoreSdk's call
// record.
class StoreRechargeScreen : public StorePaymentTest {
 protected:
  RechargeUI& ui() { return *rechargeUi(); }
};

}  // namespace

TEST_F(RechargeScreen, ListStaysEmptyUntilTheConfigurationThenHoldsTheCatalogue) {
  (*server)->queueSilence("06059");
  open(core::ModuleName::RECHARGE);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06059") == 1; }));
  // A few frames pass without an answer, to show that the list does not fill by itself after a
  // delay.
  frames(5);
  EXPECT_TRUE(ui().rows().empty());
  EXPECT_EQ(ui().list()->rowCount(), 0);
  EXPECT_FALSE(ui()._lockSp()) << "the lock layer comes with the configuration";
  push("06059", J(R"({"data":{"use_alipay":1,"url":"http://127.0.0.1/pay?order=1"}})"));
  frame();
  ASSERT_EQ(ui().rows().size(), 5u);
  EXPECT_EQ(requestsOf("06059"), 1) << "asked once";
  // The height is measured in the row's own coordinates, so its position in the list does not
  // enter into it.
  const double h = ui().rows()[0]->getBounds(ui().rows()[0].get()).bottom();
  const char* extras[] = {nullptr, nullptr, "extra8", "extra10", "extra12"};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& row = ui().rows()[i];
    const auto& pack = DoRecharge::ITEM_CONFIG[i];
    // Rows start 10 below the top with a gap of 5. If a row were 100 high, row 2 would stand at 10
    // + 2 * 105 = 220.
    EXPECT_EQ(row->y(), 10 + static_cast<double>(i) * (h + 5)) << i;
    EXPECT_DOUBLE_EQ(row->x(), (640 - row->width()) / 2) << "centred";
    EXPECT_EQ(row->_goldText->text(), std::to_string(pack.getGold));
    // The price is cut to whole yuan for the label, so a price with a fraction would not match its
    // label here.
    EXPECT_EQ(row->_priceText->text(), std::to_string(static_cast<int>(pack.price)) + "元");
    EXPECT_EQ(row->_icon->name(), "icon" + std::to_string(pack.ico));
    // The first two packs have no bonus picture, and for them the field itself must be empty.
    if (extras[i]) EXPECT_EQ(row->_extra->name(), extras[i]);
    else EXPECT_FALSE(row->_extra);
    EXPECT_EQ(row->_buyBtn->sname, "buyBtn");
  }
  // The layer must be the last child, because a veil below the list would leave the buy buttons
  // reachable.
  EXPECT_EQ(ui().getChildIndex(ui()._lockSp().get()), ui().numChildren() - 1) << "lock layer on top";
}

TEST_F(RechargeScreen, ChoiceBoxOnTheLockLayerAndPlatformPaymentThroughTheHook) {
  openRecharge();
  auto hud = BottomMenu::current();
  tapBuy(2);
  // This copy keeps the box alive after the flow has let go of it, so the checks below can use it
  // freely.
  auto box = ui().payFlow().choiceBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->type(), 5);
  EXPECT_EQ(box->parent(), ui()._lockSp().get()) << "on the lock layer, not the alert layer";
  // The veil is child 0, below the box, so it darkens the screen without covering the choice.
  EXPECT_EQ(ui()._lockSp()->getChildAt(0)->name(), "veil");
  EXPECT_DOUBLE_EQ(ui()._lockSp()->getChildAt(0)->alpha(), 0.7);
  EXPECT_TRUE(hud->locked());
  // The bounds are taken in the lock layer's coordinates. Their middle is expected at 320, 480,
  // within 1 for rounding.
  const auto b = box->getBounds(ui()._lockSp().get());
  EXPECT_NEAR(b.x + b.width / 2, 320, 1);
  EXPECT_NEAR(b.y + b.height / 2, 480, 1);
  EXPECT_EQ(box->message->text(), "请选择支付方式");
  EXPECT_EQ(anyBuys(), 0) << "nothing is paid before a choice";
  // The platform choice closes the box, empties the layer and unlocks before the payment goes on,
  // so the HUD does not wait for the result.
  tapOn(box->okBtn);
  EXPECT_FALSE(hud->locked());
  EXPECT_EQ(ui()._lockSp()->numChildren(), 0);
  EXPECT_FALSE(ui().payFlow().choiceBox());
  EXPECT_EQ(buys("gems150"), 1);
  // In this edition the payment must go through the hook alone; a store call as well would charge
  // twice.
  EXPECT_EQ(platform::extensions::StoreSdk::instance().count("pay"), 0);
}

TEST_F(RechargeScreen, ChoiceBoxCloseUnlocksAndPaysNothing) {
  openRecharge();
  tapBuy(0);
  ASSERT_TRUE(ui().payFlow().choiceBox());
  // The third way out: the lock goes as with the other buttons, but neither the hook nor the web
  // opener may be called.
  tapOn(ui().payFlow().choiceBox()->closeBtn);
  EXPECT_FALSE(BottomMenu::current()->locked());
  EXPECT_EQ(ui()._lockSp()->numChildren(), 0);
  EXPECT_EQ(anyBuys(), 0);
  EXPECT_TRUE(opener->calls.empty());
}

TEST_F(RechargeScreen, WebPageKeepsTheLockUntilItsBarCloses) {
  openRecharge();
  tapBuy(2);
  tapOn(ui().payFlow().choiceBox()->ok1Btn);
  ASSERT_EQ(opener->calls.size(), 1u);
  EXPECT_EQ(opener->calls[0].url, "http://127.0.0.1/pay?order=1&pid=gems150");
  EXPECT_TRUE(BottomMenu::current()->locked());
  // The box goes while its veil and the lock stay, since the player is still busy with the web
  // page.
  EXPECT_FALSE(ui().payFlow().choiceBox());
  ASSERT_EQ(ui()._lockSp()->numChildren(), 1) << "the veil stays";
  // The local pointer is needed after the close: the flow forgets the page, and the test still
  // asks whether it left its parent.
  auto web = ui().payFlow().webPage();
  ASSERT_TRUE(web);
  // The page hangs on the UI layer and not on the lock layer, so clearing the lock layer does not
  // remove it. The tests on result pushes and on leaving depend on this.
  EXPECT_EQ(web->parent(), core::LayerManager::getInstance().uiLayer().get());
  EXPECT_EQ(web->x(), 0);
  EXPECT_EQ(web->y(), 0);
  tapOn(web->closeButton());
  EXPECT_FALSE(BottomMenu::current()->locked());
  EXPECT_EQ(ui()._lockSp()->numChildren(), 0);
  EXPECT_FALSE(ui().payFlow().webPage());
  EXPECT_FALSE(web->parent());
  // Closing tells nothing about the payment; the toast waits for the 07080 push.
  EXPECT_EQ(lastToast(), "") << "closing the page says nothing";
  EXPECT_EQ(anyBuys(), 0);
}

TEST_F(RechargeScreen, WithoutTheChoiceATapPaysAtOnce) {
  (*server)->queueReply("06059", R"({"data":{"use_alipay":0,"url":"http://127.0.0.1/pay?order=1"}})");
  openRecharge();
  tapBuy(3);
  // With use_alipay 0 the address in the configuration is ignored, and neither box, veil nor lock
  // appears.
  EXPECT_EQ(buys("gems400"), 1);
  EXPECT_FALSE(ui().payFlow().choiceBox());
  EXPECT_EQ(ui()._lockSp()->numChildren(), 0);
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(RechargeScreen, PaymentResultUnlocksAndToastsInEveryLockState) {
  struct Case {
    const char* state;  // "box", "web", "none"
    const char* push;
    const char* toast;
  } cases[] = {
      {"box", R"({"err":"支付取消"})", "购买失败"}, {"box", R"({})", "购买成功"},
      {"web", R"({"err":""})", "购买成功"},         {"web", R"({"err":"x"})", "购买失败"},
      {"none", R"({})", "购买成功"},                {"none", R"({"err":"x"})", "购买失败"},
  };
  openRecharge();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.push);
    settle();
    // A fresh installation empties the call record, so the count of one below covers this case
    // alone.
    testsupport::PurchaseHooks::install();
    const std::string state = c.state;
    // "box" stops after this tap, "web" goes on to the page, and "none" skips both, so its push
    // meets an unlocked screen.
    if (state != "none") tapBuy(1);
    if (state == "web") tapOn(ui().payFlow().choiceBox()->ok1Btn);
    push("07080", J(c.push));
    EXPECT_EQ(lastToast(), c.toast);
    EXPECT_FALSE(BottomMenu::current()->locked());
    EXPECT_EQ(ui()._lockSp()->numChildren(), 0);
    // Exactly one call shows two things: buyFinish runs for failures as well as successes, and a
    // result push does not start a purchase.
    ASSERT_EQ(testsupport::PurchaseHooks::calls().size(), 1u);
    EXPECT_EQ(testsupport::PurchaseHooks::calls()[0].hook, "buyFinish");
    // The push has already released the lock, but the page is still there. It is closed here so
    // that the next case does not begin with it.
    if (state == "web") {
      auto web = ui().payFlow().webPage();
      ASSERT_TRUE(web) << "the page stays until the player closes it";
      tapOn(web->closeButton());
      EXPECT_FALSE(ui().payFlow().webPage());
    }
  }
  // Still usable.
  settle();
  // After six pushes and two closed pages a further tap must still open the box, which shows that
  // no state was left behind.
  tapBuy(0);
  EXPECT_TRUE(ui().payFlow().choiceBox());
}

TEST_F(RechargeScreen, DragEndingOverABuyButtonBuysNothing) {
  (*server)->queueReply("06059", R"({"data":{"use_alipay":0}})");
  openRecharge();
  // Direct payment is configured on purpose: a drag wrongly taken for a tap would buy at once and
  // be counted.
  dragAndBack(ui().rows()[1]->_buyBtn, 80);
  // The frames give a late tap or purchase time to appear before the count is checked.
  frames(60);
  EXPECT_EQ(anyBuys(), 0);
  EXPECT_FALSE(BottomMenu::current()->locked());
  settle();
  tapBuy(1);
  EXPECT_EQ(buys("gems35"), 1) << "a tap after the drag still buys";
}

// The amount is the next level's pay_num minus sum_pay. At VIP 4 with 1500 paid, 500 are left of
// 2000; at VIP 3 with 1200 paid, 1000 - 1200 gives -200, which is shown as it is. An empty sum
// counts as 0. From the last level on, amount and next level are left out.
TEST_F(RechargeScreen, StripShowsWhatIsLeftToPayOrTheTopLevel) {
  struct Case {
    Value vip, sum;
    const char* picture;
    const char* amount;  // null: none shown
    const char* next;
  } cases[] = {
      {Value("5"), Value("9000"), "t1", nullptr, nullptr},  // level equal to the rows
      {Value(7), Value("0"), "t1", nullptr, nullptr},
      {Value("4"), Value("1500"), "t2", "500", "5"},         // top row's pay_num minus sum_pay
      {Value("3"), Value("1200"), "t2", "-200", "4"},        // the server has not raised the level yet
      {Value("0"), Value(""), "t2", "10", "1"},
  };
  openRecharge();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vip.toText() + "/" + c.sum.toText());
    // The screen stays open throughout, so every case also tests that a role record redraws the
    // strip from the state before it.
    pushRole(Value::object({{"vip_lv", c.vip}, {"sum_pay", c.sum}}));
    const auto& strip = ui().strip();
    EXPECT_EQ(strip->picture(), c.picture);
    EXPECT_EQ(strip->_levelText->text(), std::to_string(c.vip.toInt()));
    EXPECT_EQ(strip->_levelText->format().font, "vip");
    if (c.amount) {
      ASSERT_TRUE(strip->_payText);
      EXPECT_EQ(strip->_payText->text(), c.amount);
      EXPECT_EQ(strip->_nextText->text(), c.next);
    } else {
      EXPECT_FALSE(strip->_payText);
      EXPECT_FALSE(strip->_nextText);
    }
    // Two children are common to both forms, and the amount and the next level add two. A strip
    // drawn over the old one would give a higher count.
    EXPECT_EQ(strip->numChildren(), c.amount ? 4 : 2) << "the previous strip is gone";
  }
}

TEST_F(RechargeScreen, RoleChangeRefillsTheResourceBar) {
  openRecharge();
  // The record holds yb alone, so the bar must react to a partial change too.
  pushRole(Value::object({{"yb", Value("777")}}));
  EXPECT_EQ(ui().topPro()->ybText->text(), "777");
}

TEST_F(RechargeScreen, LeavingWhileLockedUnlocksTheHudAndClearsThePaymentMark) {
  openRecharge();
  auto hud = BottomMenu::current();
  tapBuy(2);
  tapOn(ui().payFlow().choiceBox()->ok1Btn);
  // Set by hand, because opening the web page locks the HUD but this mark is a state of its own.
  // Leaving has to clear both.
  hud->inPay();
  // Taken before leaving, since the flow can no longer be reached through the screen afterwards.
  auto web = ui().payFlow().webPage();
  ASSERT_TRUE(web);
  open(core::ModuleName::HOME);
  EXPECT_FALSE(hud->locked());
  EXPECT_FALSE(hud->inPayment());
  EXPECT_FALSE(web->parent()) << "no page is left over the next screen";
  // A result may come after the player has left. The screen's listener must be gone by then, or it
  // would work on a closed screen.
  push("07080", J(R"({})"));
  EXPECT_EQ(lastToast(), "") << "nobody listens any more";
}

TEST_F(RechargeScreen, CloseOnTouchDownGoesHomeAndTheVipButtonOpensVipWithoutArgument) {
  openRecharge();
  const auto b = ui().closeBtn()->getBounds(stage.get());
  // The touch begins but does not end, so the change of screen in the next frame can come only
  // from touch down.
  stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
  frame();
  EXPECT_EQ(currentModule(), core::ModuleName::HOME) << "before the touch ends";
  // The touch is finished on the new screen, so that no open touch is carried into the second half
  // of the test.
  stage->touches().ended(b.x + b.width / 2, b.y + b.height / 2);
  frame();
  openRecharge();
  tapOn(ui().vipBtn());
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == core::ModuleName::VIP; }));
  ASSERT_TRUE(vipUi());
  // Without a "back" argument the VIP screen falls back to the recharge screen, so nothing needs
  // to be passed from here.
  EXPECT_FALSE(vipUi()->args["back"].isString());
}

TEST_F(StoreRechargeScreen, PlatformChoicePaysThroughTheStoreInWholeFen) {
  // Guards against running with the default edition's module, where the store checks below would
  // make no sense.
  ASSERT_EQ(core::ModuleName::RECHARGE, "qvrecharge.QVRecharge");
  openRecharge();
  tapOn(ui().rows()[2]->_buyBtn);
  ASSERT_TRUE(ui().payFlow().choiceBox());
  EXPECT_TRUE(BottomMenu::current()->locked());
  tapOn(ui().payFlow().choiceBox()->okBtn);
  EXPECT_FALSE(BottomMenu::current()->locked());
  const auto& sdk = platform::extensions::StoreSdk::instance();
  // One payment has to be recorded before the loop, which otherwise could find no "pay" entry and
  // check nothing.
  ASSERT_EQ(sdk.count("pay"), 1);
  for (const auto& call : sdk.calls()) {
    if (call.operation != "pay") continue;
    ASSERT_EQ(call.args.size(), 15u);
    // The amount is in fen as whole-number text: 128 yuan * 100 = 12800.
    EXPECT_EQ(call.args[4].toText(), "12800");
    EXPECT_EQ(call.args[6].toText(), "gems150") << "product name";
    EXPECT_EQ(call.args[7].toText(), "gems150") << "product id";
    const std::string notify = call.args[8].toText();
    // Just the end of the notify address is compared, so the test does not depend on the
    // configured server.
    EXPECT_TRUE(notify.ends_with("/Orca/pay_notice.php")) << notify;
  }
  EXPECT_EQ(anyBuys(), 0) << "the default hook is not the store's payment";
}

TEST_F(StoreRechargeScreen, WebPageAndDirectPaymentAsInTheDefaultEdition) {
  openRecharge();
  tapOn(ui().rows()[2]->_buyBtn);
  tapOn(ui().payFlow().choiceBox()->ok1Btn);
  ASSERT_EQ(opener->calls.size(), 1u);
  EXPECT_EQ(opener->calls[0].url, "http://127.0.0.1/pay?order=1&pid=gems150");
  EXPECT_TRUE(BottomMenu::current()->locked());
  tapOn(ui().payFlow().webPage()->closeButton());
  EXPECT_FALSE(BottomMenu::current()->locked());
  // A second configuration switches the open screen from the choice to direct payment. It also
  // rebuilds the rows, so the row is fetched again below.
  push("06059", J(R"({"data":{"use_alipay":0}})"));
  frame(400);
  tapOn(ui().rows()[0]->_buyBtn);
  const auto& sdk = platform::extensions::StoreSdk::instance();
  ASSERT_EQ(sdk.count("pay"), 1);
  // The first pack costs 6 yuan, so 6 * 100 = 600 fen.
  EXPECT_EQ(sdk.calls().back().args[4].toText(), "600");
  EXPECT_EQ(sdk.calls().back().args[7].toText(), "gems6");
  EXPECT_EQ(ui()._lockSp()->numChildren(), 0);
}
