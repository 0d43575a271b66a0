/*
 * Follows the inlay page's list of pieces through its three row types: 18 is shut, 19 is open with
 * its slots, and 21 is the view for taking gems off. A tap on a row's body opens or shuts it, a
 * tap on a slot opens the chooser in type 19 but sends 06005 in type 21, and a tap on the icon
 * opens the detail. The module on top is named in _enterModName, and the page is touchable or not
 * depending on which one it is. Rows are looked up by bag id again after each step rather than
 * kept.
 */
#include <gtest/gtest.h>

#include "GemFixture.h"
#include "platform/value/Json.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/Layer3DManager.h"
#include "modules/common/GotoRechargeAlert.h"
#include "events/DataEvent.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

class GemInlayTest : public GemWorkshopTest {
 protected:
  // The null hero together with an item id is what selects the unworn list.
  static Value unworn(int itemId) { return Value::object({{"page", 0}, {"heroId", Value::null()}, {"itemId", itemId}}); }
  static Value worn(int heroId, int itemId) { return Value::object({{"page", 0}, {"heroId", heroId}, {"itemId", itemId}}); }
  // Sends the removal of that slot with the canned reply and waits for its push.
  void removeWith(int bagId, int slot, const std::string& kase) {
    // The row must already be in the removal view, or the slot tap would open the chooser instead.
    // The reply is queued first, and the tap runs inside waitEvent so that the push cannot slip by
    // before the wait begins.
    queueCanned("06005", kase);
    ASSERT_TRUE(waitEvent(events::DataEvent::BAG_DATA_CHANGE, [&] { tapSlot(bagId, slot); }));
    frame();
  }
};

// Hero 9003 wears nothing, so the list is empty. Bench hero 9005 falls back to the main hero's
// pieces; 8104 is unworn and so not among them, which leaves nothing expanded and the list at the
// top.
TEST_F(GemInlayTest, HeroesAndUnwornMode) {
  openInlay(worn(9003, 0));
  EXPECT_TRUE(inlay()->_listArr.empty());
  ModuleManager::getModule(ModuleName::GEM_INLAY, false)->destroy();
  // A bench hero has no head: none marked, the main hero's pieces, an unworn id expands nothing.
  openInlay(worn(9005, 8104));
  auto page = inlay();
  for (const auto& h : page->strip()->area()->_headBoxArr) EXPECT_FALSE(h->choseStatus);
  EXPECT_EQ(ids(page->_listArr), (std::vector<int>{8101, 8102, 8103}));
  EXPECT_EQ(page->_showItemId, 0);
  EXPECT_EQ(page->list()->verticalScrollPosition(), 0);
  // The switch lists the unworn pieces, and back.
  tapOn(page->strip()->switchButton());
  frame(400);
  EXPECT_EQ(ids(page->_listArr), (std::vector<int>{8104, 8105}));
  tapOn(page->strip()->switchButton());
  frame(400);
  EXPECT_EQ(ids(page->_listArr), (std::vector<int>{8101, 8102, 8103}));
}

// Opening 8102 shuts 8101, and a second tap on 8102 sets _showItemId back to 0. Piece 8103 has no
// slots: it shows a notice and its body tap changes nothing.
TEST_F(GemInlayTest, RowsExpandOneAtATimeAndSlotlessPiecesStayShut) {
  openInlay(worn(9001, 0));
  auto page = inlay();
  tapBody(row(8101));
  EXPECT_EQ(row(8101)->_type, 19);
  EXPECT_TRUE(part(row(8101), "gemBox2"));
  tapBody(row(8102));
  EXPECT_EQ(row(8101)->_type, 18);
  EXPECT_EQ(row(8102)->_type, 19);
  EXPECT_FALSE(part(row(8102), "gemPutBtn")) << "no gems, nothing to take off";
  tapBody(row(8102));
  EXPECT_EQ(row(8102)->_type, 18);
  EXPECT_EQ(page->_showItemId, 0);
  EXPECT_TRUE(shows(*row(8103), "蓝色装备才可镶嵌"));
  tapBody(row(8103));
  EXPECT_EQ(row(8103)->_type, 18);
  // Its icon still opens the detail, and the page takes no touches beneath it.
  tapOn(row(8103)->_itemBox);
  frame();
  ASSERT_TRUE(detail());
  EXPECT_EQ(detail()->_itemData.get("id").toInt(), 8103);
  EXPECT_EQ(page->_enterModName, ModuleName::EQUIP_INFO);
  EXPECT_FALSE(page->touchable());
}

TEST_F(GemInlayTest, ASlotOpensTheChooserOverATouchablePage) {
  openInlay(worn(9001, 8101));
  tapSlot(8101, 2);
  auto page = inlay();
  EXPECT_EQ(page->_enterModName, ModuleName::GEM_LIST);
  // The expanded row type is kept while the chooser is open. Unlike the detail, the gem chooser
  // leaves the page beneath touchable.
  EXPECT_EQ(page->_listType, 19);
  EXPECT_TRUE(page->touchable());
  ASSERT_TRUE(choice());
  EXPECT_EQ(choice()->_maxChoseNum, 1);
  tapOn(choice()->_closeBtn);
  frame();
  EXPECT_FALSE(choice());
  EXPECT_EQ(page->_enterModName, "");
}

TEST_F(GemInlayTest, RemovalViewSendsAnySlotAndSurvivesItsPush) {
  openInlay(worn(9001, 8101));
  tapButton(row(8101), "gemPutBtn");
  EXPECT_EQ(row(8101)->_type, 21);
  tapSlot(8101, 2);  // empty: sent all the same
  ASSERT_TRUE(waitRequests("06005", 1));
  // Slot 2 goes out as position 3, since the server counts slots from 1.
  EXPECT_EQ(platform::json::stringify(sent("06005").back()), R"({"mod":6,"act":5,"pos":3,"bag_id":8101})");
  removeWith(8101, 0, "one");
  EXPECT_EQ(row(8101)->_type, 21) << "one gem left to take off";
  // Slot 0 held the gem of kind 91; what remains is the kind 5 entry with item 4201. With a gem
  // left, the row stays in the removal view.
  EXPECT_EQ(row(8101)->_itemData.get("inlay_attr").toText(), "5:120:4201");
  tapButton(row(8101), "backBtn");
  EXPECT_EQ(row(8101)->_type, 19);
}

// Piece 8105 holds a single gem, so after the push there is nothing to take off: the row goes from
// 21 back to 19, loses its removal button and stays expanded.
TEST_F(GemInlayTest, RemovingTheLastGemFallsBackToTheInlayView) {
  openInlay(unworn(8105));
  tapButton(row(8105), "gemPutBtn");
  removeWith(8105, 0, "last");
  EXPECT_EQ(row(8105)->_type, 19);
  EXPECT_FALSE(part(row(8105), "gemPutBtn"));
  EXPECT_EQ(inlay()->_showItemId, 8105);
}

// The page reads no `err`: whatever the refusal says, the bar goes and nothing else happens.
TEST_F(GemInlayTest, ARefusedRemovalLeavesTheRowAlone) {
  openInlay(unworn(8105));
  tapButton(row(8105), "gemPutBtn");
  // Counts across both refusals, because waitRequests takes a running total: 1 for the first text,
  // 2 for the second.
  std::size_t n = 0;
  for (const char* err : {"失败", "need_yb"}) {
    SCOPED_TRACE(err);
    (*server)->queueRefusal("06005", err);
    tapSlot(8105, 0);
    ASSERT_TRUE(waitRequests("06005", ++n));
    // The refusal needs time to arrive; without settling, the unchanged row would prove nothing.
    settle();
    EXPECT_EQ(row(8105)->_type, 21);
    EXPECT_EQ(row(8105)->_itemData.get("inlay_attr").toText(), "92:0.03:4002");
    const auto& layer = core::Layer3DManager::getInstance().alertLayer();
    // Searched by type, so other children of the alert layer do not matter. The need_yb text is
    // the one that might be expected to bring up this alert.
    for (int i = 0; i < layer->numChildren(); ++i)
      EXPECT_FALSE(std::dynamic_pointer_cast<modules::common::GotoRechargeAlert>(layer->getChildAt(i)));
    auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
    // A bar that no longer exists and one that exists but is hidden both pass.
    EXPECT_FALSE(bar && bar->isShow());
  }
}

// The body tap goes from 21 straight to 18, unlike backBtn, which returns to 19.
TEST_F(GemInlayTest, TheRemovalBodyCollapsesEverything) {
  openInlay(worn(9001, 8101));
  tapButton(row(8101), "gemPutBtn");
  tapBody(row(8101));
  EXPECT_EQ(row(8101)->_type, 18);
  EXPECT_EQ(inlay()->_showItemId, 0);
}

TEST_F(GemInlayTest, TheDetailsGemButtonExpandsItsPiece) {
  openGem();
  auto page = inlay();
  ASSERT_TRUE(page);
  tapOn(row(8102)->_itemBox);
  frame();
  ASSERT_TRUE(detail());
  // One press has to do three things: close the detail, expand the piece it showed, and make the
  // page touchable again with _enterModName cleared.
  press(detail()->button("mountBtn"));
  EXPECT_FALSE(detail());
  EXPECT_EQ(page->_showItemId, 8102);
  EXPECT_EQ(row(8102)->_type, 19);
  EXPECT_TRUE(page->touchable());
  EXPECT_EQ(page->_enterModName, "");
}

// The detail closes but another module takes its place, so the page must stay untouchable and name
// EQUIP_LIST instead of being released in between.
TEST_F(GemInlayTest, ChangeReplacesTheDetailByTheChooser) {
  openGem();
  auto page = inlay();
  tapOn(row(8101)->_itemBox);
  frame();
  ASSERT_TRUE(detail());
  press(detail()->button("changeBtn"));
  frame();
  EXPECT_FALSE(detail());
  EXPECT_TRUE(chooser());
  EXPECT_EQ(page->_enterModName, ModuleName::EQUIP_LIST);
  EXPECT_FALSE(page->touchable());
}

TEST_F(GemInlayTest, AThrownListTakesNoTap) {
  openInlay(worn(9001, 8101));  // the open row makes the list longer than its window
  // The throw begins on a shut row, so if it were taken for a tap, 8102 would open and 8101 would
  // shut.
  throwFrom(row(8102));
  EXPECT_EQ(row(8102)->_type, 18);
  EXPECT_EQ(inlay()->_showItemId, 8101);
}

// No piece has the id 777, so it must not be kept as the expanded id: _showItemId is 0, the list
// stays at the top and every row is shut.
TEST_F(GemInlayTest, AnUnknownPieceNeitherExpandsNorScrolls) {
  openInlay(worn(9001, 777));
  EXPECT_EQ(inlay()->_showItemId, 0);
  EXPECT_EQ(inlay()->list()->verticalScrollPosition(), 0);
  for (const auto& r : inlay()->_listArr) EXPECT_EQ(r->_type, 18);
}

}  // namespace
}  // namespace testsupport
