// The disciple status page on the virtual clock: counts, bonds and their countdowns, the
// refresh a finished bond asks, the extraction and the record view, and its closing signal.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/RecordList.h"
#include "modules/common/StudentServices.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"
#include "support/sect/SectFixture.h"
#include "support/text/InkPlace.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;
using testsupport::BusRecorder;

namespace {

// Opens the status page by itself, without the disciple host around it, so replies and time reach
// the page directly and refresh requests can be counted with no host involved.
class StatusPage : public testsupport::SectTest {
 protected:
  void SetUp() override {
    SectTest::SetUp();
    // The page draws with the manager that the disciple host normally lends. No host is loaded
    // here, so the fixture lends it instead.
    modules::common::services::studentAssets = &modules::student::Student::assetManager();
  }
  void TearDown() override {
    // The base goes first, so the pointer still holds while it tears down. It is cleared
    // afterwards so that no later test finds it set.
    SectTest::TearDown();
    modules::common::services::studentAssets = nullptr;
  }
  // Opens the page on the given status reply (the scenario's when empty).
  void open(const std::string& body = std::string()) {
    // Has to be queued before the module is entered, since entering sends the request.
    if (!body.empty()) queue("06076", body);
    ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_STATUS, [] { ModuleManager::enterModule(ModuleName::STUDENT_STATUS); }));
    frame();
    ASSERT_TRUE(statusUI());
  }
  // The list is pasted in as raw JSON: bond(3, "[]") gives {"data":{"user_status":3,"list":[]}}.
  static std::string bond(int status, const std::string& list) {
    return R"({"data":{"user_status":)" + std::to_string(status) + R"(,"list":)" + list + "}}";
  }
  // Lists the countdowns in the page's order. One that has run out stays in the list with an empty
  // text.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& c : statusUI()->countdowns()) out.push_back(c.text->text());
    return out;
  }
};

}  // namespace

TEST_F(StatusPage, CountsSentAsTextShowRemainingOverAllowed) {
  open();
  auto ui = statusUI();
  EXPECT_EQ(ui->grabText->text(), "3/5");
  EXPECT_EQ(ui->rescueText->text(), "2/3");
  EXPECT_EQ(ui->talkText->text(), "4/4");
  EXPECT_EQ(ui->expText->text(), "120/1000");
  EXPECT_EQ(ui->storeText->text(), "350");
  EXPECT_FALSE(ui->timerRunning()) << "a wanderer has no countdown";
  // A wanderer still gets one slot, named heroNull, although there is no bond to put in it.
  ASSERT_EQ(ui->slots().size(), 1u);
  EXPECT_EQ(ui->slots()[0]->name(), "heroNull");
}

TEST_F(StatusPage, TheEmblemComesFromTheSectHostsPictures) {
  open(bond(3, "[]"));
  // Compares the texture object itself, so an equal picture from the disciple host's manager would
  // not pass.
  EXPECT_EQ(statusUI()->emblem->texture(), modules::side::Side::assetManager().getTexture("s3"));
  EXPECT_FALSE(statusUI()->timerRunning()) << "a master without disciples has no countdown";
}

TEST_F(StatusPage, ABondCountsDownInHoursMinutesAndSeconds) {
  open(bond(2, R"([{"role":"3","quality":"2","user_name":"师父","need_time":3725}])"));
  ASSERT_EQ(texts(), std::vector<std::string>{"01:02:05"});
  seconds(1);
  EXPECT_EQ(texts(), std::vector<std::string>{"01:02:04"});
  const auto& head = statusUI()->heads().at(0);
  // The bond's role and quality must reach the head under the names hero_id and rank.
  EXPECT_EQ(head->myData["hero_id"].toText(), "3");
  EXPECT_EQ(head->myData["rank"].toText(), "2");
  EXPECT_EQ(head->_type, 4);
}

TEST_F(StatusPage, HoursAreNotCapped) {
  open(bond(2, R"([{"role":"3","need_time":360000}])"));
  EXPECT_EQ(texts(), std::vector<std::string>{"100:00:00"});
}

TEST_F(StatusPage, ALateTickEndsTheBondOnceAndStopsTheTimer) {
  open(bond(2, R"([{"role":"3","need_time":1}])"));
  // Set up after the page is open, so it counts what the ticks send and nothing from the opening.
  BusRecorder rec({ModuleMsgEvent::STUDENT_NEED_REFRESH});
  // One frame of 2000 ms passes the single second left by another second. The text must go empty
  // rather than negative, and the bond must end although zero was never hit exactly.
  frame(2000);
  EXPECT_EQ(texts(), std::vector<std::string>{""});
  EXPECT_EQ(rec.count(ModuleMsgEvent::STUDENT_NEED_REFRESH), 1);
  EXPECT_FALSE(statusUI()->timerRunning());
  seconds(3);
  EXPECT_EQ(rec.count(ModuleMsgEvent::STUDENT_NEED_REFRESH), 1);
}

TEST_F(StatusPage, TwoBondsEndingInOneTickAskTwice) {
  open(bond(3, R"([{"role":"3","need_time":1},{"role":"4","need_time":1}])"));
  BusRecorder rec({ModuleMsgEvent::STUDENT_NEED_REFRESH});
  seconds(1);
  // The request goes out per bond, not per tick, so two ending together send two.
  EXPECT_EQ(rec.count(ModuleMsgEvent::STUDENT_NEED_REFRESH), 2);
}

TEST_F(StatusPage, AMastersTimedDisciplesFillTheSlotsFromTheLeft) {
  // The first disciple has no time left and gets no head, but still counts for the number of
  // slots: two slots, one head.
  open(bond(3, R"([{"role":"3","need_time":0},{"role":"4","user_name":"乙","need_time":50}])"));
  auto ui = statusUI();
  ASSERT_EQ(ui->slots().size(), 2u);
  const auto s0 = testsupport::stageBounds(*ui->slots()[0]);
  const auto s1 = testsupport::stageBounds(*ui->slots()[1]);
  EXPECT_NEAR(s1.x - s0.x, 268, 0.5);
  ASSERT_EQ(ui->heads().size(), 1u);
  EXPECT_EQ(ui->heads()[0]->myData["hero_id"].toText(), "4");
  // Heads are placed by their order among the timed disciples, not by their place in the list.
  // Disciple 4 is second in the list and stands in slot 0.
  EXPECT_NEAR(ui->heads()[0]->x(), s0.x, 0.5) << "the timed disciple takes the first slot";
  EXPECT_TRUE(ui->timerRunning());
}

// A count that is no integer of 64 bits reads as a missing one: the bond is not shown.
TEST_F(StatusPage, ABondWithACountOutOfRangeIsNotShown) {
  // The first four counts are a text, a negative number, 1e30 and 2^63, which is one more than a
  // signed 64-bit integer holds. -1 does fit, but like zero it leaves no time to count down.
  open(bond(3, R"([{"role":"1","need_time":"x"},{"role":"2","need_time":-1},{"role":"3","need_time":1e30},)"
               R"({"role":"4","need_time":9223372036854775808},{"role":"5","user_name":"乙","need_time":50}])"));
  auto ui = statusUI();
  // Every entry still gets its slot, whether or not its bond is shown.
  ASSERT_EQ(ui->slots().size(), 5u);
  ASSERT_EQ(ui->heads().size(), 1u);
  EXPECT_EQ(ui->heads()[0]->myData["hero_id"].toText(), "5");
  EXPECT_EQ(texts(), (std::vector<std::string>{"00:00:50"}));
}

TEST_F(StatusPage, ADisciplesTimerRunsEvenWithNoBondShown) {
  open(bond(2, R"([{"role":"3","need_time":0}])"));
  EXPECT_TRUE(statusUI()->heads().empty());
  // A disciple's timer does not depend on a shown bond, unlike that of a master with an empty
  // list, which stays off.
  EXPECT_TRUE(statusUI()->timerRunning());
}

TEST_F(StatusPage, ASleepOfTheDeviceIsCounted) {
  open(bond(2, R"([{"role":"3","need_time":900}])"));
  // One frame of 600000 ms stands for the sleep. The countdown subtracts the 600 seconds that
  // passed, not one per tick: 900 - 600 = 300, or five minutes.
  frame(600000);
  EXPECT_EQ(texts(), std::vector<std::string>{"00:05:00"});
}

TEST_F(StatusPage, ExtractionRedrawsTheExperienceTexts) {
  open();
  auto ui = statusUI();
  // The page opened with 120/1000 and 350. The new texts are read after the reply has come in, and
  // the limit of 1000 stays while both amounts drop to 0.
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_GET_EXP_FROM_BASE, [&] { tapOn(ui->extractBtn); }));
  EXPECT_EQ(requestsOf("06077"), 1);
  EXPECT_EQ(ui->expText->text(), "0/1000");
  EXPECT_EQ(ui->storeText->text(), "0");
}

TEST_F(StatusPage, TheRecordViewListsTheLinesAndClosesAgain) {
  open();
  auto ui = statusUI();
  auto& am = modules::student::Student::assetManager();
  tapOn(ui->recordBtn);
  ASSERT_TRUE(ui->recordOpen());
  // The button shows where a tap leads: the statusBtn picture while the record is open, recordBtn
  // again once it is closed.
  EXPECT_EQ(ui->recordBtn->_bg->texture(), am.getTexture("statusBtn"));
  std::vector<std::shared_ptr<modules::common::RecordList>> lines;
  // A std::function, because the lambda has to call itself. It goes depth first in child order, so
  // the lines come out in the order they were added. A RecordList is collected and not searched
  // further.
  std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
    for (int i = 0; i < c.numChildren(); ++i) {
      auto child = c.getChildAt(i);
      if (auto l = std::dynamic_pointer_cast<modules::common::RecordList>(child)) lines.push_back(l);
      else if (auto cc = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) walk(*cc);
    }
  };
  walk(*ui);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->y() - lines[0]->y(), 40);
  EXPECT_EQ(lines[0]->pieces().size(), 3u);
  frame(400);
  tapOn(ui->recordBtn);
  EXPECT_FALSE(ui->recordOpen());
  EXPECT_EQ(ui->recordBtn->_bg->texture(), am.getTexture("recordBtn"));
}

TEST_F(StatusPage, LinesOfAnotherShapeAreSkipped) {
  // The first line mixes a usable piece with a number and an array of one element, the second line
  // is a bare text, and the last is sound. Opening the view must get past all of them.
  open(R"({"data":{"user_status":1,"msgList":[[["a",0],7,["b"]],"x",[["c",1]]]}})");
  tapOn(statusUI()->recordBtn);
  EXPECT_TRUE(statusUI()->recordOpen());
}

TEST_F(StatusPage, AStatusOfTheWrongShapeLeavesThePageEmpty) {
  for (const char* body : {R"({"data":"x"})", R"({"data":[1,2]})"}) {
    // open() waits for STUDENT_STATUS, so the page sends it for these bodies too and the checks
    // run after the reply was handled.
    open(body);
    EXPECT_FALSE(statusUI()->timerRunning()) << body;
    // The texts are not created without usable data, so code that touches them has to allow for
    // null.
    EXPECT_FALSE(statusUI()->grabText) << body;
    tapOn(statusUI()->recordBtn);
    EXPECT_TRUE(statusUI()->recordOpen()) << "opens empty";
    // Removes the page so that the next round enters a new one and sends its own request.
    ModuleManager::getModule(ModuleName::STUDENT_STATUS, false)->destroy();
  }
}

TEST_F(StatusPage, DestroyingThePageAlwaysSendsItsSignal) {
  // The signal must not depend on the reply: the first round destroys the page while its request
  // is still unanswered, the second after a bond has been drawn. A new recorder each round keeps
  // the count at one per page.
  for (bool replied : {false, true}) {
    BusRecorder rec({ModuleMsgEvent::MODULE_SIDE_XIA_DESTROY});
    if (replied) {
      open(bond(2, R"([{"role":"3","need_time":10}])"));
    } else {
      (*server)->queueSilence("06076");
      ModuleManager::enterModule(ModuleName::STUDENT_STATUS);
      frame();
    }
    ModuleManager::getModule(ModuleName::STUDENT_STATUS, false)->destroy();
    EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_SIDE_XIA_DESTROY), 1) << replied;
  }
}

// A bond's name and countdown stand centred on its head frame, for each slot of a master.
TEST_F(StatusPage, BoundNamesAndCountdownsAreCentredOnTheirHeads) {
  // The names differ in length and the countdowns in digits, so a fixed offset that happens to
  // centre one of them would miss the other.
  open(bond(3, R"([{"role":"3","quality":"2","user_name":"大徒弟","need_time":3725},)"
               R"({"role":"4","quality":"1","user_name":"乙","need_time":59}])"));
  const auto ui = statusUI();
  ASSERT_EQ(ui->heads().size(), 2u);
  ASSERT_EQ(ui->countdowns().size(), 2u);
  std::vector<platform::TextField*> names;
  // The page offers no access to the name fields, so they are looked up by their display name. The
  // order found has to match that of the slots for the loop below.
  for (auto* o : testsupport::findAllNamed(*ui, "boundName")) names.push_back(dynamic_cast<platform::TextField*>(o));
  ASSERT_EQ(names.size(), 2u);
  ASSERT_EQ(ui->slots().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // The head frame in stage coordinates, against which the drawn ink is measured rather than the
    // box of the text field.
    const auto head = ui->slots()[i]->getBounds(nullptr);
    testsupport::expectInkOn(*names[i], head, testsupport::InkAlign::Centre, "name " + names[i]->text());
    testsupport::expectInkOn(*ui->countdowns()[i].text, head, testsupport::InkAlign::Centre,
                             "countdown " + ui->countdowns()[i].text->text());
  }
  // The tick rewrites 00:00:59 as 00:00:58, and the new text has to come out centred as well, not
  // just the one set when the page was built.
  seconds(1);
  testsupport::expectInkOn(*ui->countdowns()[1].text, ui->slots()[1]->getBounds(nullptr),
                           testsupport::InkAlign::Centre, "countdown after a tick");
}
