/*
 * Checks the opponent list and the inspire panel of the battle screen against the fake server. A
 * test enters the battle, waits until the opponents have arrived, then pushes altered replies,
 * moves the boot clock and taps buttons. It judges the outcome by the labels, the toasts, the
 * confirmation dialog and the number of requests the server has logged. Prices and remaining
 * fights come from the last reply, so a push has to precede the tap that depends on it.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/GuwuUI.h"
#include "modules/activity/guangmingding/view/PlayerItem.h"
#include "modules/activity/guangmingding/view/PlayerList.h"
#include "modules/common/Alert.h"
#include "platform/runtime/BootClock.h"
#include "BossFixture.h"

namespace {

namespace gmd = modules::activity::guangmingding;
using gmd::GMDModel;
using platform::Value;

class BossPlayersTest : public testsupport::BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    // The cooldown is read from this clock in seconds, so adding to boot moves it without running
    // frames for that long.
    platform::setBootTimeSource([this] { return boot; });
  }
  bool inBattle() {
    if (!enterReady() || !joinBattle()) return false;
    return until([&] { return !list()->rows.empty(); });
  }
  std::shared_ptr<gmd::PlayerList> list() { return module()->view()->battle()->playerList; }
  std::shared_ptr<gmd::GuwuUI> guwu() { return module()->view()->battle()->guwu; }
  std::shared_ptr<modules::common::Alert> dialog() {
    return std::dynamic_pointer_cast<modules::common::Alert>(
        layers.alertLayer()->getChildByName(modules::common::Alert::NAME));
  }
  // The frames before the tap let the dialog come up, and those after it let the answer take
  // effect. ASSERT_TRUE leaves this helper alone, not the calling test.
  void answer(bool ok) {
    frames(20, 16);
    auto d = dialog();
    ASSERT_TRUE(d);
    tapOn(ok ? d->okBtn : d->cancelBtn);
    frames(20, 16);
  }
  // Vouchers are set to zero so that yb alone can bear on whether a price can be paid.
  void setYuanbao(int yb) {
    Value role = data::DataManager::getData("role_data");
    role.set("yb", yb);
    role.set("vouchers", 0);
    data::DataManager::setData("role_data", role);
  }
  // Builds a list reply from a clone, so the fixture keeps its own values. d and l refer into
  // reply, which is why editing them changes what is returned. The list is cut from the end, so
  // the first n opponents stay, and an n above the fixture's count adds none.
  Value listWith(int n, int currTimes, int costYB, int needTime) {
    Value reply = fixture("04065").clone();
    Value d = reply["data"];
    d.set("currTimes", currTimes);
    d.set("costYB", costYB);
    d.set("needTime", needTime);
    Value l = d["list"];
    while (static_cast<int>(l.size()) > n) l.removeAt(static_cast<int>(l.size()) - 1);
    return reply;
  }
  double boot = 8000;
};

TEST_F(BossPlayersTest, BeforeTheFirstReplyTheLabelsHoldTheirDefaults) {
  gmd::PlayerList fresh;
  EXPECT_EQ(fresh.timesText->text(), "挑战次数：4");
  EXPECT_EQ(fresh.cdText->text(), "00:00");
  EXPECT_TRUE(fresh.rows.empty());
  // Zero seconds left still counts as cooldown; it ends when the clock passes that second.
  EXPECT_TRUE(fresh.counting()) << "the first second after the list is built counts as cooldown";
  boot += 1;
  EXPECT_FALSE(fresh.counting());
}

TEST_F(BossPlayersTest, FiveOpponentsLayOutOnOneLineAndFewerReuseRows) {
  ASSERT_TRUE(inBattle());
  auto l = list();
  ASSERT_EQ(l->rows.size(), 5u);
  // The columns are 125 apart: 28, 28 + 125 = 153, and so on up to 528.
  const double xs[] = {28, 153, 278, 403, 528};
  const double ys[] = {23, 23, 23, 23, 23};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l->rows[i]->x(), xs[i]);
    EXPECT_EQ(l->rows[i]->y(), ys[i]);
    EXPECT_EQ(l->rows[i]->parent(), l.get());
    EXPECT_DOUBLE_EQ(l->rows[i]->scaleX(), 0.9);
  }
  EXPECT_EQ(l->timesText->text(), "挑战次数：3");
  EXPECT_EQ(GMDModel::getInstance().playerCostYB, 5);
  EXPECT_EQ(l->rows[0]->nameText->text(), "对手1");
  EXPECT_TRUE(l->rows[1]->winFlag && l->rows[1]->winFlag->parent()) << "status 1 shows the flag";
  EXPECT_FALSE(l->rows[2]->winFlag && l->rows[2]->winFlag->parent()) << "status 2 shows none";
  EXPECT_EQ(l->rows[1]->side->texture(), core::Global::assetManager().getTexture("side2"));
  EXPECT_EQ(l->made, 5);

  Value fewer = listWith(2, 3, 5, 90);
  // Row 1 showed the win flag before. Status 0 for both entries proves that a reused row is reset
  // and keeps nothing of its former opponent.
  for (const auto& r : fewer["data"]["list"].items()) r.set("status", "0");
  push("04065", fewer);
  ASSERT_EQ(l->rows.size(), 2u);
  EXPECT_EQ(l->made, 5) << "no new row made";
  // The five rows made are split into 2 in use and 3 spare, and the spare ones are off the
  // display.
  EXPECT_EQ(l->spare.size(), 3u);
  for (const auto& s : l->spare) EXPECT_FALSE(s->parent());
  for (const auto& r : l->rows) EXPECT_FALSE(r->winFlag && r->winFlag->parent()) << "a reused row drops its flag";
  push("04065", Value::object({{"data", Value::object({{"list", 7}})}}));
  EXPECT_EQ(l->rows.size(), 2u) << "a list that is not a list keeps the rows";
}

TEST_F(BossPlayersTest, TapRules) {
  ASSERT_TRUE(inBattle());
  auto l = list();
  fakeFight();
  // Already fought (status 2 counts as well).
  tapOn(l->rows[2]);
  EXPECT_TRUE(toasted("已挑战过了"));
  settle(3);
  EXPECT_EQ(requestsOf("04069"), 0);

  // No fights left and a price: the purchase dialog.
  push("04065", listWith(5, 0, 5, 0));
  // 2 is less than the price of 5. The dialog opens all the same; the balance is checked after OK,
  // which ends in a toast and sends no request.
  setYuanbao(2);
  pressGap();
  tapOn(l->rows[0]);
  frames(20, 16);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->label->text(), "是否花费5元宝购买挑战次数？");
  answer(true);
  EXPECT_TRUE(toasted("元宝不足"));
  settle(3);
  EXPECT_EQ(requestsOf("04069"), 0);

  // No fights left for nothing: straight to the fight.
  (*server)->queueSilence("04069");
  push("04065", listWith(5, 0, 0, 0));
  pressGap();
  tapOn(l->rows[0]);
  ASSERT_TRUE(until([&] { return requestsOf("04069") == 1; }));
  EXPECT_EQ((*server)->log().requests("04069")[0].request["pk_user_id"].toInt(), 201);
  EXPECT_TRUE(loadingBarUp());
  EXPECT_FALSE(dialog());
}

// The reply gives 90 seconds. After 60 the label reads 00:30, after 90 it reads 00:00 and a
// renewal still costs 10, and at 91 the label disappears and the tap sends the request without a
// dialog.
TEST_F(BossPlayersTest, RenewalCostsTenDuringTheCooldownAndIsFreeAfter) {
  ASSERT_TRUE(inBattle());
  auto l = list();
  EXPECT_EQ(l->cdText->text(), "01:30");
  boot += 60;
  frame();
  EXPECT_EQ(l->cdText->text(), "00:30");
  setYuanbao(30);
  tapOn(l->refreshBtn);
  frames(20, 16);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->label->text(), "是否花费10元宝再换一拨？");
  answer(true);
  ASSERT_TRUE(until([&] { return requestsOf("04066") == 1; }));

  // 00:00 still counts: the dialog again.
  boot += 30;
  frame();
  EXPECT_EQ(l->cdText->text(), "00:00");
  pressGap();
  tapOn(l->refreshBtn);
  frames(20, 16);
  ASSERT_TRUE(dialog());
  answer(false);
  boot += 1;
  frame();
  EXPECT_FALSE(l->cdText->visible());
  pressGap();
  tapOn(l->refreshBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04066") == 2; }));
  EXPECT_FALSE(dialog());
}

// The dialog promises +5% for all three bonuses, but the toasts come from the difference between
// the old and the new figures. Attack goes from 5 to 10 and toasts +5%, wreck from 10 to 12.5 and
// toasts +2.5%, and crit stays at 0 and toasts nothing. The reply also sets the next price, 30.
TEST_F(BossPlayersTest, InspireDialogPriceAndIncreases) {
  ASSERT_TRUE(inBattle());
  auto g = guwu();
  EXPECT_EQ(g->label->text(), "攻击    5%\n暴击    0%\n破击    10%");
  EXPECT_EQ(g->label->format().size, 20);
  EXPECT_EQ(g->label->format().leading, 9);
  setYuanbao(10);
  tapOn(g->guwuBtn);
  frames(20, 16);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->label->text(), "是否花费20元宝，提升攻击+5%、暴击+5%、破击+5%");
  answer(true);
  EXPECT_TRUE(toasted("元宝不足"));
  settle(3);
  EXPECT_EQ(requestsOf("04068"), 0);

  setYuanbao(30);
  pressGap();
  tapOn(g->guwuBtn);
  answer(true);
  ASSERT_TRUE(until([&] { return requestsOf("04068") == 1; }));
  ASSERT_TRUE(until([&] { return GMDModel::getInstance().inspireYb == 30; }));
  EXPECT_TRUE(toasted("攻击增加  +5%"));
  EXPECT_TRUE(toasted("破击增加  +2.5%"));
  for (const auto& t : toasts()) EXPECT_EQ(t.find("暴击增加"), std::string::npos) << "an unchanged bonus toasts nothing";
  EXPECT_EQ(g->label->text(), "攻击    10%\n暴击    0%\n破击    12.5%");

  // A price of 0 means that the limit is reached. The push itself says nothing; the tap brings the
  // toast in place of the dialog. The second push has no object as its data and leaves the price
  // alone.
  push("04068", Value::object({{"data", Value::object({{"attk", "10"}, {"crit", 0}, {"wreck", "12.5"}, {"inspireYb", 0}})}}));
  push("04068", Value::object({{"data", 3}}));
  EXPECT_EQ(GMDModel::getInstance().inspireYb, 0);
  EXPECT_FALSE(toasted("鼓舞次数达到上限"));
  pressGap();
  tapOn(g->guwuBtn);
  frames(20, 16);
  EXPECT_FALSE(dialog());
  EXPECT_TRUE(toasted("鼓舞次数达到上限"));
}

}  // namespace
