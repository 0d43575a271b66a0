// The visit page: the phases of a record, the phase replies and their marks, the token's drop,
// the way back to recruitment, and pictures that arrive late.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"
#include "support/screen/ScreenCheck.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::common::ButtomItem;
using platform::Value;
using testsupport::J;

// Opens the temple on a visit record and plays phase replies through the page's button. openAt
// queues the 03016 reply that leads to the visit page, picturesIn waits for the three hero
// pictures, and play taps the button and waits for the 03018 reply. The tests then read the marks,
// the highlighted column, the caption and the falling token. The phase in the record or reply
// decides which round the page stands at.
class Visit : public testsupport::TempleTest {
 protected:
  void openAt(int phase) {
    queue("03016", Value::object({{"data", Value::object({{"visit", record(phase)}})}}));
    openTemple();
    ASSERT_TRUE(tokenUI());
  }
  static Value record(int phase) {
    return Value::object({{"hero_id1", "201"}, {"hero_id2", "202"}, {"hero_id3", "203"}, {"token_number1", "1"},
                          {"token_number2", "2"}, {"token_number3", "3"}, {"item_id", "239"}, {"phase", phase}});
  }
  void picturesIn() {
    ASSERT_TRUE(waitFor([&] { return tokenUI()->picture(1) && tokenUI()->picture(2) && tokenUI()->picture(3); }));
  }
  // The reply is queued and the recorder set up before the tap, so neither can come too late. On
  // return the reply has been heard, and callers can check the page at once.
  void play(const char* reply) {
    queue("03018", J(reply));
    testsupport::BusRecorder bus({"03018"});
    seconds(1);
    tapOn(tokenUI()->phaseButton());
    ASSERT_TRUE(waitFor([&] { return bus.count("03018") == 1; }));
  }
  // The expected text goes through the button's own spacing function, so the comparison does not
  // depend on how captions are spaced.
  static std::string caption(const char* text) { return ButtomItem::spacedCaption(text); }
};

TEST_F(Visit, ARecordShowsItsPhaseHighlightAndMarks) {
  // The phase is the number of rounds already won. Phase 1 therefore shows the second caption,
  // highlights column 2 and has a res1 mark on column 1 only.
  struct Case {
    int phase;
    const char* caption;
    int highlight;
    const char* marks[3];
  } cases[] = {{0, "一顾", 1, {"", "", ""}}, {1, "二顾", 2, {"res1", "", ""}}, {2, "三顾", 3, {"res1", "res1", ""}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    openAt(c.phase);
    picturesIn();
    const auto ui = tokenUI();
    EXPECT_EQ(ui->phaseButton()->caption(), caption(c.caption));
    EXPECT_EQ(ui->highlightColumn(), c.highlight);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(ui->markAt(n), c.marks[n - 1]) << n;
    const auto b = testsupport::stageBounds(*ui->picture(2));
    EXPECT_NEAR(b.x + b.width / 2, 320, 0.5);
    EXPECT_NEAR(b.width, 93, 0.5);
    EXPECT_NEAR(b.height, 408, 0.5);
    ModuleManager::switchModule(ModuleName::HOME);
    // The old temple has to be gone before the next round, or openAt could find the previous page
    // still there.
    ASSERT_TRUE(waitFor([&] { return temple() == nullptr; }));
  }
}

TEST_F(Visit, ASuccessDropsATokenToItsCounterAndMovesOn) {
  openAt(0);
  picturesIn();
  play(R"({"data":{"number":2,"phase":1,"item_id":"239","visit_end":0}})");
  const auto ui = tokenUI();
  ASSERT_TRUE(ui->drop());
  EXPECT_EQ(ui->markAt(1), "res1");
  EXPECT_EQ(ui->highlightColumn(), 2);
  EXPECT_EQ(ui->phaseButton()->caption(), caption("二顾"));
  EXPECT_FALSE(barUp());
  // The page lets go of the token when it lands, so this pointer is kept to read its final place
  // afterwards.
  const auto drop = ui->drop();
  frames(40);  // well into the drop
  EXPECT_GT(drop->y(), 639);
  seconds(1);
  EXPECT_FALSE(ui->drop()) << "removed at the counter";
  EXPECT_DOUBLE_EQ(drop->x(), 9);
  EXPECT_DOUBLE_EQ(drop->y(), 780);
  // The request carries the phase the round was played at, 0, and not the 1 that came back in the
  // reply.
  EXPECT_EQ(lastRequest("03018")["visit_type"].toInt(), 0);
}

TEST_F(Visit, AFailureMarksItsColumnAndLeavesOnlyTheWayBack) {
  openAt(1);
  picturesIn();
  // A number of 0 is what makes this a failure. The visit ends on it although visit_end is 0 and
  // the phase has moved to 2.
  play(R"({"data":{"number":0,"phase":2,"item_id":"239","visit_end":0}})");
  const auto ui = tokenUI();
  EXPECT_EQ(ui->markAt(2), "res2");
  EXPECT_FALSE(ui->drop());
  EXPECT_TRUE(ui->ended());
  EXPECT_EQ(ui->phaseButton()->caption(), caption("返回"));
}

TEST_F(Visit, TheLastSuccessLeadsBackToRecruitmentWithTheNewCounts) {
  openAt(2);
  picturesIn();
  play(R"({"data":{"number":3,"phase":3,"item_id":"239","visit_end":1}})");
  ASSERT_TRUE(tokenUI()->ended());
  // The new count comes with a role push and not with the phase reply. The strip shows it while
  // the visit page is still open, and the recruitment page built later reads the same 9.
  pushRole(J(R"({"token1":"9"})"));
  EXPECT_EQ(temple()->_heroTempleUI->tokenText(1)->text(), "9");
  testsupport::BusRecorder bus({events::ModuleMsgEvent::CHILD_MOD_CHANGE});
  seconds(1);
  tapOn(tokenUI()->phaseButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_EQ(tokenUI(), nullptr);
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
  ASSERT_EQ(bus.count(events::ModuleMsgEvent::CHILD_MOD_CHANGE), 1);
  EXPECT_EQ(bus.events[0].second.toText(), ModuleName::HERO_VISIT);
  EXPECT_EQ(visitUI()->tokenCountText()->text(), "9/10");
}

TEST_F(Visit, RepliesThatAreNotSuccessesOnlyHideTheBar) {
  openAt(0);
  picturesIn();
  // An error, data that is not an object, and a phase out of range. Each must leave the page at
  // phase 0, so that the next round can tap the same button again.
  for (const char* reply : {R"({"err":"失败"})", R"({"data":[1]})", R"({"data":{"number":1,"phase":7}})"}) {
    SCOPED_TRACE(reply);
    play(reply);
    EXPECT_FALSE(barUp());
    EXPECT_EQ(tokenUI()->highlightColumn(), 1);
    EXPECT_EQ(tokenUI()->phaseButton()->caption(), caption("一顾"));
    EXPECT_FALSE(tokenUI()->ended());
  }
}

TEST_F(Visit, ARecordWithUnusableFieldsShowsNoTokenAndLoadsNoBadPath) {
  // Ids with path characters or a space get no picture, so only hero 202 loads. Item 500 matches
  // no token kind, yet a success still marks its column.
  queue("03016", J(R"({"data":{"visit":{"hero_id1":"../../etc","hero_id2":"202","hero_id3":"a b","item_id":"500","phase":0}}})"));
  openTemple();
  ASSERT_TRUE(waitFor([&] { return tokenUI()->picture(2) != nullptr; }));
  frames(10);
  EXPECT_FALSE(tokenUI()->picture(1));
  EXPECT_FALSE(tokenUI()->picture(3));
  play(R"({"data":{"number":1,"phase":1,"item_id":"500","visit_end":0}})");
  EXPECT_FALSE(tokenUI()->drop()) << "no token kind, nothing dropped";
  EXPECT_EQ(tokenUI()->markAt(1), "res1");
}

TEST_F(Visit, APageClosedBeforeItsPicturesArriveClosesCleanly) {
  // The temple goes as soon as the visit page shows, its pictures still on their way.
  bool early = false;
  auto closeAtShow = core::MsgFunc::anonymous([&](const platform::Args&) {
    auto ui = tokenUI();
    if (!ui || early) return;
    // Notes that none of the pictures had arrived at the moment of closing. The wait below needs
    // this to be true, so the test cannot pass on a page that was already complete.
    early = !ui->picture(1) && !ui->picture(2) && !ui->picture(3);
    ModuleManager::switchModule(ModuleName::HOME);
  });
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, closeAtShow);
  queue("03016", Value::object({{"data", Value::object({{"visit", record(0)}})}}));
  showHud();
  ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  ASSERT_TRUE(waitFor([&] { return early && temple() == nullptr; }));
  core::MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW, closeAtShow);
  // Gives the late pictures time to arrive after their page is gone.
  frames(30);
  EXPECT_EQ(ModuleManager::getModule(ModuleName::GET_TOKEN, false), nullptr);
}

TEST_F(Visit, ThePhaseButtonStandsUnderTheTourTip) {
  openAt(0);
  const auto b = testsupport::stageBounds(*tokenUI()->phaseButton());
  EXPECT_NEAR(b.x + b.width / 2, 483, 1);
  EXPECT_NEAR(b.y + b.height / 2, 720, 1);
}

}  // namespace
