// The teaching, interaction and graduation pages on the virtual clock against the stand-in: rows
// in reply order with their counts and estimates, the re-ask when a count runs out, the buttons,
// the speed-up confirmation over the HUD lock, the other player's view, and lists of the wrong shape.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/value/Json.h"
#include "support/home/StubModules.h"
#include "support/study/StudyFixture.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::bottommenu::BottomMenu;
using modules::common::DiscipleListView;
using platform::Value;
using testsupport::StubModules;

namespace {

// Opens one of the three list pages on a queued or scenario reply to 06078, moves the virtual
// clock and checks the rows. The page builds a row for each usable entry and counts each down; a
// button sends its own request, and the list is asked again once that is answered, even by a
// refusal. Replies must be queued before the request they answer. Request counts run through the
// whole test, so tests that go through several pages compare with a count taken before opening.
std::string entry(const char* id, int left, const char* field = "need_time", double exp = 100, double secAdd = 0.5) {
  // The field argument decides which page counts the row: need_time for teaching and graduation,
  // need_interflow_cool_time for interaction.
  return std::string(R"({"user_id":")") + id + R"(","user_name":"徒)" + id + R"(","level":5,"role":101,"quality":1,"faction":1,"user_status":2,")" +
         field + R"(":)" + std::to_string(left) + R"(,"exp":)" + platform::Value(exp).toText() + R"(,"sec_add":)" +
         platform::Value(secAdd).toText() + "}";
}

class Lists : public testsupport::StudyTest {
 protected:
  // Opens a list page on the given reply (the scenario's when empty).
  DiscipleListView& open(const char* name, const std::string& reply = std::string(), const Value& arg = Value()) {
    // Opening the page sends the list request, so the reply has to be waiting by then.
    if (!reply.empty()) queue("06078", reply);
    openPage(name, arg, ModuleMsgEvent::STUDENT_LEARN_INFO);
    return view(name);
  }
  DiscipleListView& view(const char* name) {
    DiscipleListView* v = nullptr;
    // The name is made a string first so that the text is compared and not the pointers.
    if (std::string(name) == ModuleName::STUDENT_TEACH) v = teachUI().get();
    if (std::string(name) == ModuleName::STUDENT_OUT) v = outUI().get();
    if (std::string(name) == ModuleName::STUDENT_TALK) v = talkUI().get();
    EXPECT_TRUE(v) << name;
    return *v;
  }
  static std::vector<std::string> times(const DiscipleListView& v) {
    std::vector<std::string> out;
    for (const auto& t : v.timeTexts) out.push_back(t->text());
    return out;
  }
  static std::vector<std::string> exps(const DiscipleListView& v) {
    std::vector<std::string> out;
    // A row may have no experience text at all, as on the interaction page. The dash keeps its
    // place, so the indexes still match the rows.
    for (const auto& t : v.expTexts) out.push_back(t ? t->text() : "-");
    return out;
  }
  void close(const char* name) { ModuleManager::getModule(name, false)->destroy(); }
  // Settles and reads the number of list requests.
  int lists() {
    // Requests on their way must arrive before the count, or a surplus one would be missed.
    settle();
    return requestsOf("06078");
  }
};

using Strings = std::vector<std::string>;

}  // namespace

// ---------------------------------------------------------------- teaching

TEST_F(Lists, TeachingRowsStandInReplyOrderAndCountOnTheirOwn) {
  auto& v = open(ModuleName::STUDENT_TEACH);
  ASSERT_EQ(v.rows.size(), 2u);
  EXPECT_EQ(v.rows[0]->_heroData["user_id"].toText(), "2001");
  EXPECT_EQ(v.rows[0]->_type, 7);
  EXPECT_EQ(v.rows[0]->_heroData["hero_id"].toText(), "101");
  EXPECT_EQ(v.rows[0]->_heroData["hero_ico"].toText(), "101") << "from the hero table";
  EXPECT_DOUBLE_EQ(v.rows[0]->y(), DiscipleListView::LIST_Y);
  // Each row starts where the one above ends, so the second is placed by the first one's height.
  EXPECT_DOUBLE_EQ(v.rows[1]->y(), DiscipleListView::LIST_Y + v.rows[0]->rowHeight());
  // Rows are centred across a width of 640.
  EXPECT_DOUBLE_EQ(v.rows[0]->x(), (640 - v.rows[0]->rowWidth()) / 2);
  EXPECT_EQ(exps(v), (Strings{"100", "40"}));
  EXPECT_EQ(times(v), (Strings{"00:00:12", "00:00:30"}));
  EXPECT_EQ(conf::GameConfig::_addSpeedPrice, 30);
  seconds(2);
  // After 2 seconds the first row has 10 left and moves from 100 to 102, while the second has 28
  // left and stays at 40. At 5 seconds the first, with 7 left, stays, and the second, with 25
  // left, moves to 45. The checks fit estimates that move when the time left reaches a multiple of
  // 5, not every second.
  EXPECT_EQ(exps(v), (Strings{"102", "40"}));
  EXPECT_EQ(times(v), (Strings{"00:00:10", "00:00:28"}));
  seconds(3);
  EXPECT_EQ(exps(v), (Strings{"102", "45"}));
  seconds(5);
  EXPECT_EQ(exps(v), (Strings{"105", "50"}));
  // After 10 seconds both rows still have time left, so the one request is that of the opening.
  EXPECT_EQ(lists(), 1);
}

TEST_F(Lists, ACountRunningOutAsksOnceAndRowsArrivingAtZeroNever) {
  for (const char* page : {ModuleName::STUDENT_TEACH, ModuleName::STUDENT_OUT}) {
    const int before = requestsOf("06078");
    // Two rows run out in the same tick and a third arrives at 0. The page is armed to ask again
    // because at least one row is counting.
    auto& v = open(page, listReply("[" + entry("1", 2) + "," + entry("2", 2) + "," + entry("3", 0) + "]"));
    EXPECT_TRUE(v.reAskArmed());
    // The re-asked list has every row at 0: nothing more is asked, however long.
    queue("06078", listReply("[" + entry("1", 0) + "," + entry("2", 0) + "]"));
    seconds(2);
    // A row at 0 shows an empty text, not 00:00:00.
    EXPECT_EQ(times(v), (Strings{"", "", ""})) << page;
    // Two more than before: one for the opening and one for the rows that ran out together.
    ASSERT_TRUE(waitRequests("06078", before + 2)) << page;
    // The first list had three rows and the new one has two, so the row count tells when the
    // second reply has been shown.
    ASSERT_TRUE(pumpUntil([&] { return view(page).rows.size() == 2; })) << page;
    EXPECT_FALSE(view(page).reAskArmed());
    seconds(60);
    EXPECT_EQ(lists(), before + 2) << page << ": two rows at 0 in one tick ask once";
    close(page);
  }
}

TEST_F(Lists, ALateTickStopsAtZeroAndAsksOnce) {
  struct Case {
    const char* page;
    int left, late;
  };
  // The late frame is longer than the time left, for example 2 seconds with 1 left. The count has
  // to stop at 0 and not go to -1.
  for (const auto& c : {Case{ModuleName::STUDENT_TEACH, 1, 2000}, Case{ModuleName::STUDENT_OUT, 2, 3000}}) {
    const int before = requestsOf("06078");
    auto& v = open(c.page, listReply("[" + entry("1", c.left) + "]"));
    queue("06078", listReply("[]"));
    frame(c.late);
    EXPECT_EQ(times(v), (Strings{""})) << c.page;
    EXPECT_EQ(v.estimates[0].left(), 0);
    ASSERT_TRUE(waitRequests("06078", before + 2)) << c.page;
    close(c.page);
  }
}

TEST_F(Lists, SpeedUpConfirmsOverTheLockedHudAndAsksTheListAfter) {
  auto& v = open(ModuleName::STUDENT_TEACH);
  auto ui = teachUI();
  tapOn(v.rows[1]->_choseBtn);
  ASSERT_TRUE(ui->alert);
  EXPECT_EQ(ui->alert->message->text(), "快速获得1小时经验，是否花费30元宝加速？");
  EXPECT_TRUE(BottomMenu::current()->locked());
  // Both the HUD and the page's own cover are locked, so nothing behind the confirmation can be
  // tapped.
  EXPECT_TRUE(ui->coverLayer->locked());
  // Queued before OK, because OK sends the request at once.
  queue("06083", R"({"err":"yb_not_enough"})");
  tapOn(ui->alert->okBtn);
  EXPECT_FALSE(ui->alert);
  EXPECT_FALSE(BottomMenu::current()->locked());
  ASSERT_TRUE(waitRequests("06083", 1));
  EXPECT_EQ(asked("06083")[0]["target_user_id"].toText(), "2002");
  ASSERT_TRUE(waitRequests("06078", 2)) << "asked again even when refused";

  frame(500);
  tapOn(v.rows[0]->_choseBtn);
  ASSERT_TRUE(ui->alert);
  tapOn(ui->alert->closeBtn);
  EXPECT_FALSE(ui->alert);
  EXPECT_FALSE(BottomMenu::current()->locked());
  // Cancelling takes the confirmation off the cover as well as unlocking the HUD.
  EXPECT_EQ(ui->coverLayer->numChildren(), 0);
  settle();
  // The one request counted here is the confirmed one from above.
  EXPECT_EQ(requestsOf("06083"), 1) << "cancel sends nothing";
}

TEST_F(Lists, WithoutTheCostRowTheSpeedUpCostsZero) {
  // The table is replaced before the page opens, because the price is already set once the page is
  // up. Its single row is for another cost type, so the price falls to 0.
  data::DataManager::setConfigData(data::DataManager::T_YB_COST,
                                   platform::json::parse(R"([{"cost_type":"1","times":"0","cost_yb":"10"}])").value);
  auto& v = open(ModuleName::STUDENT_TEACH);
  EXPECT_EQ(conf::GameConfig::_addSpeedPrice, 0);
  tapOn(v.rows[0]->_choseBtn);
  ASSERT_TRUE(teachUI()->alert);
  EXPECT_EQ(teachUI()->alert->message->text(), "快速获得1小时经验，是否花费0元宝加速？");
}

TEST_F(Lists, AcceptanceOnACountingRowSendsAtOnce) {
  auto& v = open(ModuleName::STUDENT_TEACH);
  // Unlike the speed-up, acceptance has no confirmation in between, so its reply must be waiting
  // before the tap.
  queue("06082", "{}");
  tapOn(v.rows[0]->_secondBtn);
  ASSERT_TRUE(waitRequests("06082", 1));
  EXPECT_EQ(asked("06082")[0]["target_user_id"].toText(), "2001");
  EXPECT_FALSE(teachUI()->alert) << "no confirmation";
  ASSERT_TRUE(waitRequests("06078", 2));
}

TEST_F(Lists, ClosingWithTheConfirmationOpenUnlocksAndSendsNothing) {
  auto& v = open(ModuleName::STUDENT_TEACH);
  tapOn(v.rows[0]->_choseBtn);
  ASSERT_TRUE(BottomMenu::current()->locked());
  // The page goes away without OK or cancel, so closing it has to release the HUD lock itself.
  close(ModuleName::STUDENT_TEACH);
  EXPECT_FALSE(BottomMenu::current()->locked());
  // Forty seconds runs past both rows, which started at 12 and 30. A count left alive by the
  // closed page would have asked for the list again.
  seconds(40);
  EXPECT_EQ(lists(), 1);
  EXPECT_EQ(requestsOf("06083"), 0);
}

TEST_F(Lists, AHeadOpensTheOtherPlayersViewUntilItCloses) {
  for (const char* page : {ModuleName::STUDENT_TEACH, ModuleName::STUDENT_OUT, ModuleName::STUDENT_TALK}) {
    // Empties the record of opened modules, so each page is checked for exactly one.
    StubModules::reset();
    // The interaction page chooses its rows by the viewer's identity, so it needs one; the other
    // two open without.
    const Value arg = std::string(page) == ModuleName::STUDENT_TALK ? identity(3) : Value();
    auto& v = open(page, std::string(), arg);
    tapOn(v.rows[1]->_head);
    ASSERT_EQ(StubModules::opened.size(), 1u) << page;
    EXPECT_EQ(StubModules::opened[0].first, ModuleName::OTHER);
    EXPECT_EQ(StubModules::opened[0].second["id"].toText(), "2002");
    EXPECT_EQ(v.rows[1]->_heroData["user_id"].toText(), "2002");
    EXPECT_EQ(view(page)._enterModName, ModuleName::OTHER);
    // The page keeps counting behind the other player's view: 12 seconds less 3 gives the 00:00:09
    // checked below.
    seconds(3);
    core::MessageManager::dispatch(ModuleMsgEvent::OTHER_CLOSE);
    EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false)) << page;
    EXPECT_EQ(view(page)._enterModName, "");
    // The interaction page is left out, since it counts a different field.
    if (std::string(page) != ModuleName::STUDENT_TALK) { EXPECT_EQ(times(view(page))[0], "00:00:09") << "ran on meanwhile"; }
    close(page);
  }
}

TEST_F(Lists, ClosingThePageClosesTheOtherPlayersView) {
  auto& v = open(ModuleName::STUDENT_OUT);
  tapOn(v.rows[0]->_head);
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::OTHER, false));
  // The other player's view is opened by this page, so it must not outlive it.
  close(ModuleName::STUDENT_OUT);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
}

// ---------------------------------------------------------------- graduation

TEST_F(Lists, GraduationEstimatesAndReleasesACountingRowAtOnce) {
  auto& v = open(ModuleName::STUDENT_OUT);
  EXPECT_EQ(v.rows[0]->_type, 6);
  EXPECT_TRUE(v.rows[0]->_choseBtn->sname.empty());
  seconds(2);
  // The same steps as the first teaching row: 102 with 10 seconds left and 105 with 5 left.
  EXPECT_EQ(exps(v)[0], "102");
  seconds(5);
  EXPECT_EQ(exps(v)[0], "105");
  // The row is still counting when its button is tapped. The request goes out all the same, and
  // the refusal still leads to a new list.
  queue("06079", R"({"err":"not_yet"})");
  tapOn(v.rows[0]->_choseBtn);
  ASSERT_TRUE(waitRequests("06079", 1));
  EXPECT_EQ(asked("06079")[0]["apprentice_id"].toText(), "2001");
  ASSERT_TRUE(waitRequests("06078", 2)) << "asked again after the reply";
}

// ---------------------------------------------------------------- interaction

TEST_F(Lists, InteractionRowsByTheViewersIdentity) {
  // Identity 3 gives rows of type 8; identities 2 and 1 both give type 9.
  const std::pair<int, int> cases[] = {{3, 8}, {2, 9}, {1, 9}};
  for (const auto& [status, type] : cases) {
    auto& v = open(ModuleName::STUDENT_TALK, std::string(), identity(status));
    ASSERT_FALSE(v.rows.empty());
    EXPECT_EQ(v.rows[0]->_type, type) << status;
    EXPECT_EQ(exps(v)[0], "-") << "no experience on this page";
    close(ModuleName::STUDENT_TALK);
  }
  auto& v = open(ModuleName::STUDENT_TALK, listReply("[]"), identity(3));
  EXPECT_TRUE(v.rows.empty()) << "a master without disciples";
  EXPECT_EQ(v.listLayer->numChildren(), 0);
}

TEST_F(Lists, InteractionCooldownsCountDownAndNeverAsk) {
  const std::string list = "[" + entry("1", 0, "need_interflow_cool_time") + "," +
                           entry("2", 2, "need_interflow_cool_time") + "," + entry("3", 10, "need_interflow_cool_time") + "]";
  auto& v = open(ModuleName::STUDENT_TALK, listReply(list), identity(3));
  EXPECT_EQ(times(v), (Strings{"", "00:00:02", "00:00:10"}));
  // One long frame of 3 seconds: the row with 2 left stops at 0 and the one with 10 goes to 7.
  frame(3000);
  EXPECT_EQ(times(v), (Strings{"", "", "00:00:07"}));
  seconds(20);
  EXPECT_EQ(times(v), (Strings{"", "", ""}));
  // All three cooldowns are over and there is still the single request of the opening. On the
  // other two pages a count running out asks again.
  EXPECT_EQ(lists(), 1);
}

TEST_F(Lists, InteractionButtonsSendAndTheListIsAskedAfterEitherAnswer) {
  const std::string list = "[" + entry("1", 0, "need_interflow_cool_time") + "," +
                           entry("2", 600, "need_interflow_cool_time") + "]";
  auto& v = open(ModuleName::STUDENT_TALK, listReply(list), identity(3));
  EXPECT_EQ(v.rows[1]->_choseBtn->_text->text(), modules::common::ButtomItem::spacedCaption("授业"));
  queue("06078", listReply(list));
  queue("06080", "{}");
  // This row has 600 seconds of cooldown left, yet the tap still sends: the page doesn't hold the
  // button back and the server decides.
  tapOn(v.rows[1]->_choseBtn);
  ASSERT_TRUE(waitRequests("06080", 1));
  EXPECT_EQ(asked("06080")[0]["interflow_id"].toText(), "2");
  // The two buttons share one request and differ by type: 1 for the first button, 2 for the
  // second.
  EXPECT_EQ(asked("06080")[0]["type"].toInt(), 1);
  ASSERT_TRUE(waitRequests("06078", 2));
  // The new reply replaces the rows, so the next tap waits for them and takes its row from the
  // page again.
  ASSERT_TRUE(pumpUntil([&] { return talkUI()->rows.size() == 2; }));
  frame(500);
  queue("06080", R"({"err":"cool"})");
  tapOn(talkUI()->rows[0]->_secondBtn);
  ASSERT_TRUE(waitRequests("06080", 2));
  EXPECT_EQ(asked("06080")[1]["interflow_id"].toText(), "1");
  EXPECT_EQ(asked("06080")[1]["type"].toInt(), 2);
  ASSERT_TRUE(waitRequests("06078", 3)) << "refused, asked again all the same";
}

// ---------------------------------------------------------------- wrong shapes

TEST_F(Lists, RepliesOfTheWrongShapeLeaveAnEmptyPageAndCrashNothing) {
  // In the last body three of the four entries are not objects and are skipped, which leaves one
  // row. Its numbers come as text and still count.
  const std::pair<const char*, std::size_t> bodies[] = {
      {R"({"err":"x"})", 0}, {R"({"data":{}})", 0}, {R"({"data":{"list":{"a":1}}})", 0},
      {R"({"data":{"list":"rows"}})", 0}, {R"({"data":5})", 0},
      {R"({"data":{"list":[1,"x",null,{"user_id":"7","need_time":"3","exp":"1"}]}})", 1}};
  for (const char* page : {ModuleName::STUDENT_TEACH, ModuleName::STUDENT_OUT, ModuleName::STUDENT_TALK}) {
    auto& v = open(page, std::string(), identity(3));
    // The page first gets the scenario's good list, so the first wrong body has to clear a page
    // that is filled and counting.
    ASSERT_TRUE(v.reAskArmed() || std::string(page) == ModuleName::STUDENT_TALK);
    for (const auto& [body, n] : bodies) {
      // The replies are pushed to the open page one after another, without a request, so each body
      // meets what the one before left.
      push("06078", platform::json::parse(body).value);
      EXPECT_EQ(view(page).rows.size(), n) << page << " " << body;
      // The page stays armed only while a row counts towards a new request, which the interaction
      // page's cooldowns never do.
      EXPECT_EQ(view(page).reAskArmed(), n == 1 && std::string(page) != ModuleName::STUDENT_TALK) << page << body;
    }
    // Lets one tick run over what the last body left, to show that such a row can also be counted.
    seconds(1);
    close(page);
  }
}
