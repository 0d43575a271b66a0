/*
 * Drives the arena's report page with taps and scripted server replies, and checks its two lists
 * and its replay button. A reply is queued under its message id before the tap that asks for it,
 * while a pushed one arrives without a request. Results are read from list lengths, from parents
 * to tell what is on show, and from the server's log to count requests.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "modules/biwuchang/view/ZhankuangPage.h"
#include "modules/biwuchang/view/ZhankuangSubItem.h"

namespace {

using platform::Value;

class ArenaReportTest : public testsupport::ArenaTest {
 protected:
  // Read afresh from the UI on each call, since the pointer can be null until the page has been
  // opened; openPage waits for that.
  std::shared_ptr<modules::biwuchang::ZhankuangPage> page() { return ui()->zhankuang; }
  void openPage() {
    tapOn(ui()->zhankuangBtn);
    ASSERT_TRUE(waitFor([&] { return page() && page()->sub->list1->length() == 3; }));
    frames(2);
  }
  // A running total for the message id, so later checks expect 2 and 3 rather than 1 again.
  int sent(const std::string& id) { return static_cast<int>((*server)->log().requests(id).size()); }
  std::shared_ptr<modules::biwuchang::ZhankuangSubItem> row(int i) {
    return std::dynamic_pointer_cast<modules::biwuchang::ZhankuangSubItem>(page()->sub->list1->rendererAt(i));
  }
};

TEST_F(ArenaReportTest, TheListsFollowTheReplyAndTheRankTabAsksOnce) {
  open();
  queue("04023", Value::object({{"list1", fixture("04023")["list1"]}, {"list2", Value::array({})}}));
  openPage();
  EXPECT_EQ(page()->sub->list2->length(), 0);
  frames(25);
  tapOn(page()->zhan2);
  ASSERT_TRUE(page()->rank);
  EXPECT_FALSE(page()->sub->parent());
  EXPECT_TRUE(waitRequests("04008", 1));
  frames(25);
  tapOn(page()->zhan1);
  EXPECT_TRUE(page()->sub->parent());
  frames(25);
  tapOn(page()->zhan2);
  settle(20);
  // The rank tab was tapped twice, yet the first tap's request is still the only one.
  EXPECT_EQ(sent("04008"), 1);

  // Left on the top list, reopened: the top list shows and the reports refill behind it.
  ui()->closeZhankuang();
  frames(25);
  tapOn(ui()->zhankuangBtn);
  ASSERT_TRUE(waitFor([&] { return page()->sub->list2->length() == 2; }));
  EXPECT_TRUE(page()->rank->parent());
  // Of the two list2 entries the number is dropped and the object kept, although its msg is no
  // list, so the length becomes 1.
  push("04023", Value::object({{"list1", "x"}, {"list2", Value::array({1, Value::object({{"msg", 3}})})}}));
  EXPECT_EQ(page()->sub->list1->length(), 3) << "a list1 of the wrong shape is left as it was";
  EXPECT_EQ(page()->sub->list2->length(), 1);
}

TEST_F(ArenaReportTest, AReplayWaitsForItsAnswerOrFiveSeconds) {
  open();
  openPage();
  auto r = row(0);
  ASSERT_TRUE(r);
  (*server)->queueSilence("04009");
  tapOn(r->replayBtn);
  ASSERT_TRUE(waitRequestsStill("04009", 1));
  EXPECT_EQ((*server)->log().requests("04009").back().request["id"].toText(), "501");
  frames(30);  // 0.5 s
  tapOn(r->replayBtn);
  settle(10);
  EXPECT_EQ(sent("04009"), 1);
  // Five frames of 1000 ms pass the five-second limit with no answer given, which frees the button
  // again.
  frames(5, 1000);
  queueRefusal("04009", "战报已过期");
  tapOn(r->replayBtn);
  ASSERT_TRUE(waitRequests("04009", 2));
  ASSERT_TRUE(waitFor([&] { return toasted("战报已过期"); }));
  // About 0.4 s at the default frame length, far short of five seconds, so only the refusal can
  // have ended the wait.
  frames(25);
  queueRefusal("04009", "战报已过期");
  tapOn(row(1)->replayBtn);
  EXPECT_TRUE(waitRequests("04009", 3)) << "after a refusal the next tap goes at once";
}

}  // namespace
