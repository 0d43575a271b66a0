// The catalogue, and replies of the wrong shape: none crashes, each leaves the screen usable.
#include <gtest/gtest.h>

#include <cmath>

#include "com/DoRecharge.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/recharge/PayFlow.h"
#include "platform/value/Json.h"
#include "support/recharge/PurchaseHooks.h"
#include "support/recharge/PaymentFixture.h"

using com::DoRecharge;
using modules::bottommenu::BottomMenu;
using modules::recharge::PayFlow;
using platform::Value;

namespace {
// Just the parsed value is passed on; the parse result itself is dropped, so the literals given
// here must be valid JSON.
Value J(const char* text) { return platform::json::parse(text).value; }

// The screen is fetched on every call, so a test must open the recharge page before using ui().
class Shapes : public testsupport::PaymentTest {
 protected:
  modules::recharge::RechargeUI& ui() { return *rechargeUi(); }
};
}  // namespace

TEST(Catalogue, GoldIsTenAYuanPlusTheBonusRoundedDown) {
  const char* pids[] = {"gems6", "gems35", "gems150", "gems400", "gems800"};
  // The bound is the catalogue's size and not that of pids, so a new pack needs its id added above
  // in the same position.
  for (std::size_t i = 0; i < DoRecharge::ITEM_CONFIG.size(); ++i) {
    const auto& p = DoRecharge::ITEM_CONFIG[i];
    EXPECT_EQ(p.pid, std::string(pids[i]));
    EXPECT_EQ(p.id, static_cast<int>(i) + 1);
    // The bonus is a percentage on ten gold a yuan. A price of 128 with a bonus of 8 gives 128 *
    // 10 * 108 / 100 = 1382.4, which must be stored as 1382.
    EXPECT_EQ(p.getGold, static_cast<int>(std::floor(p.price * 10 * (100 + p.extra) / 100))) << p.pid;
  }
  EXPECT_EQ(DoRecharge::CARD_CONFIG[0].pid, std::string("gems_w"));
  EXPECT_EQ(DoRecharge::CARD_CONFIG[1].price, 30);
}

TEST(Catalogue, HooksReachThePluggedInEditionAndInitKeepsTheScreen) {
  // The recording hooks have to be in place before Init, since Init already calls getProducts and
  // that call is part of the expected order.
  testsupport::PurchaseHooks::install();
  auto screen = std::make_shared<platform::Sprite>();
  DoRecharge::Init(screen);
  DoRecharge::buyProduct("gems6");
  DoRecharge::buyFinish();
  std::vector<std::string> seen;
  for (const auto& c : testsupport::PurchaseHooks::calls()) seen.push_back(c.hook + ":" + c.arg);
  EXPECT_EQ(seen, (std::vector<std::string>{"getProducts:", "buyProduct:gems6", "buyFinish:"}));
  EXPECT_EQ(DoRecharge::screen(), screen);
  // This drops the test's own reference. If DoRecharge kept a strong one, a closed screen would
  // stay alive through it.
  screen.reset();
  EXPECT_FALSE(DoRecharge::screen()) << "held weakly";
}

// Missing, null and "" mean success; everything else is a failure, including values that are false
// in a condition, such as 0, false and an empty object. A plain truth test on err would therefore
// break this rule.
TEST(PayResult, ErrPresentAndNotEmptyOfAnyTypeFails) {
  struct Case {
    Value err;
    bool failed;
  } cases[] = {{Value(), false},     {Value::null(), false}, {Value(""), false},           {Value("x"), true},
               {Value(0), true},     {Value(1), true},       {Value(false), true},         {Value::object(), true},
               {Value::array(), true}};
  for (const auto& c : cases) EXPECT_EQ(PayFlow::failed(c.err), c.failed) << platform::json::stringify(c.err);
}

TEST_F(Shapes, ConfigurationWithoutADataObjectPaysAtOnce) {
  (*server)->queueReply("06059", R"({"data":"none"})");
  openRecharge();
  tapOn(ui().rows()[0]->_buyBtn);
  // A data field that is not an object cannot ask for the choice, so the tap goes straight to the
  // purchase without taking the lock.
  EXPECT_FALSE(ui().payFlow().choiceBox());
  EXPECT_EQ(testsupport::PurchaseHooks::calls().back().arg, "gems6");
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(Shapes, AddressThatIsNoWebAddressOpensNoPageButTheBarUnlocks) {
  (*server)->queueReply("06059", R"({"data":{"use_alipay":"1","url":"file:///etc/passwd?x=1"}})");
  openRecharge();
  tapOn(ui().rows()[1]->_buyBtn);
  ASSERT_TRUE(ui().payFlow().choiceBox()) << "\"1\" asks for the choice too";
  tapOn(ui().payFlow().choiceBox()->ok1Btn);
  EXPECT_TRUE(opener->calls.empty());
  // The page object exists although no address was opened. Its close button is needed here, since
  // it is the player's way to release the lock that the choice box took.
  auto web = ui().payFlow().webPage();
  ASSERT_TRUE(web);
  EXPECT_FALSE(web->pageOpen());
  EXPECT_TRUE(BottomMenu::current()->locked());
  tapOn(web->closeButton());
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(Shapes, ResultPushesOfOtherShapesStillUnlock) {
  openRecharge();
  const char* pushes[] = {R"({"err":7})", R"({"err":{"code":1}})", R"({"err":null})"};
  const char* toasts[] = {"购买失败", "购买失败", "购买成功"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each round takes the lock again with a new tap, so the unlock after each push is tested on
    // its own and not inherited from the round before.
    settle();
    tapOn(ui().rows()[0]->_buyBtn);
    ASSERT_TRUE(BottomMenu::current()->locked());
    push("07080", J(pushes[i]));
    EXPECT_EQ(lastToast(), toasts[i]) << pushes[i];
    EXPECT_FALSE(BottomMenu::current()->locked());
  }
}

TEST_F(Shapes, ASecondConfigurationRebuildsTheListAndTheLockLayer) {
  openRecharge();
  // These are copies of the shared pointers. They keep the old row and layer alive, so a new
  // object cannot reuse the address and make the comparisons below fail by chance.
  const auto firstRow = ui().rows()[0];
  const auto firstLayer = ui()._lockSp();
  tapOn(ui().rows()[0]->_buyBtn);
  ASSERT_TRUE(BottomMenu::current()->locked());
  push("06059", J(R"({"data":{"use_alipay":0}})"));
  EXPECT_NE(ui().rows()[0], firstRow);
  EXPECT_NE(ui()._lockSp(), firstLayer);
  // The old layer must also leave the display tree; otherwise it would remain over the rebuilt
  // list.
  EXPECT_FALSE(firstLayer->parent());
  EXPECT_EQ(ui().rows().size(), 5u);
  // The lock was taken by the tap on the first layer. Nobody could release it through the new
  // layer, so the rebuild has to do it.
  EXPECT_FALSE(BottomMenu::current()->locked()) << "the replaced layer takes its lock with it";
}
