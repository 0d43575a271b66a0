// The study page on the virtual clock against the stand-in: headings and heads by identity, the
// running estimate, the re-ask when the time is up, begin, rest and the cooldown refusal.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/value/Json.h"
#include "support/study/StudyFixture.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::common::ButtomItem;
using platform::Value;

namespace {

// The master's record carries a need_time of its own. It must not start the page's count, which
// comes from the reply to 06073.
constexpr const char* kMaster = R"([{"user_id":"9","role":"4","level":"30","user_name":"老周","quality":"3","faction":"2","need_time":500}])";

// Both exp and secAdd go into the JSON as they are, so the default secAdd brings its own quotes
// and arrives as text while exp arrives as a number. A left of 12 gives need_time 12, learn_exp
// 100 and sec_add "0.5".
std::string running(int left, const char* exp = "100", const char* secAdd = "\"0.5\"") {
  return std::string(R"({"data":{"need_time":)") + std::to_string(left) + R"(,"learn_exp":)" + exp +
         R"(,"sec_add":)" + secAdd + "}}";
}

class StudyPage : public testsupport::StudyTest {
 protected:
  void open(const Value& who, const std::string& reply = std::string()) {
    if (!reply.empty()) queue("06073", reply);
    openPage(ModuleName::STUDENT_LEARN, who, ModuleMsgEvent::STUDENT_GET_LEARN_DATA);
    ASSERT_TRUE(learnUI());
  }
  std::string caption() { return learnUI()->button->_text->text(); }
  std::string expShown() { return learnUI()->expText->text(); }
  std::string timeShown() { return learnUI()->timeText->text(); }
};

}  // namespace

TEST_F(StudyPage, HeadingHeadAndIdleButtonByIdentity) {
  struct Case {
    int status;
    const char* list;
    const char* heading;
    const char* button;
    bool head;
  };
  const Case cases[] = {{1, "[]", "自学", "自学", true},
                        {2, kMaster, "我的师傅", "学艺", true},
                        {2, "[]", "我的师傅", "学艺", false},
                        {3, "[]", "", "", false}};
  for (const auto& c : cases) {
    open(identity(c.status, c.list));
    auto ui = learnUI();
    EXPECT_EQ(ui->heading->text(), c.heading) << c.status;
    EXPECT_EQ(ui->head != nullptr, c.head) << c.status << c.list;
    // An empty button text marks the identity that has no study. There the whole study layer is
    // hidden, so caption and name are not compared.
    if (c.button[0]) {
      EXPECT_EQ(caption(), ButtomItem::spacedCaption(c.button));
      EXPECT_EQ(ui->button->sname, "learnBeginBtn");
      EXPECT_TRUE(ui->button->visible());
    } else {
      EXPECT_FALSE(ui->studyLayer->visible()) << "no study for another identity";
    }
    EXPECT_EQ(ui->_status, modules::studentLearn::StudentLearnUI::IDLE);
    // The page is destroyed so that the next identity is drawn by a new one and not over the last
    // case's heading and head.
    ModuleManager::getModule(ModuleName::STUDENT_LEARN, false)->destroy();
  }
}

TEST_F(StudyPage, TheMastersHeadShowsHisPortraitRankAndCamp) {
  const Value who = identity(2, kMaster);
  open(who);
  const auto& head = learnUI()->head;
  EXPECT_EQ(head->_type, 8);
  EXPECT_EQ(head->myData["hero_ico"].toText(), "4");
  EXPECT_EQ(head->myData["rank"].toText(), "3");
  EXPECT_EQ(head->myData["hero_lv"].toText(), "30");
  // The page adds hero_name, taken from user_name, to the record it was handed. The test sees it
  // through its own who, so the two share the record and the host finds the added field as well.
  EXPECT_EQ(who["list"][0]["hero_name"].toText(), "老周") << "written into the host's record itself";
  EXPECT_TRUE(head->_campMark);
}

TEST_F(StudyPage, AWanderersMainHeroCarriesTheRolesCamp) {
  // The camp has to be set before the page opens, as the main hero's faction and the head are
  // checked right after opening.
  setCamp("1");
  open(identity(1));
  EXPECT_EQ(data::DataManager::getMainHeroData()["faction"].toText(), "1");
  EXPECT_EQ(learnUI()->head->myData["faction"].toText(), "1");
}

TEST_F(StudyPage, ARunningStudyEstimatesItsExperienceAndAsksOnceWhenDone) {
  open(identity(1), running(12));
  EXPECT_EQ(caption(), ButtomItem::spacedCaption("休息"));
  EXPECT_EQ(expShown(), "100");
  EXPECT_EQ(timeShown(), "") << "empty until the first tick";
  seconds(1);
  EXPECT_EQ(timeShown(), "00:00:11");
  seconds(1);
  EXPECT_EQ(expShown(), "102");
  // Seven seconds have gone by and 5 are left, the second multiple of 5: 102.5 plus 2.5 gives 105.
  // The last five seconds bring 107.5, which shows as 107 but is written back with its fraction.
  seconds(5);
  EXPECT_EQ(expShown(), "105");
  seconds(5);
  EXPECT_EQ(expShown(), "107");
  EXPECT_EQ(timeShown(), "");
  EXPECT_EQ(learnUI()->state()["need_time"].toInt(), 0) << "the counted values are written back";
  EXPECT_DOUBLE_EQ(learnUI()->state()["learn_exp"].toNumber(), 107.5);
  // Reaching 0 does not ask by itself. The request goes out on the following tick, so the count is
  // still 1 here and becomes 2 a second later.
  EXPECT_EQ(requestsOf("06073"), 1);
  seconds(1);
  ASSERT_TRUE(waitRequests("06073", 2));
  ASSERT_TRUE(pumpUntil([&] { return learnUI()->button->sname == "learnBeginBtn"; })) << "the idle state drawn";
  // The second answer is idle, so ten more seconds must not bring a third request.
  seconds(10);
  EXPECT_EQ(requestsOf("06073"), 2);
}

TEST_F(StudyPage, ALateTickNeverShowsANegativeTimeAndTheNextTickAsksOnce) {
  open(identity(1), running(2));
  seconds(1);
  EXPECT_EQ(timeShown(), "00:00:01");
  // A single frame of two seconds with one second left: the count stops at 0 and the text is
  // emptied instead of showing a time below zero.
  frame(2000);
  EXPECT_EQ(timeShown(), "");
  EXPECT_EQ(requestsOf("06073"), 1);
  seconds(1);
  ASSERT_TRUE(waitRequests("06073", 2));
  seconds(5);
  settle();
  EXPECT_EQ(requestsOf("06073"), 2);
}

TEST_F(StudyPage, AnIdleStateAsksNothingMoreForTenMinutes) {
  open(identity(2, kMaster));
  EXPECT_EQ(learnUI()->button->sname, "learnBeginBtn");
  EXPECT_EQ(expShown(), "0");
  EXPECT_EQ(timeShown(), "");
  seconds(600);
  settle();
  EXPECT_EQ(requestsOf("06073"), 1);
}

TEST_F(StudyPage, RestAsksToStopAndThenTheState) {
  open(identity(1), running(100));
  queue("06075", "{}");
  tapOn(learnUI()->button);
  ASSERT_TRUE(waitRequests("06075", 1));
  ASSERT_TRUE(waitRequests("06073", 2)) << "the state after the rest";
  ASSERT_TRUE(pumpUntil([&] { return learnUI()->button->sname == "learnBeginBtn"; }));
  EXPECT_EQ(expShown(), "0");
}

TEST_F(StudyPage, BeginAsksTheStateUnlessTheCooldownRuns) {
  open(identity(1));
  // The shared pointer to the box is weak, so lock gives null when none is alive. The local
  // pointer then keeps a newly made one alive until the message has been read.
  auto box = modules::common::PublicMsgBox::mySp.lock();
  if (!box) box = modules::common::PublicMsgBox::create();
  queue("06074", R"({"err":"need_cool_time"})");
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_LEARN_SELF_BEGIN, [&] { tapOn(learnUI()->button); }));
  settle();
  // A refused begin must not ask for the state again, so the request from opening is still the
  // only one.
  EXPECT_EQ(requestsOf("06073"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !box->boxes().empty(); }));
  EXPECT_EQ(box->boxes()[0]->msg, "冷却中，请休息一下");

  queue("06074", "{}");
  // Queued before the tap, because the page asks for the state as soon as the begin is accepted.
  queue("06073", running(30));
  seconds(1);  // the button takes a new press once the last one has played out
  tapOn(learnUI()->button);
  ASSERT_TRUE(waitRequests("06073", 2));
  ASSERT_TRUE(pumpUntil([&] { return learnUI()->_status == modules::studentLearn::StudentLearnUI::RUNNING; }));
}

TEST_F(StudyPage, ClosingDuringAStudyStopsEveryRequest) {
  open(identity(1), running(3));
  seconds(1);
  ModuleManager::getModule(ModuleName::STUDENT_LEARN, false)->destroy();
  // With 3 seconds to run, an open page would ask again on the fourth. Ten seconds go well past
  // that.
  seconds(10);
  settle();
  EXPECT_EQ(requestsOf("06073"), 1);
}

TEST_F(StudyPage, AStateWithoutARecordLeavesTheDrawing) {
  open(identity(1), running(50));
  const auto before = learnUI()->button;
  // The bodies have no data, a number as data and a list as data. The button being the same object
  // shows that nothing was redrawn, not merely that it looks alike.
  for (const char* body : {R"({"err":"no"})", R"({"data":5})", R"({"data":[1]})"}) {
    push("06073", platform::json::parse(body).value);
    EXPECT_EQ(learnUI()->button, before) << body;
    EXPECT_EQ(learnUI()->_status, modules::studentLearn::StudentLearnUI::RUNNING) << body;
  }
  seconds(1);
  EXPECT_EQ(timeShown(), "00:00:49") << "the count goes on";
}
