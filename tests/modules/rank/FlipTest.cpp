/*
 * Plays the tower's card screen from a join with a pending draw to the return to the map. The
 * screen asks "04099" for the turns left; a tapped card sends "04100", whose reply supplies the
 * faces and names the card that turns. An extra turn lays the cards face down again without a
 * request, and leaving turns up whatever is still hidden, then waits before showing the map. The
 * tests follow that path, with refused, silent and malformed replies along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/FanPaiItem.h"
#include "modules/activity/shilianta/view/FanPaiUI.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/common/Alert.h"
#include "modules/common/PublicMsgBox.h"
#include "RankFixture.h"

namespace {

namespace slt = modules::activity::shilianta;
using platform::Value;

// Helpers for reaching the card screen and playing it. openFlip() has to succeed before card(),
// turn() or statuses() are used, since these go straight to the screen's cards.
class RankFlipTest : public rankfixture::TowerBench {
 protected:
  // Null at whichever stage is not there, so it can serve as a wait condition before the screen is
  // built and after it has closed.
  std::shared_ptr<slt::FanPaiUI> flip() { return module() && module()->view() ? module()->view()->fanpai() : nullptr; }
  // Counts from 1, like the index sent to and received from the server, whereas the vector starts
  // at 0. Valid numbers are 1 to 3.
  slt::FanPaiItem& card(int i) { return *flip()->cards[i - 1]; }
  // Joins with a pending draw on floor 1003 and waits for the flip screen and its "04099".
  bool openFlip() {
    if (!enterReady()) return false;
    Value join = fixture("04093");
    // The pending draw in the join reply is what brings up the card screen, and its node_id is the
    // floor that the later requests carry.
    join.set("showLottery", Value::object({{"lottery", 1}, {"node_id", 1003}}));
    queue("04093", join);
    tapOn(module()->view()->ready()->enterBtn);
    return until([&] { return flip() != nullptr; }) && until([&] { return flip()->countText->text() == "额外可翻2次"; });
  }
  // A tap on a card and its reply turned (0.55 s).
  bool turn(int i) {
    const auto before = requestsOf("04100");
    tapOn(flip()->cards[i - 1]);
    // Waits for the request and its reply, then runs 40 frames of 16 ms. That is 0.64 s, just past
    // the 0.55 s of the turn.
    return until([&] { return requestsOf("04100") == before + 1 && flip()->flipped(); }) && (frames(40, 16), true);
  }
  // Builds a "04100" reply: `extra` is the number of extra turns left, `index` the card to turn
  // and `list` the faces from card 1 onward.
  Value result(int extra, int index, Value list) {
    return Value::object({{"data", Value::object({{"costYB", 10}, {"extra_times", extra}, {"lottery_times", 1},
                                                  {"index", index}, {"list", list}})}});
  }
  Value items(std::initializer_list<const char*> ids) {
    Value list = Value::array();
    for (const char* id : ids) list.push(Value::object({{"item_id", id}}));
    return list;
  }
  void queueSilenceFor() { (*server)->queueSilence("04100"); }
  // In card order, with 0 for face down and 1 for turned. The status changes as soon as the turn
  // starts, before the face can be seen.
  std::vector<int> statuses() { return {card(1).status, card(2).status, card(3).status}; }
  // Expects a screen where an extra turn can be bought, because otherwise no question appears. The
  // frames in between let the question open and then close.
  void confirmAgain() {
    tapOn(flip()->againBtn);
    frames(8);
    ASSERT_TRUE(alert());
    tapOn(alert()->okBtn);
    frames(12);
  }
};

TEST_F(RankFlipTest, BuildAsksForTheDrawAndShowsTheFloorAndTurnsLeft) {
  ASSERT_TRUE(openFlip());
  const auto sent = sentFor("04099");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["node_id"].toInt(), 1003);
  EXPECT_EQ(flip()->floorText->text(), "1003");
  EXPECT_EQ(slt::ShiLianTaModel::getInstance().flopCostYb, 10);
  EXPECT_TRUE(module()->view()->ready()) << "the flip keeps the ready screen beneath";
  EXPECT_EQ(card(1).nameText->text(), "银两") << "item row 1 until the first result";
  EXPECT_FALSE(card(1).face->visible());
}

// The enter button of the ready screen and both buttons of the flip: "globalBtn4" at rest,
// "globalBtn5" only while pressed.
TEST_F(RankFlipTest, CaptionedButtonsWearThePressedSkinOnlyWhilePressed) {
  const auto up = core::Global::assetManager().getTexture("globalBtn4");
  const auto down = core::Global::assetManager().getTexture("globalBtn5");
  ASSERT_TRUE(up && down && up != down);
  ASSERT_TRUE(enterReady());
  Value join = fixture("04093");
  join.set("showLottery", Value::object({{"lottery", 1}, {"node_id", 1003}}));
  // Queued before pressSkins(), because that press also triggers the join. The three results are
  // the skins before, during and after the press.
  queue("04093", join);
  const auto enter = pressSkins(module()->view()->ready()->enterBtn);
  EXPECT_EQ(enter[0].get(), up.get());
  EXPECT_EQ(enter[1].get(), down.get());
  EXPECT_EQ(enter[2].get(), up.get());
  ASSERT_TRUE(until([&] { return flip() != nullptr; }));
  for (const auto& btn : {flip()->againBtn, flip()->goBtn}) {
    SCOPED_TRACE(btn->sname);
    pressGap();
    const auto skins = pressSkins(btn);
    EXPECT_EQ(skins[0].get(), up.get());
    EXPECT_EQ(skins[1].get(), down.get());
    EXPECT_EQ(skins[2].get(), up.get());
  }
}

// The pack's skin is 96 points wide: a caption of four characters at 32 would wrap onto two lines.
TEST_F(RankFlipTest, CaptionsStandOnOneLineInsideThePacksSkin) {
  auto& shared = core::Global::assetManager();
  // The narrow textures replace the shared ones before the screen is built, so that its buttons
  // are laid out with them.
  for (const char* n : {"globalBtn4", "globalBtn5"}) shared.addTexture(n, testsupport::solidTexture(96, 56, 0x806030));
  ASSERT_TRUE(openFlip());
  for (const auto& btn : {module()->view()->ready()->enterBtn, flip()->againBtn, flip()->goBtn}) {
    SCOPED_TRACE(btn->_text->text());
    std::size_t lines = 0;
    // Lines without any width do not count, so only a caption that really wraps gives more than
    // one.
    for (const auto& line : btn->_text->rendered().layout.lines) lines += line.width > 0 ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    const auto ink = btn->_text->textBounds();
    EXPECT_LE(ink.width, 96);
    const double mid = btn->_text->y() + ink.y + ink.height / 2;
    // The skin is 56 high, so its middle is at 28; the ink may be off by up to 3.
    EXPECT_NEAR(mid, 28, 3) << "the caption stands on the skin's middle";
  }
}

TEST_F(RankFlipTest, BothButtonsWantATurnFirst) {
  ASSERT_TRUE(openFlip());
  for (const auto& btn : {flip()->againBtn, flip()->goBtn}) {
    const auto before = toasts().size();
    pressGap();
    // The toast box folds a repeat of its newest line: put another one in between.
    tapOn(btn);
    const auto t = toasts();
    ASSERT_EQ(t.size(), before + 1) << btn->sname;
    EXPECT_EQ(t.back(), "请先翻牌");
    modules::common::PublicMsgBox::send("-");
  }
  // Runs 120 * 16 ms = 1.92 s, so a delayed question or departure would have time to show.
  frames(120, 16);
  EXPECT_FALSE(alert());
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(flip()) << "nothing leaves";
}

TEST_F(RankFlipTest, TurnLaysOutTheFacesAndTurnsTheNamedCard) {
  ASSERT_TRUE(openFlip());
  // Two fast taps: the guard lets one request through.
  tapOn(flip()->cards[0]);
  // The first tap still awaits its reply, so this one must be dropped. The single request
  // therefore carries index 1.
  tapOn(flip()->cards[2]);
  ASSERT_TRUE(until([&] { return flip()->flipped(); }));
  const auto sent = sentFor("04100");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["index"].toInt(), 1);
  EXPECT_EQ(sent[0]["node_id"].toInt(), 1003);
  // The tapped card and the turned card differ: card 1 was sent, but the reply decides.
  EXPECT_EQ(statuses(), (std::vector<int>{0, 1, 0})) << "the reply names card 2";
  EXPECT_EQ(flip()->countText->text(), "额外可翻1次");
  EXPECT_EQ(card(1).nameText->text(), "鼓舞丹");
  EXPECT_EQ(card(2).nameText->text(), "还魂丹");
  EXPECT_EQ(card(3).nameText->text(), "金疮药");
  frames(40, 16);
  EXPECT_TRUE(card(2).face->visible());
  EXPECT_FALSE(card(2).back->visible());
  EXPECT_DOUBLE_EQ(card(2).face->scaleX(), 1);
  EXPECT_FALSE(card(1).face->visible());
  tapOn(flip()->cards[0]);
  EXPECT_TRUE(toasted("已经翻过牌了"));
  EXPECT_EQ(requestsOf("04100"), 1);
}

TEST_F(RankFlipTest, TurnSqueezesTheBackThenOpensTheFaceInHalfASecond) {
  ASSERT_TRUE(openFlip());
  // With no reply coming, no turn from the server can interfere while card 3 is turned directly.
  queueSilenceFor();
  tapOn(flip()->cards[1]);
  ASSERT_TRUE(until([&] { return requestsOf("04100") == 1; }));
  bool done = false;
  auto& c = card(3);
  // The resting height, taken before the turn, to compare with the 5 percent the card grows
  // midway.
  const double h = c.face->height();
  c.flop(platform::Callback<>::anonymous([&] { done = true; }));
  EXPECT_EQ(c.status, 1);
  // The checks fall at 110, 230, 340, 450 and 560 ms. The back narrows during the first two, the
  // face opens from the third and has its full width at 450 ms. The callback comes only after
  // that, so full width does not yet mean that the turn is over.
  frame(110);
  EXPECT_NEAR(c.back->scaleX(), 0.49, 1e-6);
  frame(120);
  EXPECT_NEAR(c.back->scaleX(), 0.13, 1e-6);
  frame(110);
  EXPECT_TRUE(c.face->visible());
  EXPECT_NEAR(c.face->scaleX(), 0.49, 1e-6);
  EXPECT_NEAR(c.face->height(), h * 1.05, 1e-6);
  frame(110);
  EXPECT_NEAR(c.face->scaleX(), 1, 1e-6);
  EXPECT_NEAR(c.face->height(), h, 1e-6);
  EXPECT_FALSE(done);
  frame(110);
  EXPECT_TRUE(done);
}

TEST_F(RankFlipTest, SilentServerReleasesTheGuardAfterFiveSeconds) {
  ASSERT_TRUE(openFlip());
  queueSilenceFor();
  tapOn(flip()->cards[0]);
  ASSERT_TRUE(until([&] { return requestsOf("04100") == 1; }));
  // After 4 s the guard still holds and the tap sends nothing. Two more seconds make 6, past the
  // limit of five, and the same tap goes through.
  seconds(4);
  tapOn(flip()->cards[0]);
  settle();
  EXPECT_EQ(requestsOf("04100"), 1);
  seconds(2);
  tapOn(flip()->cards[0]);
  ASSERT_TRUE(until([&] { return requestsOf("04100") == 2; }));
}

TEST_F(RankFlipTest, RefusedOrShapelessTurnShowsNothingAndReleasesTheGuard) {
  ASSERT_TRUE(openFlip());
  // One reply is refused and one has text for its data. The second round's tap can only send its
  // request because the first reply released the guard.
  for (const Value& reply : {Value::object({{"err", "次数不足"}}), Value::object({{"data", "x"}})}) {
    const int before = requestsOf("04100");
    queue("04100", reply);
    tapOn(flip()->cards[0]);
    ASSERT_TRUE(until([&] { return requestsOf("04100") == before + 1 && !flip()->guarded(); }));
    settle();
    EXPECT_FALSE(flip()->flipped());
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
  }
  EXPECT_TRUE(toasts().empty());
}

TEST_F(RankFlipTest, NoTurnsLeftToastsTheVipRuleOrTheLimit) {
  ASSERT_TRUE(openFlip());
  // No extra turns are left after this reply, so the button answers with a toast; the player's
  // vip_lv decides which.
  queue("04100", result(0, 1, items({"6001", "6002", "6003"})));
  ASSERT_TRUE(turn(1));
  tapOn(flip()->againBtn);
  EXPECT_TRUE(toasted("VIP2可额外翻牌"));
  Value role = fixtureRole();
  role.set("vip_lv", "1");
  data::DataManager::setData("role_data", role);
  pressGap();
  tapOn(flip()->againBtn);
  EXPECT_TRUE(toasted("翻牌次数已达上限"));
  EXPECT_FALSE(alert());
}

TEST_F(RankFlipTest, ExtraTurnChecksYuanbaoThenTurnsAllDownAndLaysOutTheNextReply) {
  ASSERT_TRUE(openFlip());
  ASSERT_TRUE(turn(1));
  Value poor = fixtureRole();
  // A turn costs 10, and yuanbao and vouchers count together: 5 + 4.9 = 9.9 is refused, and the
  // later 5 + 5 = 10 is just enough.
  poor.set("yb", "5");
  poor.set("vouchers", "4.9");
  data::DataManager::setData("role_data", poor);
  confirmAgain();
  EXPECT_TRUE(toasted("元宝不足"));
  // A refused purchase must leave the turned card as it is.
  EXPECT_EQ(statuses(), (std::vector<int>{0, 1, 0}));
  poor.set("vouchers", "5");
  data::DataManager::setData("role_data", poor);
  pressGap();
  confirmAgain();
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(card(2).face->visible());
  EXPECT_EQ(requestsOf("04100"), 1) << "the purchase itself sends nothing";
  queue("04100", result(0, 3, items({"239", "1001", "2001"})));
  ASSERT_TRUE(turn(3));
  EXPECT_EQ(sentFor("04100").back()["index"].toInt(), 3);
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(card(1).nameText->text(), "侠客令");
  EXPECT_EQ(card(3).nameText->text(), "精铁");
  EXPECT_EQ(flip()->countText->text(), "额外可翻0次");
}

TEST_F(RankFlipTest, LeaveRevealsTheRestAndReturnsToTheMapAfterTheTurnAndAPause) {
  ASSERT_TRUE(openFlip());
  ASSERT_TRUE(turn(2));
  pressGap();
  tapOn(flip()->goBtn);
  EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 1}));
  tapOn(flip()->goBtn);  // nothing face down any more
  // The second tap on the button must neither restart the turn nor cut the pause short, so the
  // screen is still up here.
  frames(100, 16);       // 1.6 s: the turn (0.55 s) and most of the pause
  ASSERT_TRUE(flip());
  EXPECT_TRUE(card(1).face->visible() && card(3).face->visible());
  ASSERT_TRUE(until([&] { return module()->view()->map() != nullptr; }));
  EXPECT_FALSE(flip());
  EXPECT_EQ(module()->screenKey(), "map");
}

TEST_F(RankFlipTest, LeaveRightAfterAnExtraTurnShowsAllThreeLastFaces) {
  ASSERT_TRUE(openFlip());
  ASSERT_TRUE(turn(2));
  pressGap();
  confirmAgain();
  ASSERT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
  pressGap();
  tapOn(flip()->goBtn);
  // The purchased turn was never used, so there is no new reply. The cards turn up with the faces
  // of the previous one, which is why the request count stays at 1.
  EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 1}));
  frames(40, 16);
  EXPECT_EQ(card(2).nameText->text(), "还魂丹");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(card(i).face->visible()) << i;
  EXPECT_EQ(requestsOf("04100"), 1);
}

TEST_F(RankFlipTest, ShortListAndUnknownIndexTurnNothingButAllowLeaving) {
  ASSERT_TRUE(openFlip());
  // Two faces for three cards, and an index that fits none of them. The reply still counts as a
  // turn, so flipped() becomes true and the leave button works although no card has turned.
  queue("04100", result(1, 5, items({"6003", "6002"})));
  tapOn(flip()->cards[0]);
  ASSERT_TRUE(until([&] { return flip()->flipped(); }));
  frames(40, 16);
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(card(1).nameText->text(), "金疮药");
  EXPECT_EQ(card(3).nameText->text(), "银两") << "a card without an entry keeps its face";
  tapOn(flip()->goBtn);
  EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 1}));
  ASSERT_TRUE(until([&] { return module()->view()->map() != nullptr; }));
}

TEST_F(RankFlipTest, LeavingTheTowerDuringThePauseClosesNothingLater) {
  ASSERT_TRUE(openFlip());
  ASSERT_TRUE(turn(1));
  pressGap();
  tapOn(flip()->goBtn);
  // 45 * 16 ms = 0.72 s: the turn is over and the pause is running when the tower is destroyed.
  // The 2.4 s that follow outlast the pause, so its delayed step would show if it still acted.
  frames(45, 16);
  module()->destroy();
  frames(150, 16);
  EXPECT_FALSE(module());
}

}  // namespace
