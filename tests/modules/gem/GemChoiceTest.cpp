/*
 * Exercises the gem chooser, opened either directly with a piece and a slot name or by tapping a
 * slot on the inlay page. The slot decides between adding and replacing, which sets the tick
 * limit, the kinds on offer and the position sent. Ticks gather in the chooser until the OK button
 * sends them as 06004; the reply closes it, and a separate push updates the piece on the page
 * below.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GemFixture.h"
#include "platform/value/Json.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace testsupport {
namespace {

using core::ModuleName;
using platform::Value;

class GemChoiceTest : public GemWorkshopTest {};

// One row of the table: piece and pos are the input, the rest is what the chooser should derive
// from them.
struct ChoiceCase {
  const char* name;
  int piece;
  const char* pos;
  bool replacing;
  int limit, sentPos;
  std::vector<int> kinds;
  std::vector<int> items;
};

// Piece 8101 has three slots with kinds 91 and 5 in the first two. Its third slot adds a gem: one
// slot is free, so the limit is 1, both kinds are barred and the position is 0. Its first slot
// replaces: the limit is 1, the position is index 0 plus 1, and kind 91 is allowed again at the
// end of the list. The candidates then include 4011 and 4012 but not 4001. Empty 8104 has three
// free slots, so its limit is 3.
TEST_F(GemChoiceTest, ModeKindsLimitAndCandidates) {
  const std::vector<int> all = {4206, 4205, 4204, 4203, 4202, 4201, 4012, 4011, 4004, 4003, 4002, 4001};
  const ChoiceCase cases[] = {
      {"empty piece", 8104, "gemBox0", false, 3, 0, {91, 92, 93, 94, 5, 6, 7, 8, 9, 10}, all},
      {"third slot", 8101, "gemBox2", false, 1, 0, {92, 93, 94, 6, 7, 8, 9, 10},
       {4206, 4205, 4204, 4203, 4202, 4004, 4003, 4002}},
      {"first slot", 8101, "gemBox0", true, 1, 1, {92, 93, 94, 6, 7, 8, 9, 10, 91},
       {4206, 4205, 4204, 4203, 4202, 4012, 4011, 4004, 4003, 4002}},
      {"second slot", 8101, "gemBox1", true, 1, 2, {92, 93, 94, 6, 7, 8, 9, 10, 5},
       {4206, 4205, 4204, 4203, 4202, 4004, 4003, 4002}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openChoice(c.piece, c.pos);
    auto page = choice();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->replacing(), c.replacing);
    EXPECT_EQ(page->_maxChoseNum, c.limit);
    EXPECT_EQ(page->_replacePos, c.sentPos);
    EXPECT_EQ(page->_canChoseGemType, c.kinds);
    EXPECT_EQ(choiceItems(), c.items);
    for (const auto& r : page->_listArr)
      EXPECT_EQ(dynamic_cast<modules::common::ChoseBox*>(r->_choseBtn.get())->_maxChoseNum, c.limit);
    core::ModuleManager::getModule(ModuleName::GEM_LIST, false)->destroy();
  }
  // Checked once after the loop: none of the four cases may raise the toast for an empty list.
  EXPECT_TRUE(toasts.empty());
}

// Slots count from 0, so gemBox9 is the last of the ten-slot bag 8107 and gemBox10 lies past it.
// The others are a slot without a number, a number far out of range, a piece id the store lacks
// and a name too short to hold a slot.
TEST_F(GemChoiceTest, NothingToChooseGivesTheToastAndAnEmptyList) {
  for (auto [piece, pos] : std::vector<std::pair<int, const char*>>{
           {8107, "gemBox9"}, {8107, "gemBox10"}, {8104, "gemBoxx"}, {8104, "gemBox9999"}, {777, "gemBox0"}, {8104, "gem"}}) {
    SCOPED_TRACE(pos);
    toasts.clear();
    openChoice(piece, pos);
    ASSERT_TRUE(choice());
    EXPECT_TRUE(choice()->_listArr.empty());
    EXPECT_EQ(toasts, (std::vector<std::string>{"背包里没有可镶嵌的宝石"}));
    pressOk();
    // The toast for the empty list is already recorded, so only the last entry belongs to the OK
    // press.
    EXPECT_EQ(toasts.back(), "请选择宝石");
    core::ModuleManager::getModule(ModuleName::GEM_LIST, false)->destroy();
  }
  EXPECT_TRUE(sent("06004").empty());
}

// Rows 0 to 3 are 4206, 4205, 4204 and 4203, so the first three ticks give kinds 10, 9 and 8 and
// the fourth exceeds the limit of 3. Unticking rows 2 and 1 leaves kind 10 alone, which makes room
// for the test of two gems of one kind.
TEST_F(GemChoiceTest, TicksKeepTheLimitAndOneGemPerKind) {
  openChoice(8104, "gemBox0");
  auto page = choice();
  tick(0);
  tick(1);
  tick(2);
  for (auto t : toasts) ADD_FAILURE() << t;
  EXPECT_EQ(page->_choseType, (std::vector<int>{10, 9, 8}));
  tick(3);
  EXPECT_EQ(toasts, (std::vector<std::string>{"最多只能选择3个"}));
  // A refused tick must also leave its box off, or the row would look chosen while _choseType
  // lacks it.
  EXPECT_FALSE(dynamic_cast<modules::common::ChoseBox*>(page->_listArr[3]->_choseBtn.get())->_status);
  tick(2);  // unticks: room again
  tick(1);
  tick(6);  // 4012, kind 91
  tick(7);  // 4011, kind 91 as well
  EXPECT_EQ(toasts.back(), "同类宝石只能选择一颗");
  EXPECT_FALSE(dynamic_cast<modules::common::ChoseBox*>(page->_listArr[7]->_choseBtn.get())->_status);
  EXPECT_EQ(page->_choseType, (std::vector<int>{10, 91}));
  // Unticking 4012 frees kind 91 for 4011.
  tick(6);
  tick(7);
  EXPECT_EQ(page->_choseType, (std::vector<int>{10, 91}));
  EXPECT_TRUE(dynamic_cast<modules::common::ChoseBox*>(page->_listArr[7]->_choseBtn.get())->_status);
  // The count is kept in every row's box, so all of them must agree on 2, including the rows that
  // were never ticked.
  for (const auto& r : page->_listArr)
    EXPECT_EQ(dynamic_cast<modules::common::ChoseBox*>(r->_choseBtn.get())->_nowChoseNum, 2);
}

TEST_F(GemChoiceTest, ConfirmSendsTheTickedGemsInListOrder) {
  openChoice(8101, "gemBox0");
  // Row 5 of the first slot's list is 4012; replacing slot 0 sends position 1.
  tick(5);
  pressOk();
  ASSERT_TRUE(waitRequests("06004", 1));
  EXPECT_EQ(platform::json::stringify(sent("06004").back()), R"({"mod":6,"act":4,"bag_id":8101,"stoneIds":"4012","pos":1})");
  core::ModuleManager::getModule(ModuleName::GEM_LIST, false)->destroy();
  openChoice(8104, "gemBox1");
  // Ticked from the bottom up, yet sent as 4206,4011: the ids follow the list, not the order of
  // the taps. Position 0 marks adding to an empty slot.
  tick(7);
  tick(0);
  pressOk();
  ASSERT_TRUE(waitRequests("06004", 2));
  EXPECT_EQ(platform::json::stringify(sent("06004").back()), R"({"mod":6,"act":4,"bag_id":8104,"stoneIds":"4206,4011","pos":0})");
}

TEST_F(GemChoiceTest, TheReplyClosesTheChooserAndThePushRedrawsThePiece) {
  // Opened through the inlay page, because the redraw of the row beneath is part of what is
  // checked.
  openInlay(Value::object({{"page", 0}, {"heroId", 9001}, {"itemId", 8102}}));
  tapSlot(8102, 0);
  tick(0);
  tick(1);
  queueCanned("06004", "two");
  pressOk();
  ASSERT_TRUE(pumpUntil([&] { return !choice(); }));
  // The chooser closes on the reply, while the new gems come with a push, so the row is read only
  // after settling.
  settle();
  EXPECT_EQ(inlay()->_enterModName, "");
  EXPECT_EQ(row(8102)->_type, 19);
  EXPECT_TRUE(part(row(8102), "gemPutBtn"));
  // Entries are separated by semicolons, with the kind first and the item id last: kind 10 is item
  // 4206 and kind 9 is item 4205.
  EXPECT_EQ(row(8102)->_itemData.get("inlay_attr").toText(), "10:50:4206;9:50:4205");
}

TEST_F(GemChoiceTest, ARefusalClosesTheChooserToo) {
  openInlay(Value::object({{"page", 0}, {"heroId", 9001}, {"itemId", 8102}}));
  tapSlot(8102, 1);
  tick(0);
  queueRefusal("06004");
  pressOk();
  ASSERT_TRUE(pumpUntil([&] { return !choice(); }));
  EXPECT_EQ(inlay()->_enterModName, "");
  // A piece without gems holds the text 0 here, so the refusal changed nothing.
  EXPECT_EQ(row(8102)->_itemData.get("inlay_attr").toText(), "0");
}

}  // namespace
}  // namespace testsupport
