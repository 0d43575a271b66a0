// The wine contest on the floor grid against the stand-in, on the virtual clock: the tiers and
// their gates, pouring and its guards, the pour band, the two-phase reveal, the message log and
// the notices, and closing in each state.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/model/FubenModel.h"
#include "support/data/BusRecorder.h"
#include "support/fuben/CellEvents.h"

using modules::fuben::FubenModel;
using modules::fuben::Wine;
using platform::Value;
using testsupport::BusRecorder;
using testsupport::fuben::dungeonFixture;
using testsupport::fuben::winePayload;

namespace {

constexpr const char* REPLY = core::net::NetRecvEvent::FUBEN_GRID_EVENT_WINE;
// The bus event that carries a reply's tipWords; a BusRecorder on it counts how often the notices
// go out.
constexpr const char* NOTICES = events::ModuleMsgEvent::PUBLIC_MSG;

class WineContestTest : public testsupport::fuben::CellEventHost {
 protected:
  void SetUp() override {
    CellEventHost::SetUp();
    if (HasFatalFailure()) return;
    // Level 30 opens the three default tiers and 50 stamina pays for the dearest, so a test meets
    // a gate or a shortage only if it sets one up.
    setRole({{"level", 30}, {"curr_vit", 50}, {"max_vit", 100}, {"vit_buy_times", 0}, {"yb", 0}, {"vouchers", 0}});
  }
  // Each pair holds the level that opens a tier and its stamina cost: {"10", 5} opens at level 10
  // and costs 5. The argument is the number of contests left of three.
  static Value tiers(int times = 3) { return winePayload(3, times, {{"1", 2}, {"10", 5}, {"20", 10}}); }
  void open(const Value& payload = tiers()) {
    openEvent(7, payload);
    ASSERT_TRUE(wine());
    ASSERT_TRUE(wine()->built());
  }
  const Wine::Tier& tier(int i) const { return wine()->tiers()[static_cast<std::size_t>(i)]; }
  void pour(int i) { press(tier(i).button); }
  // A contest answered by the queued fixture, poured to its end and revealed.
  void contest(const std::string& fixture, int i = 0) {
    queue(REPLY, dungeonFixture("queued/04046." + fixture + ".json"));
    const auto before = requests(REPLY).size();
    pour(i);
    ASSERT_TRUE(heard(REPLY, static_cast<int>(before) + 1));
    ASSERT_TRUE(until([&] { return wine()->state() == Wine::State::Pouring; }));
    // The steps follow the phases: POUR_MS ends the pour, 300 ms later the numbers and the banner
    // are out, and 200 ms more bring the number back to its resting size and place.
    frame(Wine::POUR_MS);
    frame(300);
    frame(200);
  }
  static Value result(bool suc, int times, Value tips = Value()) {
    Value d = Value::object({{"times", times}, {"suc", suc}, {"exp", 10}, {"exp_multiple", 2}});
    // Without tips the field is left out altogether, which is the case of a reply that has no
    // notices.
    if (!tips.isUndefined()) d.set("tipWords", tips);
    return Value::object({{"data", d}});
  }
  // Valid only after the reveal has written a number; std::stoi throws on a text without digits.
  int number(const Wine::Cup& c) const { return std::stoi(c.number->text()); }
};

TEST_F(WineContestTest, OpensWithTheHostessTheCostsTheStaminaAndTheCount) {
  // At level 10 the third tier is still locked, yet its cost is shown like the others.
  setRole({{"level", 10}});
  open();
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("gridEventWine"));
  EXPECT_EQ(tier(0).cost->text(), "(消耗体力2点)");
  EXPECT_EQ(tier(1).cost->text(), "(消耗体力5点)");
  EXPECT_EQ(tier(2).cost->text(), "(消耗体力10点)");
  EXPECT_EQ(tier(0).label->text(), "斗 酒");
  EXPECT_EQ(wine()->talk()->text(), Wine::OPENING);
  EXPECT_EQ(wine()->staminaText()->text(), "体力  50/100");
  EXPECT_EQ(wine()->countText()->text(), "3/3");
  EXPECT_EQ(wine()->log()->text(), "");
  for (const auto* c : {&wine()->hostessCup(), &wine()->playerCup()}) {
    EXPECT_TRUE(c->cover->visible());
    EXPECT_FALSE(c->number->visible());
  }
  EXPECT_EQ(wine()->state(), Wine::State::Ready);
}

struct GateCase {
  const char* name;
  int level;
  bool second, third;
};

class WineGateTest : public WineContestTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(WineGateTest, TiersTwoAndThreeOpenAtTheirKeysLevel) {
  setRole({{"level", GetParam().level}});
  open();
  EXPECT_TRUE(tier(0).open) << "the first tier is never gated";
  for (int i : {1, 2}) {
    // Named in the loop, this flag hides the helper open() from here on; the popup has been opened
    // before.
    const bool open = i == 1 ? GetParam().second : GetParam().third;
    EXPECT_EQ(tier(i).open, open) << i;
    EXPECT_EQ(tier(i).button->touchable(), open) << i;
    EXPECT_EQ(tier(i).lock->visible(), !open) << i;
    // The lock's text is expected in the open rows as well, where the lock is merely invisible.
    EXPECT_EQ(tier(i).lock->text(), i == 1 ? "10级开放" : "20级开放");
    EXPECT_EQ(tier(i).cost->format().color, open ? 0xFFFFFFu : 0x8A8A8Au) << i;
    EXPECT_EQ(tier(i).label->format().color, open ? 0xF8E589u : 0x8A8A8Au) << i;
  }
}

// Levels 9 and 10, and 19 and 20, lie on either side of a key: a level equal to the key already
// opens the tier.
INSTANTIATE_TEST_SUITE_P(Levels, WineGateTest,
                         ::testing::Values(GateCase{"Level1", 1, false, false}, GateCase{"Level9", 9, false, false},
                                           GateCase{"Level10", 10, true, false}, GateCase{"Level19", 19, true, false},
                                           GateCase{"Level20", 20, true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(WineContestTest, ALevelGainedWhileOpenOpensNothingUntilReopened) {
  setRole({{"level", 9}});
  open();
  // The gates are worked out when the popup is filled. The new level meets the second tier's key
  // of 10, but it takes effect only with the popup opened again below.
  setRole({{"level", 10}});
  frames(2);
  EXPECT_FALSE(tier(1).open);
  pour(1);
  frame(200);
  EXPECT_TRUE(requests(REPLY).empty());
  press(wine()->closeBtn());
  tapCell(CELL);
  ASSERT_TRUE(wine());
  EXPECT_TRUE(wine()->tiers()[1].open);
}

TEST_F(WineContestTest, StaminaEqualToTheCostIsSentWithItsCostAndOneLessBringsTheOffer) {
  setRole({{"curr_vit", 5}});
  open();
  (*server)->queueSilence(REPLY);
  pour(1);
  ASSERT_TRUE(heard(REPLY));
  const Value req = requests(REPLY)[0];
  // The request carries the stamina cost of the tier and not its number: the second tier sends 5.
  EXPECT_EQ(req["vit"].toInt(), 5);
  EXPECT_EQ(req["index"].toInt(), CELL + 1);
  EXPECT_EQ(req.members().size(), 4u) << "mod, act, index and vit only";
  EXPECT_EQ(wine()->state(), Wine::State::Waiting);
  // The first tier costs 2 and could be paid with 5 stamina, so only the pending request can be
  // what stops this tap.
  pour(0);
  frame(200);
  EXPECT_EQ(requests(REPLY).size(), 1u) << "taps are ignored while a request is pending";
  frame(Wine::REPLY_TIMEOUT_MS);
  EXPECT_EQ(wine()->state(), Wine::State::Ready) << "the time-out frees pouring";
  // One less than the cost of 5. No further request goes out, and the purchase offer appears
  // instead.
  setRole({{"curr_vit", 4}});
  pour(1);
  frame(200);
  EXPECT_EQ(requests(REPLY).size(), 1u);
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("buyTl")) << "the purchase offer";
}

TEST_F(WineContestTest, NoContestsLeftToastsAndSendsNothing) {
  // None left of three. The popup checks this itself and sends nothing, while the dice popup sends
  // its request even at 0.
  open(tiers(0));
  pour(0);
  frames(2);
  const auto t = toastTexts();
  EXPECT_NE(std::find(t.begin(), t.end(), "斗酒次数已用完"), t.end());
  frame(200);
  EXPECT_TRUE(requests(REPLY).empty());
}

TEST_F(WineContestTest, AWonContestPoursThenRevealsWithTheBannerTheLogLineAndTheNotices) {
  open();
  // Created after the opening, so that only what the contest dispatches is counted.
  BusRecorder rec({NOTICES});
  queue(REPLY, dungeonFixture("queued/04046.won.json"));
  pour(0);
  ASSERT_TRUE(heard(REPLY));
  ASSERT_TRUE(until([&] { return wine()->state() == Wine::State::Pouring; }));
  ASSERT_TRUE(wine()->band());
  EXPECT_TRUE(wine()->band()->parent());
  EXPECT_DOUBLE_EQ(wine()->band()->width(), 640);
  EXPECT_DOUBLE_EQ(wine()->band()->height(), 200);
  ASSERT_TRUE(wine()->pourClip());
  EXPECT_DOUBLE_EQ(wine()->pourClip()->fps(), 13);
  pour(0);
  EXPECT_EQ(requests(REPLY).size(), 1u) << "taps are ignored while pouring";
  frame(Wine::POUR_MS);
  // The end of the pour brings the talk line, the count and the cell's data at once. The cups, the
  // banner, the log line and the notices are checked after the next 300 ms.
  EXPECT_EQ(wine()->state(), Wine::State::Ready);
  EXPECT_FALSE(wine()->band()->parent());
  EXPECT_EQ(wine()->talk()->text(), Wine::WON_LINE);
  EXPECT_EQ(wine()->countText()->text(), "2/3");
  EXPECT_EQ(cell(CELL).data["data"]["times"].toInt(), 2);
  frame(300);
  const auto& player = wine()->playerCup();
  const auto& hostess = wine()->hostessCup();
  EXPECT_FALSE(player.cover->visible());
  EXPECT_TRUE(player.number->visible());
  EXPECT_GT(number(player), number(hostess));
  auto b = banners();
  EXPECT_NE(std::find(b.begin(), b.end(), "你赢啦！"), b.end());
  EXPECT_EQ(wine()->log()->text(), "获胜获得60经验");
  ASSERT_EQ(rec.count(NOTICES), 1);
  const Value tips = rec.events[0].second;
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips.at(0)["words"].toText(), "斗酒获胜");
  EXPECT_EQ(tips.at(1)["words"].toText(), "酒量大增");
  frame(200);
  EXPECT_DOUBLE_EQ(player.number->scaleX(), 1);
  EXPECT_DOUBLE_EQ(player.number->y(), player.y);
}

TEST_F(WineContestTest, TwoWinsLeaveTwoLogLinesAndReopeningEmptiesTheLog) {
  open();
  BusRecorder rec({NOTICES});
  contest("notips");
  contest("won");
  // Each win adds a line below the earlier ones, oldest first. The log belongs to the popup and
  // not to the cell, so opening again starts it empty.
  EXPECT_EQ(wine()->log()->text(), "获胜获得25经验\n获胜获得60经验");
  EXPECT_EQ(rec.count(NOTICES), 1) << "only the reply with notices dispatches them";
  press(wine()->closeBtn());
  tapCell(CELL);
  ASSERT_TRUE(wine());
  EXPECT_EQ(wine()->log()->text(), "");
}

TEST_F(WineContestTest, ALostContestTellsTheHostessLineAndToastsWithoutBannerOrLog) {
  open();
  BusRecorder rec({NOTICES});
  contest("lost");
  EXPECT_EQ(wine()->talk()->text(), Wine::LOST_LINE);
  const auto t = toastTexts();
  EXPECT_NE(std::find(t.begin(), t.end(), "少侠你醉了！"), t.end());
  EXPECT_TRUE(banners().empty());
  EXPECT_EQ(wine()->log()->text(), "");
  EXPECT_EQ(rec.count(NOTICES), 0);
  // The larger number stands on the hostess's side when the player loses, the reverse of the won
  // contest.
  EXPECT_GT(number(wine()->hostessCup()), number(wine()->playerCup()));
}

TEST_F(WineContestTest, OverTwoHundredContestsTheCountsKeepTheirRangesOnTheOutcomesSide) {
  open();
  std::set<int> winners;
  // There are seven possible winning counts. If they are equally likely, the chance that 200
  // contests miss one is about 7 * (6/7)^200, less than one in a trillion.
  for (int i = 0; i < 200; ++i) {
    const bool suc = i % 2 == 0;
    reply(REPLY, result(suc, 3));
    ASSERT_EQ(wine()->state(), Wine::State::Pouring);
    frame(Wine::POUR_MS);
    frame(300);
    const int p = number(wine()->playerCup()), h = number(wine()->hostessCup());
    // Sorts the two counts by outcome, not by size, so a larger number on the wrong side breaks
    // the bounds. The loser has at most w - 1, which rules out a tie: a winner with 3 leaves 1 or
    // 2.
    const int w = suc ? p : h, l = suc ? h : p;
    ASSERT_GE(w, 3);
    ASSERT_LE(w, 9);
    ASSERT_GE(l, 1);
    ASSERT_LE(l, w - 1);
    winners.insert(w);
    // Lets the reveal run out before the next reply starts a new pour.
    frame(200);
  }
  EXPECT_EQ(winners.size(), 7u) << "every winner's count from 3 to 9 occurs";
}

TEST_F(WineContestTest, ATouchOnTheBandShowsTheResultAtOnceAndTheTimerThenDoesNothing) {
  open();
  reply(REPLY, result(true, 2));
  ASSERT_EQ(wine()->state(), Wine::State::Pouring);
  frame(400);
  tapOn(wine()->band());
  EXPECT_EQ(wine()->state(), Wine::State::Ready);
  EXPECT_EQ(wine()->countText()->text(), "2/3");
  frame(300);
  const std::string log = wine()->log()->text();
  // The line shows the experience times its multiple: result() sends 10 and 2, which gives 20.
  EXPECT_EQ(log, "获胜获得20经验");
  // Runs the clock past the time at which the untouched pour would have ended; a second ending
  // would add another line to the log.
  frame(Wine::POUR_MS);
  EXPECT_EQ(wine()->log()->text(), log) << "the pour timer does not end it again";
}

TEST_F(WineContestTest, ClosingDuringThePourAppliesTheResultButSkipsTheReveal) {
  open();
  BusRecorder rec({NOTICES});
  // The loss comes first and still toasts on closing. The win comes second and must show no
  // banner, since that belongs to the skipped reveal.
  for (bool suc : {false, true}) {
    // The tips are included on purpose: without them a missing dispatch would prove nothing.
    reply(REPLY, result(suc, 2, Value::array({Value::object({{"type", 1}, {"words", "x"}})})));
    frame(500);
    auto popup = wine();
    press(popup->closeBtn());
    EXPECT_FALSE(wine());
    EXPECT_EQ(cell(CELL).data["data"]["times"].toInt(), 2) << suc;
    frames(2);
    if (!suc) {
      const auto t = toastTexts();
      EXPECT_NE(std::find(t.begin(), t.end(), "少侠你醉了！"), t.end());
    }
    frame(600);
    EXPECT_TRUE(banners().empty()) << suc;
    EXPECT_EQ(rec.count(NOTICES), 0) << suc;
    // The cell still has contests left, so a tap brings a new popup for the next pass.
    tapCell(CELL);
    ASSERT_TRUE(wine());
  }
}

TEST_F(WineContestTest, ClosingAfterTheLastContestClearsTheCellAndWithContestsLeftKeepsTheJar) {
  // Starts with two contests left, so the first leaves one and the cell stays in use, while the
  // second uses up the last and lets closing clear it.
  open(tiers(2));
  contest("notips");
  press(wine()->closeBtn());
  EXPECT_TRUE(cell(CELL).drop()) << "contests left: the jar stays";
  EXPECT_EQ(cell(CELL).data["status"].toInt(), 1);
  tapCell(CELL);
  ASSERT_TRUE(wine());
  EXPECT_EQ(wine()->countText()->text(), "1/3");
  contest("last");
  press(wine()->closeBtn());
  EXPECT_FALSE(wine());
  EXPECT_FALSE(cell(CELL).drop());
  EXPECT_EQ(cell(CELL).data["status"].toInt(), 2);
  EXPECT_EQ(FubenModel::getInstance().gridStatusRecord[std::to_string(CELL + 1)].toInt(), 2);
}

TEST_F(WineContestTest, ARefusalOrATextDataLeavesTheCupsCoveredAndPouringAllowed) {
  open();
  // Both replies meet the same popup, so the second pass also shows that the first refusal did not
  // block pouring.
  for (const char* f : {"err", "text"}) {
    queue(REPLY, dungeonFixture(std::string("queued/04046.") + f + ".json"));
    const auto before = requests(REPLY).size();
    pour(0);
    ASSERT_TRUE(heard(REPLY, static_cast<int>(before) + 1)) << f;
    // Pouring sets the state to Waiting, so Ready here means that the reply was handled, well
    // before the time-out would be needed.
    ASSERT_TRUE(until([&] { return wine()->state() == Wine::State::Ready; })) << f;
    EXPECT_TRUE(wine()->hostessCup().cover->visible()) << f;
    EXPECT_EQ(wine()->countText()->text(), "3/3") << f;
  }
}

TEST_F(WineContestTest, ClosingWhileWaitingDropsTheLateReplyAndKeepsTheCount) {
  open();
  (*server)->queueSilence(REPLY);
  pour(0);
  ASSERT_TRUE(heard(REPLY));
  press(wine()->closeBtn());
  // The answer claims 0 contests left, so applying it by mistake would change the count of 3
  // checked below.
  reply(REPLY, result(true, 0));
  frame(Wine::POUR_MS);
  EXPECT_EQ(cell(CELL).data["data"]["times"].toInt(), 3);
  EXPECT_TRUE(cell(CELL).drop());
}

TEST_F(WineContestTest, TheBubbleIsANineSliceOfItsCentrePoint) {
  open();
  const auto& bubble = wine()->talk()->bubble();
  EXPECT_DOUBLE_EQ(bubble->sliceWidth(), 245);
  EXPECT_DOUBLE_EQ(bubble->sliceHeight(), 91);
  // The grid is a single point at (21, 17): only its row and column stretch to reach 245 by 91,
  // and the corners keep their size.
  EXPECT_EQ(bubble->grid(), (platform::Rectangle{21, 17, 1, 1}));
  EXPECT_TRUE(wine()->talk()->tail()->visible());
}

}  // namespace
