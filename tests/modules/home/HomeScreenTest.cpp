// The home screen headless through the renderer: buildings and grey buildings with their toasts,
// the right column, the herald following role changes, the gift box and the first-recharge veil.
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "platform/ui/Label.h"
#include "support/home/StubModules.h"

using hometest::HomeScreenTest;
using hometest::role;
using modules::home::HomeUI;
using modules::home::PrizeBox;
using platform::Value;
using testsupport::StubModules;

TEST_F(HomeScreenTest, NewRoleHasFourGreyBuildingsAndTheGreyArenaOnlyToasts) {
  build(role("", "", Value(0)));
  // An empty ui_scene leaves the four grey buildings 1, 6, 5 and 3, in that order, which puts the
  // arena at index 0.
  ASSERT_EQ(ui->buildings().size(), 4u);
  EXPECT_TRUE(ui->buildings()[0].grey);
  EXPECT_EQ(ui->buildings()[0].id, 1);
  const auto b = ui->buildings()[0].layer->getBounds(nullptr);
  tap(b.x + b.width / 2, b.y + b.height / 2);
  // A grey building must not open its module; its only answer is the toast checked after the next
  // frame.
  EXPECT_TRUE(StubModules::opened.empty());
  frame(100);
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"通关7级副本开启"});
  savePng("home_new_role");
}

TEST_F(HomeScreenTest, OpenBuildingSwitchesAndRoleChangeRebuildsOnlyOnCount) {
  build(role("1,2,3,4,5,6,7,8", "21,14,19", Value(6)));
  ASSERT_EQ(ui->buildings().size(), 8u);
  for (const auto& e : ui->buildings()) EXPECT_FALSE(e.grey);
  // Index 1 is building 2, because open buildings keep the order of ui_scene. The layer is
  // remembered to tell later whether the buildings were made anew.
  auto first = ui->buildings()[1].layer;
  const auto b = first->getBounds(nullptr);
  tap(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{"top.Top"});
  // The new record has a different open_scene and money but the same eight buildings, so the money
  // label must change while the building layers stay the same objects.
  Value r = role("1,2,3,4,5,6,7,8", "21", Value(6));
  r.set("money", 5);
  data::DataManager::setData("role_data", r);
  EXPECT_EQ(ui->buildings()[1].layer, first);  // same count: kept
  EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Label>(ui->getChildByName("money"))->text(), "5");
  // Id 9 makes nine entries instead of eight, and the changed count is what rebuilds the layers.
  data::DataManager::setData("role_data", role("1,2,3,4,5,6,7,8,9", "21", Value(6), Value(4)));
  EXPECT_NE(ui->buildings()[1].layer, first);
  savePng("home_all_buildings");
}

// Slots count from 0. With the lottery open and no payment the gift box follows three buttons and
// takes slot 3; without the lottery it takes slot 2, and once something has been paid only
// activeBtn is above it, leaving slot 1.
TEST_F(HomeScreenTest, RightColumnPacksWithoutGaps) {
  struct Case {
    const char* open;
    int sumPay;
    double giftY;
  } cases[] = {{"21", 0, HomeUI::COLUMN_Y + 3 * HomeUI::COLUMN_STEP},
               {"", 0, HomeUI::COLUMN_Y + 2 * HomeUI::COLUMN_STEP},
               {"", 5, HomeUI::COLUMN_Y + 1 * HomeUI::COLUMN_STEP}};
  for (const auto& c : cases) {
    build(role("", c.open, Value(c.sumPay)));
    EXPECT_DOUBLE_EQ(ui->prizeBox()->y() + 35, c.giftY) << c.open << c.sumPay;  // a 70-high picture
    EXPECT_EQ(ui->control("fristPayBtn") != nullptr, c.sumPay == 0);
    destroyUi();
  }
}

TEST_F(HomeScreenTest, GiftBoxAsksOnPlacementAndClaimsOncePerReply) {
  build(role("", "", Value(5)));
  // Being placed is enough for the box to send its query, act 54. Its content stays hidden until
  // the reply comes.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["act"].toInt(), 54);
  auto box = ui->prizeBox();
  EXPECT_FALSE(box->contentShown());
  auto reply = [](int status, int need) {
    return Value::object({{"data", Value::object({{"id", 4}, {"status", status}, {"libao_name", "在线礼包"},
                                                  {"need_time", need}})}});
  };
  // Status 0 is a gift still counting down: 300 seconds show as 00:05:00, and a tap gives the
  // toast without sending anything.
  core::MessageManager::dispatch("06054", reply(0, 300));
  EXPECT_EQ(box->labelText(), "00:05:00");
  EXPECT_TRUE(box->timerRunning());
  box->tap();
  frame(100);
  EXPECT_EQ(toastTexts().back(), PrizeBox::COUNTING_TOAST);
  // Ten minutes pass in one go (asleep): one query, the label empties.
  frame(600000);
  // The jump of 600 seconds is well past the 300 that were left. These further frames prove that
  // the expired countdown asks once and not again on each second.
  frame(1000);
  frame(1000);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["act"].toInt(), 54);
  EXPECT_EQ(box->labelText(), "");
  // Status 1 makes the gift ready to claim. Sending the reply twice checks that a repeat leaves
  // the box in the same state: bobbing, with the timer stopped.
  core::MessageManager::dispatch("06054", reply(1, 0));
  core::MessageManager::dispatch("06054", reply(1, 0));
  EXPECT_TRUE(box->bobbing());
  EXPECT_FALSE(box->timerRunning());
  // The first tap sends the claim, act 55 with the gift's id, and the second sends nothing because
  // no reply has arrived since. Hence three messages in all: two queries and one claim.
  box->tap();
  box->tap();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2]["act"].toInt(), 55);
  EXPECT_EQ(sent[2]["id"].toInt(), 4);
  // The bob swings 10 each side of rest.
  double lo = 0, hi = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    lo = std::min(lo, box->contentY());
    hi = std::max(hi, box->contentY());
  }
  // The position is sampled once a frame and can miss the exact peak, so half a unit of tolerance
  // is allowed.
  EXPECT_NEAR(hi, 10, 0.5);
  EXPECT_NEAR(lo, -10, 0.5);
  // A reply without data means there is no gift, and the box hides its content.
  core::MessageManager::dispatch("06054", Value::object({}));
  EXPECT_FALSE(box->contentShown());
}

// The screen is built once with the herald off, and only the stored role then changes. The box
// must therefore react to the data change itself, with no rebuild by the test.
TEST_F(HomeScreenTest, HeraldFollowsRoleChanges) {
  data::DataManager::setConfigData(
      "t_open_scene", Value::array({Value::object({{"id", 4}, {"herald_word", "当铺"}, {"tips", "通关5级副本开启"}})}));
  build(role("", "", Value(5), Value("0")));
  EXPECT_FALSE(ui->heraldBox()->shown());
  data::DataManager::setData("role_data", role("", "", Value(5), Value(4)));
  EXPECT_TRUE(ui->heraldBox()->shown());
  EXPECT_EQ(ui->heraldBox()->tips(), "通关5级副本开启");
  data::DataManager::setConfigData("t_open_scene", Value());
}


// Follows the box through its whole life: filled at build, tapped, then taken off the stage, where
// it must drop its text.
TEST_F(HomeScreenTest, HeraldTapToastsItsHintAndLeavingTheStageReleasesIt) {
  data::DataManager::setConfigData(
      "t_open_scene", Value::array({Value::object({{"id", 4}, {"herald_word", "当铺"}, {"tips", "通关5级副本开启"}})}));
  build(role("", "", Value(5), Value(4)));
  auto herald = ui->heraldBox();
  ASSERT_TRUE(herald->shown());
  tapOn(herald);
  frame(100);
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"通关5级副本开启"});
  herald->removeFromParent();
  // After release the box reports hidden and its tips are empty, so the role change that follows
  // must not fill it again although the herald id is still valid.
  EXPECT_TRUE(herald->released());
  EXPECT_FALSE(herald->shown());
  EXPECT_EQ(herald->tips(), "");
  // A later role change finds nothing to fill.
  data::DataManager::setData("role_data", role("", "", Value(5), Value(4)));
  EXPECT_FALSE(herald->shown());
  data::DataManager::setConfigData("t_open_scene", Value());
}
