// The camp choice: the shares by camp id, the touch rules and the dialog, the join and its
// refusals, the signal the sect tour waits for, and where the tours point.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/guide/Guide29.h"
#include "platform/runtime/Random.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"
#include "support/sect/SectFixture.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
using modules::bottommenu::BottomMenu;
using testsupport::BusRecorder;

namespace {

// Drives the camp choice through touches and server replies. The inherited log holds the loading
// bar's "bar.show" and "bar.hide" and the signal "83005" in the order they happened, which lets
// the tests check sequence as well as number.
class CampChoice : public testsupport::SectTest {
 protected:
  // Opens the choice with its camp list in.
  void openChoice() {
    // A role of camp "0" has not joined yet, which is what makes the side page show the choice.
    setCamp(Value("0"));
    ASSERT_TRUE(waitReply("06060", [&] { openSide(); }));
    ASSERT_TRUE(joinUI());
  }
  // A seed whose first draw highlights the camp.
  static void seedFor(int camp) {
    // Tries seeds from 1 upwards until the first draw falls on the wanted side: above 0.5 is camp
    // 1, anything else camp 2. The seed is then set a second time, since the trial has used up the
    // very draw the page is meant to get.
    for (std::uint64_t s = 1;; ++s) {
      platform::Random::instance().seed(s);
      const bool one = platform::Random::instance().next() > 0.5;
      if (one == (camp == 1)) {
        platform::Random::instance().seed(s);
        return;
      }
    }
  }
  // Each link is checked, so a dialog that is not there gives an empty text and a failed
  // comparison instead of a crash.
  std::string dialogText() {
    auto j = joinUI();
    return j && j->dialog && j->dialog->message ? j->dialog->message->text() : std::string();
  }
  int count(const char* what) { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

}  // namespace

TEST_F(CampChoice, EachShareLandsOnItsOwnCampWhateverTheOrder) {
  openChoice();
  EXPECT_EQ(joinUI()->power1->text(), "42%");
  EXPECT_EQ(joinUI()->power2->text(), "58%");
}

TEST_F(CampChoice, ACampMissingFromTheListKeepsAnEmptyLabel) {
  // The list names camp 2 and an unknown camp 9. Neither may fill the label of camp 1, so shares
  // are matched by id and not by position.
  queue("06060", R"({"data":{"list":[{"faction_id":2,"power_bfb":"100"},{"faction_id":9,"power_bfb":"7"}]}})");
  openChoice();
  EXPECT_EQ(joinUI()->power1->text(), "");
  EXPECT_EQ(joinUI()->power2->text(), "100%");
}

TEST_F(CampChoice, ListsOfTheWrongShapeLeaveBothLabelsEmpty) {
  // Three ways to be wrong: an object in place of the list, a number in place of the data, and a
  // list whose entries are not objects.
  for (const char* body : {R"({"data":{"list":{"faction_id":1}}})", R"({"data":7})", R"({"data":{"list":[3,"x",null]}})"}) {
    queue("06060", body);
    openChoice();
    EXPECT_EQ(joinUI()->power1->text(), "") << body;
    EXPECT_EQ(joinUI()->power2->text(), "") << body;
    // Going home closes the choice, so the next round opens a new one and asks for its own list.
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
}

TEST_F(CampChoice, TheControlThatOpensTheDialogDecidesTheCampSent) {
  openChoice();
  auto j = joinUI();
  // The highlight is put on camp 2 before camp 1's area is touched. The request must then carry 1,
  // which shows that the camp sent comes from the area and not from _choseId.
  seedFor(2);
  j->randChose();
  EXPECT_EQ(j->_choseId, 2);
  tap(544, 268);  // camp 1's join area
  EXPECT_EQ(dialogText(), "是否加入正派阵营？");
  EXPECT_EQ(j->_choseId, 2) << "a join area does not move the highlight";
  EXPECT_TRUE(BottomMenu::current()->locked());
  EXPECT_TRUE(j->cover->locked());
  EXPECT_TRUE(layers.hasAlertName(modules::common::PublicAlert::NAME));
  tapOn(j->dialog->okBtn);
  ASSERT_TRUE(waitRequests("06061", 1));
  EXPECT_EQ((*server)->log().requests("06061").front().request["faction"].toInt(), 1);
  EXPECT_GE(count("bar.show"), 1) << "the loading bar shows for the join";
  EXPECT_FALSE(j->dialog);
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(CampChoice, CancelSendsNothingAndUnlocks) {
  openChoice();
  auto j = joinUI();
  tap(91, 565);  // camp 2's join area
  EXPECT_EQ(dialogText(), "是否加入邪派阵营？");
  tapOn(j->dialog->closeBtn);
  EXPECT_FALSE(j->dialog);
  EXPECT_FALSE(BottomMenu::current()->locked());
  EXPECT_FALSE(j->cover->locked());
  EXPECT_EQ(j->cover->numChildren(), 0);
  // Gives a request sent by mistake the time to reach the server before the count is read.
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06061"), 0);
}

TEST_F(CampChoice, ATouchOnACampPictureMovesTheHighlightAndOpensTheDialog) {
  openChoice();
  auto j = joinUI();
  seedFor(2);
  j->randChose();
  // Unlike a join area, a picture does both things: it moves the highlight from 2 to 1 and opens
  // the dialog for the same camp.
  tapOn(j->camp1Pic);
  EXPECT_EQ(j->_choseId, 1);
  EXPECT_EQ(dialogText(), "是否加入正派阵营？");
  const auto light = testsupport::stageBounds(*j->choseLight);
  const auto pic = testsupport::stageBounds(*j->camp1Pic);
  // Only the horizontal centres are compared, as the light and the picture may differ in width.
  EXPECT_NEAR(light.x + light.width / 2, pic.x + pic.width / 2, 1);
  EXPECT_LT(j->getChildIndex(j->choseLight.get()), j->getChildIndex(j->camp1Pic.get())) << "laid under the picture";
}

TEST_F(CampChoice, ASuccessfulJoinEntersTheCampInTheOrderTheTourNeeds) {
  openChoice();
  queue("06061", R"({"data":{"faction":1}})");
  // Records from before the join, because the camp is written into the role data without a change
  // event and a late recorder could not prove that.
  BusRecorder changes({"role_data_change"});
  tap(544, 268);
  tapOn(joinUI()->dialog->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return count("83005") > 0; }));
  // One more frame after the first signal, so that a second one would show in the count.
  frame();
  EXPECT_EQ(count("83005"), 1);
  const auto signal = std::find(log.begin(), log.end(), std::string("83005"));
  // Guards the step back to signal - 1, which is not allowed from the first entry.
  ASSERT_NE(signal, log.begin());
  EXPECT_EQ(*(signal - 1), "bar.hide") << "the bar hides before the page goes";
  EXPECT_EQ(data::DataManager::getData("role_data")["faction"].toInt(), 1);
  EXPECT_EQ(changes.count("role_data_change"), 0);
  auto ui = sideUI();
  ASSERT_TRUE(ui->nav());
  EXPECT_EQ(ui->nav()->chickBtn->sname, "sideBtn");
  EXPECT_EQ(ui->_enterModName, ModuleName::SIDE_INFO);
  EXPECT_EQ(opened().back(), ModuleName::SIDE_INFO);
  EXPECT_EQ(modules::guide::Guide29::constructed, 1);
  EXPECT_FALSE(joinUI());
  // Leaving sends the signal only while the choice is still open. After a join it has been sent
  // already, and a second one would show here as a count of 2.
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  EXPECT_EQ(count("83005"), 1) << "leaving in a camp sends nothing";
}

TEST_F(CampChoice, ARefusalOrAReplyWithoutACampKeepsTheChoice) {
  // The empty text stands for a refusal by the server. The others are accepted replies that name
  // no usable camp: an unknown id 3, no id, and data that is no object.
  for (const char* body : {"", R"({"data":{"faction":3}})", R"({"data":{}})", R"({"data":"x"})"}) {
    openChoice();
    if (*body) queue("06061", body);
    else (*server)->queueRefusal("06061", "refused");
    auto j = joinUI();
    tap(544, 268);
    tapOn(j->dialog->okBtn);
    ASSERT_TRUE(waitRequests("06061", 1)) << body;
    // The hidden bar is the last thing logged for a reply, so it marks the moment when the outcome
    // can be checked.
    ASSERT_TRUE(pumpUntil([&] { return !log.empty() && log.back() == "bar.hide"; })) << body;
    frame();
    // Compares the pointers: the same choice must still stand, not a new one built in its place.
    EXPECT_EQ(joinUI(), j) << body;
    EXPECT_FALSE(sideUI()->nav()) << body;
    EXPECT_EQ(data::DataManager::getData("role_data")["faction"].toText(), "0") << body;
    EXPECT_EQ(count("83005"), 0) << body;
    EXPECT_EQ(modules::guide::Guide29::constructed, 0);
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
    // Leaving with the choice open has just logged a signal. Without clearing both logs, the next
    // round would find that signal and also take the old 06061 request for its own.
    log.clear();
    (*server)->log().clear();
  }
}

TEST_F(CampChoice, LeavingWithTheChoiceOpenSendsTheSignal) {
  openChoice();
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  // No camp was joined, yet the signal still goes out once, so a tour waiting for it is not left
  // hanging.
  EXPECT_EQ(count("83005"), 1);
  EXPECT_FALSE(joinUI());
}

TEST_F(CampChoice, JoinAreasAndLabelsLieWhereTheToursPoint) {
  openChoice();
  auto j = joinUI();
  const auto a1 = testsupport::stageBounds(*j->join1Area);
  const auto a2 = testsupport::stageBounds(*j->join2Area);
  // The points tapped in these tests are the centres of the areas: 519 + 25 and 168 + 100 give
  // (544, 268), and 66 + 25 and 465 + 100 give (91, 565). Moving an area means moving those points
  // as well.
  EXPECT_EQ(a1, platform::Rectangle(519, 168, 50, 200));
  EXPECT_EQ(a2, platform::Rectangle(66, 465, 50, 200));
  const auto l1 = testsupport::stageBounds(*j->power1);
  const auto l2 = testsupport::stageBounds(*j->power2);
  // Labels are checked by their centres, within a point, since their width depends on the text.
  EXPECT_NEAR(l1.x + l1.width / 2, 573, 1);
  EXPECT_NEAR(l1.y + l1.height / 2, 350, 1);
  EXPECT_NEAR(l2.x + l2.width / 2, 118, 1);
  EXPECT_NEAR(l2.y + l2.height / 2, 660, 1);
  const auto p1 = testsupport::stageBounds(*j->camp1Pic);
  const auto p2 = testsupport::stageBounds(*j->camp2Pic);
  EXPECT_LT(p2.y, p1.y) << "camp 2 above";
  EXPECT_LT(p2.x, p1.x) << "camp 2 to the left";
  tap(91, 565);
  EXPECT_EQ(dialogText(), "是否加入邪派阵营？");
}
