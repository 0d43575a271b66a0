#include <gtest/gtest.h>

#include <algorithm>

#include "GemFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "support/display/RenderFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/equipExtend/EquipExtend.h"
#include "platform/value/Json.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::equipExtend::EquipExtendUI;
using platform::Value;

// Pieces of scenario "gem_merge": 8101 at level 12 with gems of kinds 91 and 5, 8102 at level 5
// and 8104 at level 3, both without gems.
class EquipExtendTest : public GemWorkshopTest {
 protected:
  std::string scenario() const override { return "gem_merge"; }
  // The base goes first, because it brings up what the module needs. A failed ASSERT there leaves
  // only the base's own function, hence the check before going on. The factory has to be
  // registered before enterModule can build the page.
  void SetUp() override {
    GemWorkshopTest::SetUp();
    if (HasFatalFailure()) return;
    modules::equipExtend::EquipExtend::registerFactory();
    auto& am = core::Global::assetManager();
    if (!am.getTexture("pos_big")) am.addTexture("pos_big", solidTexture(60, 40, 0x808000));
    ModuleManager::enterModule(ModuleName::EQUIP_EXTEND);
    frame();
    ASSERT_TRUE(page());
  }
  void TearDown() override {
    if (auto m = ModuleManager::getModule(ModuleName::EQUIP_EXTEND, false)) m->destroy();
    GemWorkshopTest::TearDown();
  }
  // Null when the module is not there or has another class. The tests use the result unchecked,
  // relying on the ASSERT at the end of SetUp.
  std::shared_ptr<EquipExtendUI> page() const {
    auto m = std::dynamic_pointer_cast<modules::equipExtend::EquipExtend>(ModuleManager::getModule(ModuleName::EQUIP_EXTEND, false));
    return m ? m->view() : nullptr;
  }
  // No chooser and a chooser without rows both give an empty vector, so tests check that the list
  // is not empty before they count an id as absent.
  std::vector<int> offered() const { return chooser() ? ids(chooser()->_listArr) : std::vector<int>{}; }
  // Opens the side's chooser and picks the piece (0: closes it without a choice).
  void choose(int side, int bagId) {
    press(side == EquipExtendUI::SOURCE ? page()->_useBox : page()->_nextBox);
    ASSERT_TRUE(chooser());
    if (bagId == 0) {
      press(chooser()->_closeBtn);
    } else {
      auto& rows = chooser()->_listArr;
      auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->_itemData.get("id").toInt() == bagId; });
      // A failing ASSERT leaves only this helper; the calling test runs on.
      ASSERT_NE(it, rows.end()) << bagId;
      // The list index is the iterator's distance from the start. The row is scrolled to first,
      // since a tap on a button outside the window would not reach it.
      chooser()->_list->scrollToRow(static_cast<int>(it - rows.begin()));
      frame();
      tapOn((*it)->_choseBtn);
    }
    frame(400);
  }
  std::string lastSent(const std::string& id) {
    // The newest request of that id as JSON text, or empty text when none was sent; comparing it
    // checks the order of the keys as well as their values.
    const auto s = sent(id);
    return s.empty() ? "" : platform::json::stringify(s.back());
  }
  // Without a result item this gives empty text, so a comparison fails instead of dereferencing
  // null.
  std::string resultLevel() const { return page()->_resultItem ? page()->_resultItem->_itemData.get("intensify_lv").toText() : ""; }
};

TEST_F(EquipExtendTest, BothSidesAskForThePreviewAndExcludeEachOther) {
  EXPECT_TRUE(page()->arrowTween());
  choose(EquipExtendUI::SOURCE, 8101);
  EXPECT_EQ(page()->_useData.get("id").toInt(), 8101);
  EXPECT_EQ(page()->_useGems->numChildren(), 2);
  EXPECT_FALSE(page()->_resultItem);
  press(page()->_nextBox);
  const auto shown = offered();
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 8101), 0);
  press(chooser()->_closeBtn);
  frame(400);
  choose(EquipExtendUI::TARGET, 8104);
  // The number is the running total for the id, not the count since the last wait: the same test
  // goes on to wait for 2 and 3.
  ASSERT_TRUE(waitRequests("06013", 1));
  EXPECT_EQ(lastSent("06013"), R"({"mod":6,"act":13,"bag_id1":8101,"bag_id2":8104})");
  // No preview reply is queued here, so the result shows level 3, the level that 8104 itself has.
  EXPECT_EQ(resultLevel(), "3");
  EXPECT_EQ(page()->_nextGems->numChildren(), 0) << "a piece without gems: an empty grid";
  // The source's chooser leaves out both pieces; closing it unchosen asks again.
  press(page()->_useBox);
  const auto again = offered();
  EXPECT_FALSE(again.empty());
  EXPECT_EQ(std::count(again.begin(), again.end(), 8101) + std::count(again.begin(), again.end(), 8104), 0);
  press(chooser()->_closeBtn);
  frame(400);
  ASSERT_TRUE(waitRequests("06013", 2));
  // Another source redraws and asks again.
  choose(EquipExtendUI::SOURCE, 8102);
  ASSERT_TRUE(waitRequests("06013", 3));
  EXPECT_EQ(lastSent("06013"), R"({"mod":6,"act":13,"bag_id1":8102,"bag_id2":8104})");
}

TEST_F(EquipExtendTest, ThePreviewSetsTheLevelAndTheSwapFlagOnlyTheResultsGems) {
  choose(EquipExtendUI::SOURCE, 8101);
  // Queued ahead of the target, because picking the second piece is what sends the request.
  queueCanned("06013", "preview");
  choose(EquipExtendUI::TARGET, 8104);
  // The level starts as 3, the target's own, and turns to 9 when the reply is applied. Waiting on
  // the level covers both the sending and the reply.
  ASSERT_TRUE(pumpUntil([&] { return resultLevel() == "9"; }));
  EXPECT_EQ(page()->_resultGems->numChildren(), 2);
  tapOn(page()->_swapGem->_img);
  frame();
  EXPECT_FALSE(page()->_swapGem->_status);
  EXPECT_EQ(page()->_resultGems->numChildren(), 0);
  EXPECT_EQ(page()->_useGems->numChildren(), 2);
  EXPECT_EQ(resultLevel(), "9");
  // The total is still 1: toggling the flag redraws the result's gems, from 2 to the 0 of piece
  // 8104, without asking the server.
  EXPECT_EQ(sent("06013").size(), 1u);
}

TEST_F(EquipExtendTest, APreviewWithoutDataOrAfterAResetChangesNothing) {
  choose(EquipExtendUI::SOURCE, 8101);
  queueCanned("06013", "nodata");
  choose(EquipExtendUI::TARGET, 8104);
  ASSERT_TRUE(waitRequests("06013", 1));
  // waitRequests proves only that the request left; settling gives the empty reply time to arrive
  // before the level is checked.
  settle();
  EXPECT_EQ(resultLevel(), "3");
  press(page()->_resetBtn);
  // Dispatched by hand to stand for a late reply: with both sides already reset, its level 7 must
  // not bring back a result item.
  core::MessageManager::dispatch("06013", Value::object({{"data", Value::object({{"upLv", 7}})}}));
  EXPECT_FALSE(page()->_resultItem);
}

TEST_F(EquipExtendTest, InheritSendsTheSwapFlagAndTheReplyEmptiesThePage) {
  // Pressed with no piece and then with the source alone. Neither may send 06014, which is checked
  // after settling so that a late request would be seen.
  press(page()->_extendBtn);
  choose(EquipExtendUI::SOURCE, 8101);
  press(page()->_extendBtn);
  settle();
  EXPECT_TRUE(sent("06014").empty());
  choose(EquipExtendUI::TARGET, 8104);
  queueCanned("06014", "extend");
  press(page()->_extendBtn);
  ASSERT_TRUE(waitRequests("06014", 1));
  // The swap flag was not touched, so the 1 shows that it is on by default.
  EXPECT_EQ(lastSent("06014"), R"({"mod":6,"act":14,"bag_id1":8101,"bag_id2":8104,"swap":1})");
  ASSERT_TRUE(pumpUntil([&] { return !page()->_resultItem; }));
  EXPECT_FALSE(page()->_useItem);
  EXPECT_FALSE(page()->_nextItem);
  // Both sides' excluded ids are back to 0, so neither chooser leaves out the pieces of the
  // finished inheritance.
  EXPECT_EQ(platform::json::stringify(page()->_cannotChoseArr), "[0,0]");
  EXPECT_TRUE(page()->_swapGem->_status);
}

}  // namespace
}  // namespace testsupport
