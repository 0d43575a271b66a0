// The disciple host: the tab strip of each identity, the record it hands its pages, the return
// to the wanderer identity, battles that hold the strip, and the refresh a finished bond asks.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/StudentServices.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"
#include "support/sect/SectFixture.h"

using core::ModuleManager;
using core::ModuleName;
using modules::bottommenu::BottomMenu;
using platform::Value;
using testsupport::BusRecorder;

namespace {

// Runs the host against the loopback server. The helpers fetch studentUI() on every call, so they
// still read the current screen after the host has been destroyed or its strip rebuilt.
class StudentHost : public testsupport::SectTest {
 protected:
  // Joins the snames in button order, such as "1,2,3,4", so one comparison covers which tabs exist
  // and their order. No host or no strip gives an empty text.
  std::string strip() {
    std::string out;
    auto ui = studentUI();
    if (!ui || !ui->strip()) return out;
    for (const auto& b : ui->strip()->buttons()) out += (out.empty() ? "" : ",") + b->sname;
    return out;
  }
  std::string selected() {
    auto ui = studentUI();
    return ui && ui->strip() && ui->strip()->chickBtn ? ui->strip()->chickBtn->sname : std::string();
  }
  // Needs an open host with a strip, since neither is checked. An id that is not on the strip
  // gives null.
  modules::common::ButtomItemPtr tab(const std::string& id) {
    for (const auto& b : studentUI()->strip()->buttons())
      if (b->sname == id) return b;
    return nullptr;
  }
  // Answers the next identity request with the body and waits until the host has it.
  void identity(const std::string& body) {
    // The reply is queued and the recorder set up before anything asks, so neither can come too
    // late for the request.
    queue("06070", body);
    BusRecorder rec({events::ModuleMsgEvent::STUDENT_ROLE});
    // An open host asks again on the refresh event. Without one, entering the module sends the
    // first request. Both ways end in STUDENT_ROLE.
    if (studentUI()) {
      askAgain();
    } else {
      fillArt();
      ModuleManager::enterModule(ModuleName::STUDENT);
      frame();
    }
    // A failed ASSERT leaves this helper but not the test that called it, so later checks in that
    // test may fail as a consequence.
    ASSERT_TRUE(pumpUntil([&] { return rec.count(events::ModuleMsgEvent::STUDENT_ROLE) > 0; }));
    frame();
  }
  void askAgain() { core::MessageManager::dispatch(events::ModuleMsgEvent::STUDENT_NEED_REFRESH); }
  // Being registered is not enough: the page must also be on show.
  bool statusOpen() {
    auto m = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false);
    return m && m->isShow();
  }
};

}  // namespace

TEST_F(StudentHost, EachIdentityHasItsStripWithTheStatusPageOpen) {
  // The same host goes through all rows, so each strip has to replace the one before. The last row
  // follows a disciple's strip: an unknown identity must clear the tabs, the selection, the marker
  // and the status page. The text "2" must act like the number 2.
  struct Case {
    const char* body;
    const char* strip;
    bool page;
  } cases[] = {
      {R"({"data":{"user_status":1,"list":[]}})", "1,2,3,4", true},
      {R"({"data":{"user_status":2,"list":[{"role":"3","need_time":50}]}})", "1,7,10,6,5", true},
      {R"({"data":{"user_status":3,"list":[]}})", "1,2,3,7,9,8", true},
      {R"({"data":{"user_status":"2","list":[]}})", "1,7,10,6,5", true},
      {R"({"data":{"user_status":7,"list":[]}})", "", false},
  };
  for (const auto& c : cases) {
    identity(c.body);
    EXPECT_EQ(strip(), c.strip) << c.body;
    EXPECT_EQ(selected(), c.page ? "1" : "") << c.body;
    EXPECT_EQ(statusOpen(), c.page) << c.body;
    EXPECT_EQ(studentUI()->marker()->visible(), c.page) << c.body;
  }
}

TEST_F(StudentHost, RepliesOfTheWrongShapeChangeNothing) {
  identity(R"({"data":{"user_status":1,"list":[]}})");
  auto page = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false);
  // Data as a text, as an array and missing altogether. None of them is an object that could carry
  // an identity.
  for (const char* body : {R"({"data":"x"})", R"({"data":[1]})", R"({})"}) {
    queue("06070", body);
    BusRecorder rec({events::ModuleMsgEvent::STUDENT_ROLE});
    askAgain();
    // The event is sent even for these bodies, so waiting for it proves that the reply was handled
    // before the screen is checked.
    ASSERT_TRUE(pumpUntil([&] { return rec.count(events::ModuleMsgEvent::STUDENT_ROLE) > 0; }));
    frame();
    EXPECT_EQ(strip(), "1,2,3,4") << body;
    // The same module object as before means that the page was left open, not closed and opened
    // again.
    EXPECT_EQ(ModuleManager::getModule(ModuleName::STUDENT_STATUS, false), page) << body;
  }
  // A list that is not a list, with entries that are not objects: still the disciple's strip.
  identity(R"({"data":{"user_status":2,"list":{"a":1}}})");
  EXPECT_EQ(strip(), "1,7,10,6,5");
}

TEST_F(StudentHost, TheStudyTabsHandOverTheHostsOwnRecord) {
  struct Case {
    const char* body;
    const char* tab;
  } cases[] = {{R"({"data":{"user_status":1,"list":[]}})", "4"}, {R"({"data":{"user_status":2,"list":[]}})", "10"}};
  for (const auto& c : cases) {
    // Clears what the round before opened, so the list below holds this round's page alone. The
    // status page does not show up in that list.
    testsupport::StubModules::reset();
    identity(c.body);
    tapOn(tab(c.tab));
    frame(400);
    ASSERT_EQ(opened(), std::vector<std::string>{ModuleName::STUDENT_LEARN}) << c.tab;
    // Each entry of the list pairs the module's name with the argument it was entered with.
    const Value arg = testsupport::StubModules::opened.back().second;
    EXPECT_TRUE(arg.strictEquals(studentUI()->record())) << "the same record, not a copy";
    // A write through the page's argument has to appear in the host's record. An equal copy would
    // pass a comparison by content but fail here.
    arg.set("seen", 1);
    EXPECT_EQ(studentUI()->record()["seen"].toInt(), 1);
    EXPECT_FALSE(statusOpen()) << "the status page made way";
    EXPECT_EQ(selected(), c.tab);
  }
}

TEST_F(StudentHost, TabsWithoutTheRecordOpenTheirPageWithNone) {
  identity(R"({"data":{"user_status":3,"list":[]}})");
  tapOn(tab("9"));
  frame(400);
  ASSERT_EQ(opened(), std::vector<std::string>{ModuleName::STUDENT_TEACH});
  // Entering with no argument is what tells this tab apart from the study tabs, which pass the
  // record.
  EXPECT_TRUE(testsupport::StubModules::opened.back().second.isNullish());
  tapOn(tab("9"));
  frame(400);
  EXPECT_EQ(opened().size(), 1u) << "the selected tab opens nothing";
}

TEST_F(StudentHost, ConfirmingTheReturnSendsOnlyItsRequest) {
  identity(R"({"data":{"user_status":2,"list":[]}})");
  // Opening the host has already asked once, so later counts are compared with this number and not
  // with zero.
  const int asked = requestsOf("06070");
  tapOn(tab("5"));
  auto ui = studentUI();
  ASSERT_TRUE(ui->dialog());
  EXPECT_EQ(ui->dialog()->message->text(), "是否花费50元宝恢复游侠身份？");
  // The dialog locks the bottom menu, and every way of closing it has to release that lock:
  // confirming, cancelling or destroying the host.
  EXPECT_TRUE(BottomMenu::current()->locked());
  EXPECT_TRUE(statusOpen()) << "the open page stays";
  tapOn(ui->dialog()->okBtn);
  ASSERT_TRUE(waitRequests("06085", 1));
  // Keeps the network running for a while after the first request, so a repeated one or an
  // unwanted identity request would arrive and be counted.
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06085"), 1);
  EXPECT_EQ(requestsOf("06070"), asked);
  EXPECT_FALSE(ui->dialog());
  EXPECT_FALSE(BottomMenu::current()->locked());
  // Nothing rebuilds the strip after confirming, so tab 5 stays selected although the page shown
  // is still that of tab 1.
  EXPECT_EQ(selected(), "5");
  EXPECT_TRUE(statusOpen());
}

TEST_F(StudentHost, CancellingTheReturnAsksTheIdentityAndLandsOnTabOne) {
  identity(R"({"data":{"user_status":2,"list":[]}})");
  const int asked = requestsOf("06070");
  tapOn(tab("5"));
  auto ui = studentUI();
  ASSERT_TRUE(ui->dialog());
  // Queued before the tap, because cancelling asks for the identity straight away.
  queue("06070", R"({"data":{"user_status":2,"list":[]}})");
  BusRecorder rec({events::ModuleMsgEvent::STUDENT_ROLE});
  tapOn(ui->dialog()->closeBtn);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(events::ModuleMsgEvent::STUDENT_ROLE) > 0; }));
  frame();
  EXPECT_EQ(requestsOf("06070"), asked + 1);
  EXPECT_EQ(requestsOf("06085"), 0);
  EXPECT_FALSE(BottomMenu::current()->locked());
  // The reply builds the strip anew, and a new strip starts on tab 1 with its status page. That is
  // how the selection gets away from tab 5.
  EXPECT_EQ(selected(), "1");
  EXPECT_TRUE(statusOpen());
}

TEST_F(StudentHost, DestroyingTheHostWithTheDialogOpenRemovesItAndUnlocks) {
  identity(R"({"data":{"user_status":2,"list":[]}})");
  tapOn(tab("5"));
  // The dialog sits in the alert layer, where destroying the host has to take it down as well.
  ASSERT_TRUE(layers.hasAlertName(modules::common::PublicAlert::NAME));
  ModuleManager::getModule(ModuleName::STUDENT, false)->destroy();
  frame();
  EXPECT_FALSE(layers.hasAlertName(modules::common::PublicAlert::NAME));
  EXPECT_FALSE(BottomMenu::current()->locked());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::STUDENT_STATUS, false)) << "its page went with it";
}

TEST_F(StudentHost, AnIdentityDuringABattleIsKeptButChangesNothingOnScreen) {
  identity(R"({"data":{"user_status":1,"list":[]}})");
  auto page = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false);
  // From here on the battle module reports itself as showing, which makes the host hold back the
  // strip and page for any identity that arrives.
  testsupport::ShowableFight::showing = true;
  identity(R"({"data":{"user_status":3,"list":[]}})");
  EXPECT_EQ(strip(), "1,2,3,4");
  EXPECT_EQ(ModuleManager::getModule(ModuleName::STUDENT_STATUS, false), page);
  // Strip and record differ on purpose while the battle lasts: the tabs are those of identity 1,
  // the record already says 3.
  EXPECT_EQ(studentUI()->record()["user_status"].toInt(), 3) << "the record is kept";
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::FIGHT, false)) << "the battle module was obtained";
}

TEST_F(StudentHost, AFinishedBondAsksOnceAndOpensAFreshStatusPage) {
  // This is the status page's own reply. It is queued before the identity, because the host opens
  // the page as soon as the identity arrives and the page then asks at once.
  queue("06076", R"({"data":{"user_status":2,"list":[{"role":"3","quality":"2","user_name":"师","need_time":2}]}})");
  identity(R"({"data":{"user_status":2,"list":[{"role":"3","need_time":2}]}})");
  // The page's reply comes after the identity's, so the countdown may not be running yet when
  // identity() returns.
  ASSERT_TRUE(pumpUntil([&] { return statusUI() && statusUI()->timerRunning(); }));
  auto page = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false);
  const int asked = requestsOf("06070");
  BusRecorder rec({events::ModuleMsgEvent::STUDENT_ROLE});
  // Three seconds outlast the bond's two. Its end sends STUDENT_NEED_REFRESH, the host asks for
  // the identity again, and the reply replaces the page.
  seconds(3);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(events::ModuleMsgEvent::STUDENT_ROLE) > 0; }));
  frame();
  // Leaves time for a second request to show up, so that asked + 1 is a real upper bound.
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06070"), asked + 1);
  auto fresh = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, page);
  EXPECT_TRUE(fresh->isShow());
}

TEST_F(StudentHost, TheHostLendsItsManagerWhileItIsLoaded) {
  // The pointer is borrowed, so it must be null while no host is loaded; otherwise pages could
  // reach for a manager whose host is gone.
  EXPECT_EQ(modules::common::services::studentAssets, nullptr);
  identity(R"({"data":{"user_status":1,"list":[]}})");
  EXPECT_EQ(modules::common::services::studentAssets, &modules::student::Student::assetManager());
  ModuleManager::getModule(ModuleName::STUDENT, false)->destroy();
  // Checked without a frame in between: the pointer has to be cleared inside destroy() itself.
  EXPECT_EQ(modules::common::services::studentAssets, nullptr);
}

TEST_F(StudentHost, AWanderersTabTwoLiesUnderTheToursTip) {
  identity(R"({"data":{"user_status":1,"list":[]}})");
  const auto b = testsupport::stageBounds(*tab("2"));
  // The tab's centre has to be at x 240 and its top between 740 and 750. With at most 70 in height
  // it ends no lower than 820.
  EXPECT_NEAR(b.x + b.width / 2, 240, 1);
  EXPECT_GE(b.y, 740);
  EXPECT_LE(b.y, 750);
  EXPECT_LE(b.height, 70);
  const auto light = testsupport::stageBounds(*studentUI()->marker());
  const auto one = testsupport::stageBounds(*tab("1"));
  EXPECT_NEAR(light.x + light.width / 2, one.x + one.width / 2, 1) << "the marker under the selected tab";
  // The marker starts at the tab's lower edge or below it, with one pixel allowed for rounding.
  EXPECT_GE(light.y, one.y + one.height - 1);
}
