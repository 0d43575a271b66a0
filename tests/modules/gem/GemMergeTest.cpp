#include <gtest/gtest.h>

#include "GemFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/DataEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/PublicTimes.h"
#include "modules/gemMerge/GemMerge.h"
#include "platform/display/Stage.h"
#include "platform/value/Json.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::gemMerge::GemMergeUI;
using platform::Value;

// Stacks of scenario "gem_merge": 8301 two of kind 10 (rule 3), 8302 three of kind 5 (rule 3),
// 8303 five and 8304 four of kind 91 (ranks 1 and 2), 8305 six of kind 9, 8306 a top-grade gem.
class GemMergeTest : public GemWorkshopTest {
 protected:
  std::string scenario() const override { return "gem_merge"; }
  void SetUp() override {
    GemWorkshopTest::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so it is checked here before
    // anything is built on it.
    if (HasFatalFailure()) return;
    modules::gemMerge::GemMerge::registerFactory();
  }
  void TearDown() override {
    // The page may already be gone, as in the test that destroys it itself.
    if (auto m = ModuleManager::getModule(ModuleName::GEM_MERGE, false)) m->destroy();
    GemWorkshopTest::TearDown();
  }
  void openMerge() {
    openGem(Value::object({{"page", 1}}));
    ASSERT_TRUE(merge());
  }
  std::shared_ptr<GemMergeUI> merge() const {
    auto m = std::dynamic_pointer_cast<modules::gemMerge::GemMerge>(ModuleManager::getModule(ModuleName::GEM_MERGE, false));
    return m ? m->view() : nullptr;
  }
  // A missing row is reported but null still comes back; tests that expect a row to be gone ask
  // rowOf directly.
  modules::common::ItemListBoxPtr mrow(int bagId) const {
    auto r = merge() ? merge()->rowOf(bagId) : nullptr;
    EXPECT_TRUE(r) << "no row " << bagId;
    return r;
  }
  // Searches the whole stage, so it still answers once the page is destroyed.
  bool banner() { return shows(*stage, GemMergeUI::DONE_TEXT); }
  // Expands the row and presses one of its merge buttons.
  // Expands the row and presses one of its merge buttons; at most one short frame passes after.
  void mergeBy(int bagId, const std::string& sname) {
    tapBody(mrow(bagId));
    ASSERT_EQ(mrow(bagId)->_type, GemMergeUI::OPEN);
    // The expanded row may lie outside the visible part of the list, where a tap at the button's
    // position would miss it.
    merge()->_list->scrollToRow(merge()->_list->indexOf(mrow(bagId).get()));
    frame(400);
    auto b = part(mrow(bagId), sname);
    ASSERT_TRUE(b) << sname;
    tapOn(b);
  }
};

TEST_F(GemMergeTest, FullStacksFirstThenKindDownThenRankUp) {
  openMerge();
  // 8301 holds two of the three it needs, so it comes last although its kind 10 is above 9 and 5.
  // The full stacks run 91, 91, 9, 5, with rank 1 before rank 2. The top-grade 8306 is not listed.
  EXPECT_EQ(ids(merge()->_listArr), (std::vector<int>{8303, 8304, 8305, 8302, 8301}));
  for (const auto& r : merge()->_listArr) EXPECT_EQ(r->_type, GemMergeUI::CLOSED);
}

TEST_F(GemMergeTest, OpeningThePageClearsTheHostsBadge) {
  modules::common::PublicTimes::TIMES = Value::array({0, 1, 0});
  openGem();
  auto badge = gemHost()->badge();
  // The badge must be up beforehand, or its absence at the end would prove nothing.
  ASSERT_TRUE(badge && badge->parent());
  tapOn(gemHost()->nav()->buttons().at(1));
  frame(400);
  ASSERT_TRUE(merge());
  EXPECT_FALSE(modules::common::PublicTimes::flagSet(1));
  EXPECT_FALSE(badge->parent());
}

TEST_F(GemMergeTest, ShortStacksSendNothingAndMaxSendsMinusOne) {
  openMerge();
  mergeBy(8301, "gemMergeBtn");
  EXPECT_EQ(toasts, (std::vector<std::string>{GemMergeUI::SHORT_TEXT}));
  frame(400);  // past the press lock
  // The row is still expanded, so the button is tapped directly; mergeBy would tap the row's body
  // again first.
  tapButton(mrow(8301), "maxGemMergeBtn");
  settle();
  EXPECT_TRUE(sent("06016").empty());
  mergeBy(8302, "maxGemMergeBtn");
  ASSERT_TRUE(waitRequests("06016", 1));
  // The request names the item id 5002, not the bag id 8302, and the max button sends -1 in place
  // of a count.
  EXPECT_EQ(platform::json::stringify(sent("06016").back()), R"({"mod":6,"act":16,"gem_id":5002,"number":-1})");
}

TEST_F(GemMergeTest, TheBannerFollowsTheBagChangeByHalfASecond) {
  openMerge();
  queueCanned("06016", "merge");
  mergeBy(8302, "gemMergeBtn");
  // One merge uses all three gems of 8302, so the row's disappearance shows that the bag change
  // has arrived.
  ASSERT_TRUE(pumpUntil([&] { return merge()->rowOf(8302) == nullptr; }));
  EXPECT_EQ(platform::json::stringify(sent("06016").back()), R"({"mod":6,"act":16,"gem_id":5002,"number":1})");
  // The stack merged away: nothing expanded; the new grade has no rule to merge it further, so the
  // page does not list it.
  EXPECT_FALSE(merge()->rowOf(8310));
  EXPECT_EQ(ids(merge()->_listArr), (std::vector<int>{8303, 8304, 8305, 8301}));
  EXPECT_EQ(merge()->_showItemId, 0);
  EXPECT_TRUE(merge()->_armed);
  EXPECT_FALSE(banner());
  // 300 ms is short of the half second; the next 250 ms bring it to 550 ms, past it.
  frame(300);
  EXPECT_FALSE(banner());
  frame(250);
  EXPECT_TRUE(banner());
  EXPECT_FALSE(merge()->_armed);
}

TEST_F(GemMergeTest, ARefusalArmsNoBanner) {
  openMerge();
  queueRefusal("06016");
  mergeBy(8302, "gemMergeBtn");
  ASSERT_TRUE(waitRequests("06016", 1));
  settle();
  EXPECT_FALSE(merge()->_armed);
  // A bag change sent by hand: without an armed merge it must not start the banner.
  core::MessageManager::dispatch(events::DataEvent::BAG_DATA_CHANGE);
  frame(600);
  frame(100);
  EXPECT_FALSE(banner());
}

TEST_F(GemMergeTest, APageClosedInsideTheDelayShowsNothing) {
  openMerge();
  queueCanned("06016", "merge");
  mergeBy(8302, "gemMergeBtn");
  ASSERT_TRUE(pumpUntil([&] { return merge()->rowOf(8302) == nullptr; }));
  // The bag change has arrived but the banner is still pending, so the page goes in the middle of
  // the delay.
  ModuleManager::getModule(ModuleName::GEM_MERGE, false)->destroy();
  frame(600);
  frame(100);
  EXPECT_FALSE(banner());
}

TEST_F(GemMergeTest, TheInformationBoxLocksTheHud) {
  openMerge();
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tapOn(mrow(8303)->_itemBox);
  frame();
  auto box = merge()->_infoBox;
  ASSERT_TRUE(box && box->stage());
  EXPECT_TRUE(merge()->_veil->stage());
  EXPECT_TRUE(hud->locked());
  // A tap on the item box opens the information without also expanding the row.
  EXPECT_EQ(mrow(8303)->_type, GemMergeUI::CLOSED);
  press(box->_closeBtn);
  frame(400);
  EXPECT_FALSE(box->stage());
  EXPECT_FALSE(merge()->_veil->stage());
  EXPECT_FALSE(hud->locked());
}

}  // namespace
}  // namespace testsupport
