// The rebellion page on the virtual clock: the bond counted down in the host's record with its
// re-asks every ten minutes and its refresh at the end, the bonuses, and the battle.
#include <gtest/gtest.h>

#include "events/ModuleMsgEvent.h"
#include "platform/value/Json.h"
#include "RebelFixture.h"
#include "support/data/BusRecorder.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;
using testsupport::BusRecorder;

namespace {

class RebelPage : public testsupport::RebelTest {
 protected:
  // The list is pasted in as raw JSON, so a test can also pass null or entries that are not
  // records.
  Value identity(const std::string& list) {
    return platform::json::parseOrUndefined(R"({"user_status":2,"list":)" + list + "}");
  }
  // Keeps the record that is handed to the page. The page writes into this same data, so tests
  // read its changes back through record_.
  void open(const Value& record) {
    record_ = record;
    openPage(ModuleName::STUDENT_REBEL, ModuleMsgEvent::STUDENT_REBEL_DATA, record_);
    ASSERT_TRUE(rebelUI());
  }
  Value record_;
};

}  // namespace

TEST_F(RebelPage, ShowsTheMasterAndTheStateOfAnger) {
  open(identity(R"([{"role":"102","level":40,"user_name":"老师","quality":"3","faction":1,"need_time":100}])"));
  auto ui = rebelUI();
  ASSERT_TRUE(ui->head);
  EXPECT_EQ(ui->nameText->text(), "老师");
  // The record came with role and level only. Finding hero_ico and hero_lv in it shows that the
  // page adds them to the caller's record.
  EXPECT_EQ(record_["list"][0]["hero_ico"].toText(), "102");
  EXPECT_EQ(record_["list"][0]["hero_lv"].toInt(), 40);
  EXPECT_EQ(ui->angerText->text(), "120");
  EXPECT_EQ(ui->proTexts[0]->text(), "5%");
  EXPECT_EQ(ui->proTexts[1]->text(), "10%");
  EXPECT_EQ(ui->proTexts[2]->text(), "0%");
  EXPECT_EQ(ui->costTexts[2]->text(), "40怒气");
}

// The bond starts at 1205 seconds. After 5 it stands at 1200, shows 00:20:00 and asks; after 600
// more it stands at 600, shows 00:10:00 and asks again. At 0 it sends one refresh in place of a
// request, so the total stays at two.
TEST_F(RebelPage, TheBondReasksOnEachTenMinutesAndRefreshesAtTheEnd) {
  open(identity(R"([{"role":"102","user_name":"m","need_time":1205}])"));
  auto ui = rebelUI();
  const int first = requestsOf("06086");
  seconds(5);
  EXPECT_EQ(ui->timeText->text(), "剩余时间: 00:20:00");
  ASSERT_TRUE(waitRequests("06086", first + 1));
  seconds(600);
  EXPECT_EQ(ui->timeText->text(), "剩余时间: 00:10:00");
  ASSERT_TRUE(waitRequests("06086", first + 2));
  EXPECT_EQ(record_["list"][0]["need_time"].toInt(), 600) << "counted in the host's record";
  BusRecorder rec({ModuleMsgEvent::STUDENT_NEED_REFRESH});
  seconds(600);
  EXPECT_EQ(ui->timeText->text(), "剩余时间: ");
  EXPECT_EQ(rec.count(ModuleMsgEvent::STUDENT_NEED_REFRESH), 1);
  EXPECT_FALSE(ui->timerRunning());
  // Time goes on past the end to show that the refresh is not sent again on later ticks.
  seconds(3);
  EXPECT_EQ(rec.count(ModuleMsgEvent::STUDENT_NEED_REFRESH), 1);
  settle();
  EXPECT_EQ(requestsOf("06086"), first + 2);
}

// One long frame takes the count from 1202 to below 1200 without ever standing on 1200. The
// request depends on landing exactly on a multiple of ten minutes, so none is sent.
TEST_F(RebelPage, ALateTickThatStepsOverTenMinutesAsksNothing) {
  open(identity(R"([{"role":"102","user_name":"m","need_time":1202}])"));
  const int first = requestsOf("06086");
  frame(4000);
  settle();
  EXPECT_LT(record_["list"][0]["need_time"].toInt(), 1200);
  EXPECT_EQ(requestsOf("06086"), first);
}

// Zero from the start differs from counting down to zero: no refresh is sent, and the text stays
// fully empty instead of keeping its label.
TEST_F(RebelPage, ABondOverFromTheStartShowsNoTimeAndNeverAsks) {
  open(identity(R"([{"role":"102","user_name":"m","need_time":0}])"));
  BusRecorder rec({ModuleMsgEvent::STUDENT_NEED_REFRESH});
  seconds(3);
  EXPECT_EQ(rebelUI()->timeText->text(), "");
  EXPECT_FALSE(rebelUI()->timerRunning());
  EXPECT_EQ(rec.count(ModuleMsgEvent::STUDENT_NEED_REFRESH), 0);
}

TEST_F(RebelPage, ABonusAsksTheStateAgainOnItsReply) {
  open(identity(R"([{"role":"102","user_name":"m","need_time":5000}])"));
  const int before = requestsOf("06086");
  // Even a refusal must make the page ask for its state again.
  queue("06087", R"({"err":"怒气不足"})");
  tapOn(rebelUI()->proBtns[1]);
  ASSERT_TRUE(waitRequests("06087", 1));
  // The button at index 1 is sent as type 2, so types count from one.
  EXPECT_EQ(sent("06087")[0]["type"].toInt(), 2);
  ASSERT_TRUE(waitRequests("06086", before + 1));
  // Gives a second state request time to arrive, so that the count proves there was just one.
  settle();
  EXPECT_EQ(requestsOf("06086"), before + 1);
}

TEST_F(RebelPage, RebellionFightsAtOnceAndOnlyAWinAsksTheIdentity) {
  open(identity(R"([{"role":"102","user_name":"m","need_time":5000}])"));
  tapOn(rebelUI()->rebelBtn);
  ASSERT_TRUE(waitRequests("04020", 1));
  EXPECT_EQ(std::find(log.begin(), log.end(), "bar.show"), log.end()) << "no loading bar";
  const int before = requestsOf("06070");
  core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, false);
  // A defeat must send nothing, which can only be judged once earlier requests are known to have
  // arrived.
  settle();
  EXPECT_EQ(requestsOf("06070"), before);
  core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, true);
  ASSERT_TRUE(waitRequests("06070", before + 1));
}

TEST_F(RebelPage, ARecordWithoutAMasterStillOffersBonusesAndRebellion) {
  // An empty list, an entry that is no record, and no list at all. Each gives a page without head
  // or timer whose battle button still works.
  for (const char* list : {"[]", "[5]", "null"}) {
    open(identity(list));
    auto ui = rebelUI();
    EXPECT_FALSE(ui->head) << list;
    EXPECT_FALSE(ui->timerRunning()) << list;
    seconds(2);
    EXPECT_EQ(ui->timeText->text(), "");
    // Counted afresh in each pass because the log keeps the requests of the passes before.
    const int n = requestsOf("04020");
    tapOn(ui->rebelBtn);
    ASSERT_TRUE(waitRequests("04020", n + 1)) << list;
    // The next pass needs a newly entered page, not the one already open with the previous record.
    ModuleManager::getModule(ModuleName::STUDENT_REBEL, false)->destroy();
    frame();
  }
}

TEST_F(RebelPage, AStateOfTheWrongShapeLeavesTheTexts) {
  open(identity(R"([{"role":"102","user_name":"m","need_time":5000}])"));
  // The data is a list where an object belongs, so the values from the first reply must stay on
  // screen.
  push("06086", platform::json::parseOrUndefined(R"({"data":[1,2]})"));
  EXPECT_EQ(rebelUI()->angerText->text(), "120");
  EXPECT_EQ(rebelUI()->proTexts[0]->text(), "5%");
}

TEST_F(RebelPage, TheHostCountsTheBondAndAWonBattleBringsTheWanderersTabs) {
  // Queued before the host opens, so this is the identity it starts with: a pupil whose bond has
  // 900 seconds left.
  queue("06070", R"({"data":{"user_status":2,"list":[{"role":"102","user_name":"m","need_time":900}]}})");
  openStudent();
  modules::common::ButtomItemPtr rebelTab;
  for (const auto& b : studentUI()->strip()->buttons())
    if (b->sname == "6") rebelTab = b;
  ASSERT_TRUE(rebelTab);
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_REBEL_DATA, [&] { tapOn(rebelTab); }));
  frame();
  ASSERT_TRUE(rebelUI());
  seconds(10);
  // Ten seconds from 900 leave about 890; the limit of 891 allows for one tick not yet counted.
  EXPECT_LE(studentUI()->record()["list"][0]["need_time"].toInt(), 891) << "the host sees the count";
  // Answers the identity request that the won battle sets off. Status 1 with no master takes the
  // rebellion page away and leaves a strip of four tabs.
  queue("06070", R"({"data":{"user_status":1,"list":[]}})");
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_ROLE,
                        [] { core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, true); }));
  frame();
  EXPECT_FALSE(rebelUI()) << "replaced";
  EXPECT_EQ(studentUI()->strip()->buttons().size(), 4u);
}
