// The no-reply table's rows of the sect and disciple screens, scenario "sect" (the table's test is
// in NoReplyOnThePackTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/PublicAlert.h"
#include "modules/guide/Guide29.h"
#include "modules/side/Side.h"
#include "modules/sideInfo/SideInfo.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/student/Student.h"
#include "modules/studentLoot/StudentLoot.h"
#include "modules/studentSave/StudentSave.h"
#include "modules/studentStatus/StudentStatus.h"
#include "support/home/StubModules.h"
#include "support/noreply/NoReplyTable.h"

using core::ModuleManager;
using core::ModuleName;
using testsupport::noreply::NoReply;
using testsupport::noreply::Row;
using testsupport::noreply::viewOf;

namespace {

// Builds four table rows, each made of a name, a scenario, a message id and three functions: one
// walks to the screen, one finds the button, one hands the row to send. The walks build on each
// other: openChoice reaches the camp choice, joinQuestion brings up its question, and
// openDisciples passes through both before it picks a tab. The views are looked up afresh at each
// use, because a screen exists only once the walk has opened it. sideView gives null until then,
// which lets reach poll it.
std::shared_ptr<modules::side::SideUI> sideView() {
  auto m = std::dynamic_pointer_cast<modules::side::Side>(ModuleManager::getModule(ModuleName::SIDE, false));
  return m ? m->_sideUI : nullptr;
}
auto campView() { return viewOf<modules::sideInfo::SideInfo>(ModuleName::SIDE_INFO); }
auto joinView() { return viewOf<modules::sideJoin::SideJoin>(ModuleName::SIDE_JOIN); }
auto studentView() { return viewOf<modules::student::Student>(ModuleName::STUDENT); }
auto statusView() { return viewOf<modules::studentStatus::StudentStatus>(ModuleName::STUDENT_STATUS); }
auto lootView() { return viewOf<modules::studentLoot::StudentLoot>(ModuleName::STUDENT_LOOT); }
auto saveView() { return viewOf<modules::studentSave::StudentSave>(ModuleName::STUDENT_SAVE); }

// Home's sect building: the camp choice with both shares.
void openChoice(NoReply& t) {
  t.home();
  t.tapAt(370, 265);
  // The view alone is not enough: power1 gets its text only when the shares are filled in, so the
  // wait asks for both.
  ASSERT_TRUE(t.reach([] { return joinView() && !joinView()->power1->text().empty(); }));
}

// Camp 2's join area: its question.
platform::DisplayObjectPtr joinQuestion(NoReply& t) {
  // The question is opened only while there is none, so a second call finds the same dialog
  // instead of tapping again. If the tap brings no dialog, the result is null.
  if (!joinView()->dialog) t.tapAt(91, 565);
  return joinView()->dialog ? platform::DisplayObjectPtr(joinView()->dialog->okBtn) : nullptr;
}

// Camp 2 joined (the camp page a stand-in), then the disciples tab on a wanderer's tab "id".
void openDisciples(NoReply& t, const std::string& id) {
  testsupport::StubModules::registerNames({ModuleName::SIDE_INFO});
  openChoice(t);
  // A failed ASSERT leaves only the function it stands in. Without this check the walk would go on
  // and joinQuestion would dereference a null joinView().
  if (t.HasFatalFailure()) return;
  t.tap(joinQuestion(t));
  ASSERT_TRUE(t.reach([] { return sideView() && sideView()->nav(); }));
  t.pumpFor(200);
  t.tap(sideView()->nav()->buttons()[1]);
  ASSERT_TRUE(t.reach([] { return statusView() && studentView() && studentView()->strip(); }));
  t.pumpFor(200);
  // The tab is found by its sname, not its place. An id that matches no button taps nothing, and
  // the failure then shows in the caller's wait for the rows.
  for (const auto& b : studentView()->strip()->buttons())
    if (b->sname == id) t.tap(b);
}

// The camp choice's join, after its question.
Row joinRow() {
  // openChoice and joinQuestion are passed as they are: joinQuestion both opens the question and
  // returns its okBtn, so the join itself is left for the test to tap.
  return {"SectJoin", "sect", "06061", openChoice, joinQuestion, [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The camp notice's "确定", for the chief of the camp just joined.
Row noticeRow() {
  return {"SectNotice", "sect", "06062",
          [](NoReply& t) {
            openChoice(t);
            if (t.HasFatalFailure()) return;
            t.tap(joinQuestion(t));
            ASSERT_TRUE(t.reach([] { return campView() && campView()->noticeBtn(); }));
            // A running tour is ended before the notice button is tapped, so that it takes no part
            // in the taps that follow.
            if (auto tour = modules::guide::Guide29::mySp) tour->dispose();
            t.pumpFor(300);
            // This first tap only changes the button's role: its sname must read "okBtn"
            // afterwards. The finder below then returns the same button for the tap that counts.
            t.tap(campView()->noticeBtn());
            ASSERT_EQ(campView()->noticeBtn()->sname, "okBtn");
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return campView()->noticeBtn(); },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The taking list's fight for the wanderer "游侠甲".
Row lootRow() {
  return {"StudentLoot", "sect", "04018",
          [](NoReply& t) {
            openDisciples(t, "2");
            ASSERT_TRUE(t.reach([] { return lootView() && lootView()->rows().size() == 3; }));
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr {
            // Searching by user_name keeps the row independent of the order of the list. Null
            // means that no row carries the name.
            for (const auto& r : lootView()->rows())
              if (r->_heroData["user_name"].toText() == "游侠甲") return r->_choseBtn;
            return nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The rescue list's first "解救".
Row rescueRow() {
  return {"StudentSave", "sect", "04019",
          [](NoReply& t) {
            openDisciples(t, "3");
            // Waiting for both rows is also what makes rows()[0] in the finder below valid.
            ASSERT_TRUE(t.reach([] { return saveView() && saveView()->rows().size() == 2; }));
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return saveView()->rows()[0]->_choseBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

}  // namespace

// The rows are built before any test runs, when no screen exists yet. That is why they hold
// functions and not views or buttons.
INSTANTIATE_TEST_SUITE_P(Sect, NoReply, ::testing::Values(joinRow(), noticeRow(), lootRow(), rescueRow()),
                         testsupport::noreply::rowName);
