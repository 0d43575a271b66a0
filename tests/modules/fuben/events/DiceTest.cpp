// The dice game on the floor grid against the stand-in, on the virtual clock: the screen, the
// checks before a bet, the request, the roll and its face, the time-out, and closing in each state.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Layer3DManager.h"
#include "core/net/NetRecvEvent.h"
#include "modules/fuben/model/FubenModel.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/CellEvents.h"
#include "support/runtime/Wait.h"

using modules::fuben::Dice;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::fuben::dicePayload;
using testsupport::fuben::dungeonFixture;

namespace {

// One id serves both directions: the tests queue answers, count requests and push replies under
// it.
constexpr const char* REPLY = core::net::NetRecvEvent::FUBEN_GRID_EVENT_DICE;

class DiceGameTest : public testsupport::fuben::CellEventHost {
 protected:
  // A fatal failure in the base set-up only returns from that function, so it is checked before
  // the role is touched. The 1000 silver just covers the dearest of the default stakes.
  void SetUp() override {
    CellEventHost::SetUp();
    if (HasFatalFailure()) return;
    setRole({{"money", 1000}});
  }
  // Event type 8 opens the dice popup. The payload's first number is the total of bets and the
  // second those left, so (3, 1, ...) means one bet left of three.
  void open(const Value& payload = dicePayload(3, 3, {100, 200, 500, 1000})) {
    openEvent(8, payload);
    ASSERT_TRUE(dice());
    ASSERT_TRUE(dice()->built());
  }
  // Tiers count from 1, as the request's grade does, while bets() counts from 0: tier 3 presses
  // bets()[2], the stake of 500. Tier 0 is not allowed here, since the index would wrap round.
  void choose(int tier, bool big) {
    press(dice()->bets()[static_cast<std::size_t>(tier - 1)]);
    press(big ? dice()->big() : dice()->small());
  }
  void start() { press(dice()->startBtn()); }
  // A bet answered by the queued fixture, rolled to its end.
  void bet(const std::string& fixture) {
    queue(REPLY, dungeonFixture("queued/04047." + fixture + ".json"));
    // Requests are counted before the press, so that a second bet in the same test waits for a
    // second request and is not satisfied by the first.
    const auto before = requests(REPLY).size();
    start();
    ASSERT_TRUE(heard(REPLY, static_cast<int>(before) + 1));
    // The clock is moved by ROLL_MS only once the roll is seen to run, so the whole step counts
    // towards the roll and ends it.
    ASSERT_TRUE(until([&] { return dice()->state() == Dice::State::Rolling; }));
    frame(Dice::ROLL_MS);
  }
  // The least a successful answer holds: the bets left afterwards and the outcome. The stake and
  // the face are not in it; the popup works out the face itself.
  static Value result(bool suc, int times) {
    return Value::object({{"data", Value::object({{"times", times}, {"suc", suc}})}});
  }
  // Reads the cell's data and not the popup's, so it also serves after the popup has closed.
  Value payload() const { return cell(CELL).data["data"]; }
};

TEST_F(DiceGameTest, OpensOnTheAlertLayerWithTheCountTheStakesAndTheSilver) {
  open();
  auto& layers = core::Layer3DManager::getInstance();
  EXPECT_TRUE(layers.hasAlertName("gridEventDice"));
  EXPECT_EQ(dice()->countText()->text(), "可压次数 3/3");
  EXPECT_EQ(dice()->silverText()->text(), "1000");
  const char* labels[] = {"压100赢100", "压200赢200", "压500赢500", "压1000赢1000"};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& b = dice()->bets()[i];
    EXPECT_EQ(b->label()->text(), labels[i]);
    EXPECT_FALSE(b->isSelect);
    EXPECT_FALSE(b->highlight()->visible());
  }
  EXPECT_FALSE(dice()->big()->isSelect);
  EXPECT_FALSE(dice()->small()->isSelect);
  EXPECT_FALSE(dice()->movie()->visible()) << "hidden until the first roll";
  EXPECT_EQ(dice()->state(), Dice::State::Idle);
  frames(3);
  EXPECT_TRUE(layers.hasAlertName("gridEventDice")) << "the real popup stays until it is closed";
}

TEST_F(DiceGameTest, SelectionsAreExclusiveAndTakeATouchAnywhereInTheBounds) {
  open();
  const auto& bets = dice()->bets();
  press(bets[2]);
  EXPECT_TRUE(bets[2]->isSelect);
  EXPECT_TRUE(bets[2]->highlight()->visible());
  // The bet's corner, away from every drawn picture.
  const auto b = bets[1]->getBounds(stage.get());
  frame(310);
  // The point lies 3 units inside the right and top edges. A bet that took touches on its pictures
  // alone would miss it, and bets[2] would stay selected.
  tap(b.x + b.width - 3, b.y + 3);
  EXPECT_TRUE(bets[1]->isSelect);
  EXPECT_FALSE(bets[2]->isSelect);
  press(dice()->big());
  EXPECT_TRUE(dice()->big()->isSelect);
  // A side shows its state by texture names: the chosen big has diceBg5 and diceBig1, the released
  // one diceBg6 and diceBig2. Pressing small must therefore redraw the other button as well as
  // clear its flag.
  EXPECT_EQ(dice()->big()->bgName(), "diceBg5");
  EXPECT_EQ(dice()->big()->wordName(), "diceBig1");
  press(dice()->small());
  EXPECT_FALSE(dice()->big()->isSelect);
  EXPECT_EQ(dice()->big()->bgName(), "diceBg6");
  EXPECT_EQ(dice()->big()->wordName(), "diceBig2");
  EXPECT_EQ(dice()->small()->wordName(), "diceSmall1");
}

// One row sets the role's silver and the presses made before the start, and tells which toast
// stops the bet, if one does.
struct CheckCase {
  const char* name;
  int tier;     // 0: no stake chosen
  int side;     // 0 none, 1 big, 2 small
  int money;    // the role's silver
  const char* toast;  // empty: the request goes
};

class DiceCheckTest : public DiceGameTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DiceCheckTest, StartChecksInOrderBeforeAnythingIsSent) {
  const auto& c = GetParam();
  // Replaces the silver from SetUp before the popup opens, so the check on the stake works with
  // the row's amount.
  setRole({{"money", c.money}});
  open();
  (*server)->queueSilence(REPLY);
  // The two presses are guarded one by one instead of going through choose(), which makes both and
  // could not leave a stake or a side open.
  if (c.tier) press(dice()->bets()[static_cast<std::size_t>(c.tier - 1)]);
  if (c.side) press(c.side == 1 ? dice()->big() : dice()->small());
  start();
  // A row with an empty toast has the terminating zero as its first character and falls through to
  // the checks of the request below.
  if (*c.toast) {
    frames(2);
    const auto t = toastTexts();
    EXPECT_NE(std::find(t.begin(), t.end(), c.toast), t.end()) << c.toast;
    EXPECT_EQ(dice()->state(), Dice::State::Idle);
    frame(200);
    EXPECT_TRUE(requests(REPLY).empty());
    return;
  }
  ASSERT_TRUE(heard(REPLY));
  const Value req = requests(REPLY)[0];
  // The request counts cells from 1, the test's CELL from 0. The stake goes as its tier number, so
  // the row with 500 silver sends grade 3 and not 500.
  EXPECT_EQ(req["index"].toInt(), CELL + 1);
  EXPECT_EQ(req["grade"].toInt(), c.tier);
  EXPECT_EQ(req.members().size(), 4u) << "mod, act, index and grade only";
  EXPECT_FALSE(dice()->startEnabled());
  EXPECT_EQ(dice()->state(), Dice::State::Waiting);
}

// The first row lacks both choices and expects the toast about the side, which fixes the order of
// the checks. The third stake is 500: 499 silver is refused and 500 is enough, so the limit itself
// passes.
INSTANTIATE_TEST_SUITE_P(
    Checks, DiceCheckTest,
    ::testing::Values(CheckCase{"NoChoiceNoStake", 0, 0, 1000, "请选择押大或押小"},
                      CheckCase{"NoChoice", 2, 0, 1000, "请选择押大或押小"},
                      CheckCase{"NoStake", 0, 1, 1000, "请选择押注额度"},
                      CheckCase{"StakeAboveSilver", 3, 2, 499, "您的银两不足"},
                      CheckCase{"StakeEqualToSilver", 3, 2, 500, ""},
                      CheckCase{"BigWithTheLastStake", 4, 1, 5000, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The side chosen and the outcome sent, with the lowest and highest face that may then show.
struct FaceCase {
  const char* name;
  bool big, suc;
  int low, high;
};

class DiceFaceTest : public DiceGameTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(DiceFaceTest, TheFaceAgreesWithTheChoiceAndTheOutcomeAndCoversItsRange) {
  const auto& c = GetParam();
  open();
  press(c.big ? dice()->big() : dice()->small());
  std::set<int> faces;
  // With three equally likely faces, the chance that 150 rolls miss one of them is about 3 *
  // (2/3)^150, far too small to make the test fail by luck.
  for (int i = 0; i < 150; ++i) {
    // The reply is pushed without a bet before it, and an idle popup rolls all the same. Three
    // bets left in each answer keep the cell from being done during the loop.
    reply(REPLY, result(c.suc, 3));
    ASSERT_EQ(dice()->state(), Dice::State::Rolling);
    frame(Dice::ROLL_MS);
    const int f = dice()->movie()->face();
    ASSERT_GE(f, c.low);
    ASSERT_LE(f, c.high);
    faces.insert(f);
  }
  // Together with the bounds checked in the loop, three different values mean exactly the faces
  // from low to high.
  EXPECT_EQ(faces.size(), 3u) << "every face of the range occurs";
  EXPECT_TRUE(dice()->movie()->faceImage()->visible());
  EXPECT_FALSE(dice()->movie()->clip()->visible());
}

// Big stands for 4 to 6 and small for 1 to 3. A won bet shows a face of the chosen side and a lost
// one a face of the other, so BigLost and SmallWon share a range.
INSTANTIATE_TEST_SUITE_P(Faces, DiceFaceTest,
                         ::testing::Values(FaceCase{"BigWon", true, true, 4, 6}, FaceCase{"SmallWon", false, true, 1, 3},
                                           FaceCase{"BigLost", true, false, 1, 3},
                                           FaceCase{"SmallLost", false, false, 4, 6}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DiceGameTest, AWonBetRollsForASecondAndAHalfThenBannersAndWritesTheCountBack) {
  open();
  choose(1, true);
  // The answer is pushed once the bet was heard, so that the roll starts at a known time.
  (*server)->queueSilence(REPLY);
  start();
  ASSERT_TRUE(heard(REPLY));
  ASSERT_GT((*server)->push(REPLY, dungeonFixture("queued/04047.won.json")), 0);
  // A step of 0 ms polls for the reply without moving the virtual clock. The roll thus has its
  // full time ahead, and the checks 10 ms before its end and at its end are exact.
  ASSERT_TRUE(testsupport::waitUntil([&] { return dice()->state() == Dice::State::Rolling; }, {.frameMs = 0}));
  EXPECT_TRUE(dice()->movie()->visible());
  EXPECT_TRUE(dice()->movie()->clip()->visible());
  EXPECT_FALSE(dice()->startEnabled());
  // The silver changes in the store while the die rolls. The popup must read it at the end of the
  // roll; a value kept from the bet would still show 1000.
  setRole({{"money", 1100}});
  frame(Dice::ROLL_MS - 10);
  EXPECT_EQ(dice()->state(), Dice::State::Rolling);
  frame(10);
  EXPECT_EQ(dice()->state(), Dice::State::Idle);
  EXPECT_EQ(payload()["times"].toInt(), 2);
  EXPECT_EQ(dice()->countText()->text(), "可压次数 2/3");
  EXPECT_EQ(dice()->silverText()->text(), "1100") << "the silver as the store holds it now";
  const auto b = banners();
  EXPECT_NE(std::find(b.begin(), b.end(), "你赢啦！"), b.end());
  EXPECT_TRUE(dice()->startEnabled());
  EXPECT_TRUE(dice()->bets()[0]->isSelect) << "selections stay from one bet to the next";
}

TEST_F(DiceGameTest, ALostBetToasts) {
  open();
  choose(2, false);
  bet("lost");
  frames(2);
  const auto t = toastTexts();
  EXPECT_NE(std::find(t.begin(), t.end(), "您输了！"), t.end());
  EXPECT_TRUE(banners().empty());
  // A single bet takes the count from 3 to 1: the number comes from the reply and is not the old
  // one lowered by one.
  EXPECT_EQ(payload()["times"].toInt(), 1);
}

TEST_F(DiceGameTest, SwitchingSidesDuringTheRollMakesTheFaceAgreeWithTheChoiceAtTheEnd) {
  open();
  press(dice()->big());
  for (bool suc : {true, false}) {
    reply(REPLY, result(suc, 3));
    frame(400);
    // The roll began with big chosen. A face fixed at that moment would be 4 to 6 for the win, and
    // the check for at most 3 would fail.
    press(dice()->small());  // big at the start of the roll, small at its end
    frame(Dice::ROLL_MS);
    const int f = dice()->movie()->face();
    if (suc)
      EXPECT_LE(f, 3) << "won on small";
    else
      EXPECT_GE(f, 4) << "lost on small";
    // Puts the choice back on big, so that the second pass, the lost one, also starts on the other
    // side.
    press(dice()->big());
  }
}

TEST_F(DiceGameTest, TheLastBetMakesTheCellDoneAndClosingClearsIt) {
  open(dicePayload(3, 1, {100, 200, 500, 1000}));
  choose(1, true);
  bet("last");
  // The cell's status already turns to 2 when the roll ends. Taking the dice off the cell is
  // checked only after the popup closes.
  EXPECT_EQ(cell(CELL).data["status"].toInt(), 2);
  EXPECT_EQ(dice()->countText()->text(), "可压次数 0/3");
  press(dice()->closeBtn());
  EXPECT_FALSE(dice());
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("gridEventDice"));
  EXPECT_FALSE(cell(CELL).drop()) << "the dice are taken off the cell";
  EXPECT_EQ(FubenModel::getInstance().gridStatusRecord[std::to_string(CELL + 1)].toInt(), 2);
}

TEST_F(DiceGameTest, ClosingWithBetsLeftKeepsTheDiceForALaterVisit) {
  open();
  choose(1, true);
  bet("won");
  press(dice()->closeBtn());
  EXPECT_FALSE(dice());
  EXPECT_EQ(cell(CELL).data["status"].toInt(), 1);
  EXPECT_TRUE(cell(CELL).drop());
  // The new popup is filled from the cell, so its 2/3 shows that the first bet's count was written
  // there and did not live in the closed popup alone.
  tapCell(CELL);
  ASSERT_TRUE(dice());
  EXPECT_EQ(dice()->countText()->text(), "可压次数 2/3");
  EXPECT_FALSE(dice()->bets()[0]->isSelect) << "a new popup starts with nothing selected";
}

TEST_F(DiceGameTest, ClosingDuringTheRollAppliesItFirst) {
  open(dicePayload(3, 1, {100, 200, 500, 1000}));
  choose(1, false);
  queue(REPLY, dungeonFixture("queued/04047.last.json"));
  start();
  ASSERT_TRUE(until([&] { return dice()->state() == Dice::State::Rolling; }));
  frame(500);
  // This copy keeps the popup alive after closing, when dice() gives nothing any more, so that its
  // disposed state can still be read.
  auto popup = dice();
  press(dice()->closeBtn());
  EXPECT_FALSE(dice());
  EXPECT_TRUE(popup->isDisposed());
  EXPECT_EQ(cell(CELL).data["data"]["times"].toInt(), 0);
  EXPECT_EQ(FubenModel::getInstance().gridStatusRecord[std::to_string(CELL + 1)].toInt(), 2);
  EXPECT_FALSE(cell(CELL).drop());
  frame(Dice::ROLL_MS);  // the disposed popup's timer never fires
}

TEST_F(DiceGameTest, ClosingWhileWaitingDropsTheLateReplyAndKeepsTheCount) {
  open();
  choose(1, true);
  (*server)->queueSilence(REPLY);
  start();
  ASSERT_TRUE(heard(REPLY));
  press(dice()->closeBtn());
  EXPECT_FALSE(dice());
  // The late answer says 0 bets left. Had it been applied, the count would differ from 3 and the
  // cell would be done, so the two checks below would notice.
  reply(REPLY, result(true, 0));
  frame(Dice::ROLL_MS);
  EXPECT_EQ(payload()["times"].toInt(), 3);
  EXPECT_EQ(cell(CELL).data["status"].toInt(), 1);
  tapCell(CELL);
  ASSERT_TRUE(dice());
  EXPECT_EQ(dice()->countText()->text(), "可压次数 3/3");
}

TEST_F(DiceGameTest, WithNoBetsLeftTheRequestStillGoesAndARefusalFreesTheButton) {
  open(dicePayload(3, 0, {100, 200, 500, 1000}));
  choose(1, true);
  queue(REPLY, dungeonFixture("queued/04047.err.json"));
  start();
  ASSERT_TRUE(heard(REPLY));
  // The button was disabled when the request went out, so its coming back shows that the refusal
  // has been handled. The popup itself does not stop a bet at a count of 0.
  ASSERT_TRUE(until([&] { return dice()->startEnabled(); }));
  EXPECT_EQ(dice()->state(), Dice::State::Idle);
  EXPECT_FALSE(dice()->movie()->visible());
  EXPECT_TRUE(banners().empty());
}

TEST_F(DiceGameTest, AReplyWhoseDataIsATextCountsAsARefusal) {
  open();
  choose(1, true);
  queue(REPLY, dungeonFixture("queued/04047.text.json"));
  start();
  ASSERT_TRUE(heard(REPLY));
  ASSERT_TRUE(until([&] { return dice()->startEnabled(); }));
  // Lets a whole roll's time pass, so that a roll started by mistake would have ended and changed
  // the count before the checks.
  frame(Dice::ROLL_MS);
  EXPECT_EQ(payload()["times"].toInt(), 3);
  EXPECT_FALSE(dice()->movie()->visible());
}

TEST_F(DiceGameTest, ThirteenSecondsWithoutAReplyFreeTheButtonAndALateReplyStillRolls) {
  open();
  choose(1, true);
  (*server)->queueSilence(REPLY);
  start();
  ASSERT_TRUE(heard(REPLY));
  // Stops 100 ms short of the time-out, and the next step lands on it, which pins the limit from
  // both sides.
  frame(Dice::REPLY_TIMEOUT_MS - 100);
  EXPECT_FALSE(dice()->startEnabled());
  frame(100);
  EXPECT_TRUE(dice()->startEnabled());
  EXPECT_EQ(dice()->state(), Dice::State::Idle);
  // Unlike a reply after closing, this one finds the popup open and is applied although the wait
  // was given up. Big was chosen and the bet won, hence a face of at least 4.
  reply(REPLY, result(true, 2));
  EXPECT_EQ(dice()->state(), Dice::State::Rolling);
  frame(Dice::ROLL_MS);
  EXPECT_EQ(payload()["times"].toInt(), 2);
  EXPECT_GE(dice()->movie()->face(), 4);
}

TEST_F(DiceGameTest, APayloadOfThreeStakesDisablesTheFourthButton) {
  open(dicePayload(3, 3, {100, 200, 500}));
  const auto& fourth = dice()->bets()[3];
  // A button without a stake stays in the list, disabled and with an empty label, so the index 3
  // remains valid with three stakes.
  EXPECT_FALSE(fourth->enabled());
  EXPECT_EQ(fourth->label()->text(), "");
  press(fourth);
  EXPECT_FALSE(fourth->isSelect);
  EXPECT_TRUE(dice()->bets()[2]->enabled());
  EXPECT_EQ(dice()->bets()[2]->label()->text(), "压500赢500");
}

TEST_F(DiceGameTest, TheDieShufflesItsFramesIntoAPermutationAndLoopsThemAtNineFps) {
  // Each frame goes into the first free slot at or after its drawn one.
  std::vector<platform::TexturePtr> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(testsupport::solidTexture(4, 4, 0x100000 * (i + 1)));
  for (int round = 0; round < 50; ++round) {
    const auto out = modules::fuben::DiceMovie::shuffled(frames);
    ASSERT_EQ(out.size(), frames.size());
    std::set<const platform::Texture*> seen;
    // The set compares texture pointers, so one frame used twice would leave it with fewer than 8
    // entries.
    for (const auto& t : out) seen.insert(t.get());
    EXPECT_EQ(seen.size(), frames.size()) << "a permutation";
  }
  open();
  const auto clip = dice()->movie()->clip();
  ASSERT_TRUE(clip);
  // The popup's own clip holds 6 frames; the 8 above only serve to try the shuffle on a list of
  // another length.
  EXPECT_EQ(clip->numFrames(), 6);
  EXPECT_DOUBLE_EQ(clip->fps(), 9);
  EXPECT_TRUE(clip->loop());
}

}  // namespace
