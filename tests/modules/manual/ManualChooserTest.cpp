// The manual chooser over the role page: the wear list by slot, kind, row and level with its
// order, the wear request and its reply, the fodder list's ticks and their limit over the whole
// list, what the chooser hands back, and replies or arguments of the wrong shape.
#include <gtest/gtest.h>

#include "ManualFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"

using core::ModuleName;
using platform::Value;

namespace {

// Opens the chooser in its fodder mode and works on its rows by bag id. Type 1 is the wear list
// and type 2 the fodder list; both take the hero and the manual concerned in data, and the fodder
// list also reads its limit and earlier ticks from otherData.
class ManualChooserTest : public testsupport::manual::ManualTest {
 protected:
  void openFodder(const Value& chosen = Value::array()) {
    openChild(ModuleName::GEST_LIST,
              Value::object({{"type", 2},
                             {"data", Value::object({{"heroData", hero(9001)},
                                                     {"itemData", bagRow(1)},
                                                     {"otherData", Value::object({{"maxNum", 5}, {"choseData", chosen}})}})}}));
    ASSERT_TRUE(chooser());
  }
  void pressWear(int bagId) {
    auto row = rowOf(bagId);
    ASSERT_TRUE(row && row->_choseBtn) << bagId;
    press(*row->_choseBtn);
    release(*row->_choseBtn);
    frame();
  }
  // Looks through the row's direct children for a head. Null comes back when the row has none and
  // also when there is no such row.
  std::shared_ptr<modules::common::TeamHeadBox> headOf(int bagId) {
    auto row = rowOf(bagId);
    for (int i = 0; row && i < row->numChildren(); ++i)
      if (auto h = std::dynamic_pointer_cast<modules::common::TeamHeadBox>(row->getChildAt(i))) return h;
    return nullptr;
  }
};

// Bag ids 2 to 17 in the order the fodder list shows them: 16 rows, with 1 left out because it is
// the manual being trained.
const std::vector<int> kFodderOrder = {5, 7, 3, 2, 6, 11, 12, 13, 14, 15, 16, 17, 9, 8, 4, 10};

}  // namespace

// The same list is reached in two ways, by pressing an empty slot and by asking to change a worn
// manual. Each case closes the chooser again, so the next one opens a fresh one.
TEST_F(ManualChooserTest, WearListsFollowTheSlotTheLevelAndTheRowInTheirOrder) {
  openRolePage();
  struct Case {
    const char* name;
    std::function<void()> open;
    std::vector<int> rows;
  } cases[] = {
      // Kind 6 from posData: 5 is above the hero's level, 6 belongs to row 2, 7 is of kind 7.
      {"empty slot 6", [&] { press(*role()->_gestBoxes[1]); }, {3, 2, 4}},
      // Kind 5 from the worn manual, which is left out; the unworn ones before the one 9003 wears.
      {"change from slot 5",
       [&] {
         core::MessageManager::dispatch("change_gest",
                                        Value::object({{"type", 1},
                                                       {"data", Value::object({{"heroData", hero(9001)},
                                                                               {"itemData", bagRow(1)}})}}));
       },
       {11, 12, 13, 14, 15, 16, 17, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fillModuleArt();
    c.open();
    frame();
    ASSERT_TRUE(chooser());
    EXPECT_EQ(rowIds(), c.rows);
    EXPECT_EQ(count(*chooser(), "武功选择"), 1);
    EXPECT_EQ(count(*chooser(), "没有可穿戴的武功"), 0);
    EXPECT_DOUBLE_EQ(chooser()->_list->height(), 582);
    // The rows carry the list's type, 1 for wearing, as the fodder test finds 2 on its rows.
    for (const auto& r : chooser()->_listArr) EXPECT_EQ(r->_type, 1);
    core::MessageManager::dispatch("gest_list_close");
    EXPECT_FALSE(registered(ModuleName::GEST_LIST));
  }
}

TEST_F(ManualChooserTest, AManualWornByAnotherHeroShowsItsHeadAndCanBeChosen) {
  openRolePage();
  press(*role()->_gestBoxes[1]);
  frame();
  ASSERT_TRUE(chooser());
  auto head = headOf(4);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->_type, 4);
  EXPECT_EQ(head->myData.get("id").toInt(), 9002);
  EXPECT_FALSE(headOf(3)) << "an unworn manual has no head";

  // The answer is queued before the button is pressed, so that it is ready when the request
  // arrives.
  queueCanned("06003", "wear");
  pressWear(4);
  ASSERT_TRUE(waitRequests("06003", 1));
  // hero_id is the hero whose page is open, 9001, and not 9002, who wears the manual now.
  EXPECT_EQ(platform::json::stringify(sent("06003")[0]), R"({"mod":6,"act":3,"bag_id":4,"hero_id":9001})");
  ASSERT_TRUE(pumpUntil([&] { return !registered(ModuleName::GEST_LIST); }));
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(role()->touchable());
}

TEST_F(ManualChooserTest, TheWearReplyClosesTheChooserAndTheSlotShowsTheManual) {
  openRolePage();
  press(*role()->_gestBoxes[1]);
  frame();
  queueCanned("06003", "wear");
  testsupport::BusRecorder bus({"child_mod_close"});
  // Heard before the chooser hears it (the newest listener runs first): the bar is up until then.
  bool upAtReply = false;
  // The listener writes to a local variable through a reference, so it has to be removed before
  // the test ends.
  auto atReply = core::MsgFunc::anonymous([&](const platform::Args&) { upAtReply = barShown(); });
  core::MessageManager::addListener("06003", atReply);
  pressWear(3);
  ASSERT_TRUE(pumpUntil([&] { return !registered(ModuleName::GEST_LIST); }));
  core::MessageManager::removeListener("06003", atReply);
  EXPECT_TRUE(upAtReply);
  EXPECT_EQ(bus.count("child_mod_close"), 1);
  EXPECT_FALSE(barShown());
  EXPECT_EQ(role()->_gestBoxes[1]->_gestData.get("id").toInt(), 3);
  // A second reply finds no one hearing it.
  push("06003", Value::object({{"data", true}}));
  EXPECT_EQ(bus.count("child_mod_close"), 1);
}

TEST_F(ManualChooserTest, AnEmptyWearListSaysSoAndTheCloseButtonHandsNothingBack) {
  openRolePage();
  // The only manual of kind 8 is the one being changed.
  openChild(ModuleName::GEST_LIST,
            Value::object({{"type", 1},
                           {"data", Value::object({{"heroData", hero(9001)}, {"itemData", bagRow(9)}})}}));
  ASSERT_TRUE(chooser());
  EXPECT_TRUE(rowIds().empty());
  EXPECT_EQ(count(*chooser(), "没有可穿戴的武功"), 1);
  testsupport::BusRecorder bus({"gest_list_close"});
  tapAt(*chooser()->_closeBtn);
  ASSERT_EQ(bus.count("gest_list_close"), 1);
  // An undefined payload tells the opener that nothing was chosen, which differs from handing back
  // a list.
  EXPECT_TRUE(bus.events[0].second.isUndefined());
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
}

TEST_F(ManualChooserTest, FodderListsEveryManualButTheTrainedOneWithTicks) {
  openRolePage();
  openFodder();
  EXPECT_EQ(rowIds(), kFodderOrder);
  EXPECT_DOUBLE_EQ(chooser()->_list->height(), 474);
  EXPECT_EQ(count(*chooser(), "没有可穿戴的武功"), 0);
  for (const auto& r : chooser()->_listArr) {
    EXPECT_EQ(r->_type, 2);
    EXPECT_FALSE(r->_itemBox->touchable()) << "the icons take no touches";
  }
  // The list attaches only rows near the view, so fewer than the 16 in kFodderOrder are its
  // children. Code that needs every row has to go through _listArr.
  EXPECT_LT(chooser()->_list->attachedCount(), 16) << "rows out of view are not on the list";
}

// Five manuals arrive ticked, so 16 is refused with a toast. Unticking 12 makes room and 16 gets
// in, which brings the count back to five; 10 is then refused with the second toast. The result is
// 11, 13, 14, 15, 16.
TEST_F(ManualChooserTest, FiveTicksAreTheLimitOverTheWholeList) {
  openRolePage();
  openFodder(Value::array({11, 12, 13, 14, 15}));
  for (int id : {11, 12, 13, 14, 15}) EXPECT_TRUE(ticked(id)) << id;
  tick(16);
  EXPECT_FALSE(ticked(16));
  ASSERT_EQ(toasts, (std::vector<std::string>{"最多只能选择5个"}));
  tick(12);
  EXPECT_FALSE(ticked(12));
  tick(16);
  EXPECT_TRUE(ticked(16));
  // Rows far out of view keep their ticks and count.
  tick(10);
  EXPECT_FALSE(ticked(10));
  EXPECT_EQ(toasts.size(), 2u);
  chooser()->_list->scrollToTop();
  frame();
  // 16 is the eleventh row, so it is detached once the list is back at the top. Its tick must live
  // in the row and not depend on being shown.
  EXPECT_FALSE(chooser()->_list->isAttached(chooser()->_list->indexOf(rowOf(16).get())));
  EXPECT_TRUE(ticked(16));

  testsupport::BusRecorder bus({"gest_list_close"});
  ASSERT_TRUE(chooser()->_choseBtn);
  tapAt(*chooser()->_choseBtn);
  ASSERT_EQ(bus.count("gest_list_close"), 1);
  EXPECT_EQ(platform::json::stringify(bus.events[0].second), R"({"listBack":[11,13,14,15,16]})");
}

TEST_F(ManualChooserTest, FodderChoiceNeedsOneTickAndItsCloseButtonHandsNothingBack) {
  openRolePage();
  openFodder();
  testsupport::BusRecorder bus({"gest_list_close"});
  // With nothing ticked the choice is refused and the chooser stays open, which the ticks made
  // next rely on.
  tapAt(*chooser()->_choseBtn);
  EXPECT_EQ(toasts, (std::vector<std::string>{"至少选择一个武功"}));
  EXPECT_EQ(bus.count("gest_list_close"), 0);
  // Ticks in list order, whatever order they were made in.
  tick(9);
  tick(5);
  tapAt(*chooser()->_choseBtn);
  ASSERT_EQ(bus.count("gest_list_close"), 1);
  // 9 was ticked first, but 5 stands first in the list, so 5 leads the result.
  EXPECT_EQ(platform::json::stringify(bus.events[0].second), R"({"listBack":[5,9]})");
  // Opened with 5 already ticked, so an undefined payload shows that closing does not hand the
  // earlier choice back either.
  openFodder(Value::array({5}));
  tapAt(*chooser()->_closeBtn);
  ASSERT_EQ(bus.count("gest_list_close"), 2);
  EXPECT_TRUE(bus.events[1].second.isUndefined());
}

// Three depths of wrong input: the whole argument as text, data as a number, and choseData as the
// text "11" where a list belongs. The chooser must still open, and that text must not tick manual
// 11.
TEST_F(ManualChooserTest, ArgumentsOfTheWrongShapeGiveAnEmptyChooser) {
  openRolePage();
  for (const Value& args : {Value("text"),
                            Value::object({{"type", 2}, {"data", 5}}),
                            Value::object({{"type", 2},
                                           {"data", Value::object({{"otherData", Value::object({{"choseData", "11"}})}})}})}) {
    SCOPED_TRACE(platform::json::stringify(args));
    openChild(ModuleName::GEST_LIST, args);
    ASSERT_TRUE(chooser());
    for (const auto& r : chooser()->_listArr) EXPECT_FALSE(ticked(r->_itemData.get("id").toInt()));
    core::MessageManager::dispatch("gest_list_close");
  }
}

TEST_F(ManualChooserTest, TheChooserAndTheDetailReplaceEachOther) {
  openRolePage();
  press(*role()->_gestBoxes[1]);
  frame();
  ASSERT_TRUE(chooser());
  // Holding the row here keeps it and its icon alive while the press closes the chooser they
  // belong to.
  auto row = rowOf(3);
  press(*row->_itemBox);
  frame();
  EXPECT_TRUE(registered(ModuleName::GEST_INFO));
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
  // The role page records which child is open, so the record has to move from the chooser to the
  // detail along with the swap.
  EXPECT_EQ(role()->_enterModName, ModuleName::GEST_INFO);
  ASSERT_TRUE(detail());
  EXPECT_EQ(detail()->_itemData.get("id").toInt(), 3);
  EXPECT_EQ(detail()->_mode, 0) << "the outer type is not read";
}
