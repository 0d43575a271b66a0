// The washing page on the stand-in's "equip" scenario: the three requests as logged, the wash
// lines' figures, pieces that cannot be washed, the pending result on the open row of its own
// piece only, the mode across taps and bag changes, and where a reopened row scrolls.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "platform/value/Json.h"
#include "support/equip/EquipFixture.h"

using modules::common::ItemListBoxPtr;
using platform::Value;

namespace {

// A row's _type tells its state in these tests: 12 is open, 11 is closed. row() asks the page
// again on each call, so a check made after a redraw reads the row the page holds by then.
class Wash : public testsupport::EquipTest {
 protected:
  ItemListBoxPtr row(int bagId) { return wash()->rowOf(bagId); }
  // With the default itemId 0 the page opens with no row unfolded. The ASSERT ends only this
  // helper, so a test goes on after a failed open.
  void openUnworn(int itemId = 0) {
    openWash(Value::object({{"page", 1}, {"heroId", Value::null()}, {"itemId", itemId}}));
    ASSERT_TRUE(wash());
  }
  // The scroll comes first because a tap has to land inside the visible part of the list; the
  // frame lets the new position take effect before the row's place is read.
  void openRow(int bagId) {
    wash()->list()->scrollToRow(wash()->rowIndex(bagId));
    frame();
    tapBody(row(bagId));
  }
  // Works on a clone so that the stored role data changes only through the pushed message, as it
  // would in play. The text holds lines parted by ";" and, after "|", the bag id of the piece:
  // "3:0.05:1:0.08" reads as 攻击+5%(8%), the second number being the value and the fourth its
  // highest.
  void setPending(const std::string& text) {
    auto role = data::DataManager::getData("role_data").clone();
    role.set("dentify_attri", Value(text));
    push("08002", role);
    frame();
  }
  std::string json(const Value& v) { return platform::json::stringify(v); }
};

// The digit ending a mode button's skin name is 1 when that mode is selected and 0 when not. The
// tests find the button by that name, so the name to tap changes with the mode.
TEST_F(Wash, SilverGoldAndKeepAreSentAsTheyStand) {
  openUnworn(8012);
  ASSERT_EQ(row(8012)->_type, 12);
  EXPECT_EQ(row(8012)->_sliverWash->sname, "sliverWash1");
  tapButton(row(8012), "washBtn");
  ASSERT_TRUE(waitRequests("06007", 1));
  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(json(sent("06007").back()), R"({"mod":6,"act":7,"bag_id":8012})");
  tapButton(row(8012), "goldWash0");
  EXPECT_EQ(wash()->_showType, 1);
  EXPECT_EQ(row(8012)->_goldWash->sname, "goldWash1");
  EXPECT_EQ(row(8012)->_sliverWash->sname, "sliverWash0");
  tapButton(row(8012), "goldWash1");  // the selected one does nothing
  EXPECT_EQ(row(8012)->_goldWash->sname, "goldWash1");
  tapButton(row(8012), "washBtn");
  ASSERT_TRUE(waitRequests("06009", 1));
  EXPECT_EQ(json(sent("06009").back()), R"({"mod":6,"act":9,"bag_id":8012})");
  tapButton(row(8012), "sliverWash0");
  EXPECT_EQ(wash()->_showType, 0);
  EXPECT_EQ(row(8012)->_goldWash->sname, "goldWash0");
  tapButton(row(8012), "saveBtn");
  ASSERT_TRUE(waitRequests("06008", 1));
  // The keep request names no piece, unlike the two washes.
  EXPECT_EQ(json(sent("06008").back()), R"({"mod":6,"act":8})");
}

TEST_F(Wash, WashLinesReadAsFiguresAndPendingLinesWithTheirHighest) {
  openUnworn();
  auto closed = row(8012);
  for (const char* t : {"攻击+5%", "气血+120", "暴击+57%", "防御+12.34%"}) EXPECT_TRUE(shows(*closed, t)) << t;
  EXPECT_TRUE(shows(*closed, "点击可洗炼4项属性"));
  EXPECT_FALSE(shows(*row(8013), "攻击+5%")) << "identify 0 shows no lines";
  setPending("3:0.05:1:0.08;1:120:2:150|8012");
  openRow(8012);
  EXPECT_TRUE(shows(*row(8012), "攻击+5%(8%)"));
  EXPECT_TRUE(shows(*row(8012), "气血+120(150)"));
  // The row of 8012 is still open here, so the bag id after "|" is all that keeps this result off
  // it.
  setPending("3:0.07:1:0.08|8011");
  EXPECT_FALSE(shows(*row(8012), "攻击+7%(8%)")) << "a result of another piece shows on no row";
  EXPECT_FALSE(shows(*row(8012), "攻击+5%(8%)")) << "the earlier result went";
  tapButton(row(8012), "saveBtn");
  ASSERT_TRUE(waitRequests("06008", 1));
  setPending("3:0.07:1:0.08");
  EXPECT_FALSE(shows(*row(8012), "攻击+7%(8%)")) << "a text without a piece shows on no row";
}

TEST_F(Wash, APieceThatCannotBeWashedCannotBeOpened) {
  openUnworn();
  EXPECT_TRUE(shows(*row(8014), "该装备不能洗炼"));
  // The point is taken before the scroll, so the scroll position is subtracted below to follow the
  // row up. The tap then really hits the row, and its staying closed is not just a miss.
  const auto p = row(8014)->localToGlobal({450, 60});
  wash()->list()->scrollToRow(wash()->rowIndex(8014));
  frame();
  tap(p.x, p.y - wash()->list()->verticalScrollPosition());
  EXPECT_EQ(row(8014)->_type, 11);
  EXPECT_EQ(wash()->_showItemId, 0);
  openRow(8013);
  EXPECT_EQ(row(8013)->_type, 12) << "a piece without lines still opens";
}

// Two things are told apart here: the page's _showType, which stays 1 after the gold tap, and the
// mode a row shows when opened. A tap opens on silver, so the wash below goes out as 06007, while
// the redraw after a bag change takes up _showType again.
TEST_F(Wash, GoldLastsOverBagChangesButATapOpensOnSilver) {
  openUnworn(8011);
  tapButton(row(8011), "goldWash0");
  openRow(8012);
  ASSERT_EQ(row(8012)->_type, 12);
  EXPECT_EQ(row(8011)->_type, 11);
  EXPECT_EQ(row(8012)->_sliverWash->sname, "sliverWash1") << "opened by a tap: silver";
  EXPECT_EQ(wash()->_showType, 1);
  queueCanned("06007", "silver");
  ASSERT_TRUE(waitEvent("role_data_change", [&] { tapButton(row(8012), "washBtn"); }));
  Value piece = data::DataManager::getBagDataById(Value(8012)).clone();
  // The piece is pushed back unchanged: the bag message alone has to cause the redraw.
  push("08004", Value::array({Value::object({{"type", 1}, {"val", piece}})}));
  frame();
  ASSERT_EQ(wash()->_showItemId, 8012);
  ASSERT_EQ(row(8012)->_type, 12);
  EXPECT_EQ(row(8012)->_goldWash->sname, "goldWash1") << "the bag change reopens on the last mode";
}

// A wash changes only the role data, where the pending text lives, while keeping the result
// changes the piece, hence the two different events waited for.
TEST_F(Wash, TheWashReplyRedrawsTheOpenRowsPendingLines) {
  openWash();
  ASSERT_EQ(ids(wash()->_listArr), (std::vector<int>{8001, 8002, 8003, 8004}));
  openRow(8001);
  queueCanned("06007", "silver");
  ASSERT_TRUE(waitEvent("role_data_change", [&] { tapButton(row(8001), "washBtn"); }));
  frame();
  EXPECT_TRUE(shows(*row(8001), "攻击+7%(8%)"));
  EXPECT_TRUE(shows(*row(8001), "气血+130(150)"));
  queueCanned("06008", "keep");
  ASSERT_TRUE(waitEvent("bag_data_change", [&] { tapButton(row(8001), "saveBtn"); }));
  frame();
  EXPECT_EQ(row(8001)->_type, 12);
  EXPECT_TRUE(shows(*row(8001), "攻击+7%"));
  EXPECT_FALSE(shows(*row(8001), "攻击+7%(8%)")) << "kept: no pending lines";
}

TEST_F(Wash, OnlyNeedYbOfTheGoldReplyIsHeard) {
  openWash();
  openRow(8001);
  // Gold must be selected first, or the wash button would send 06007 and the queued refusal would
  // not be met.
  tapButton(row(8001), "goldWash0");
  ASSERT_EQ(row(8001)->_goldWash->sname, "goldWash1");
  (*server)->queueRefusal("06009", "need_yb");
  ASSERT_TRUE(waitEvent("06009", [&] { tapButton(row(8001), "washBtn"); }));
  frame();
  EXPECT_GT(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 0);
}

TEST_F(Wash, AReopenedRowScrollsItsTopToTheTopWithinTheContent) {
  openUnworn(8011);
  ASSERT_EQ(wash()->_listArr.size(), 5u);
  auto list = wash()->list();
  EXPECT_EQ(list->verticalScrollPosition(), 0);
  // This message opens a row without a tap and closes the one open before it.
  core::MessageManager::dispatch("chose_equip", Value::object({{"itemId", 8012}}));
  frame();
  EXPECT_EQ(row(8011)->_type, 11);
  EXPECT_EQ(row(8012)->_type, 12);
  // A row's top can reach the view's top only if enough content lies below it; otherwise the list
  // stops at its largest scroll position.
  EXPECT_EQ(list->verticalScrollPosition(), std::min(row(8012)->y(), list->maxVerticalScrollPosition()));
  EXPECT_GT(list->verticalScrollPosition(), 0);
  core::MessageManager::dispatch("chose_equip", Value::object({{"itemId", 8015}}));
  frame();
  EXPECT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition()) << "clamped to the content's end";
  // The list stands at its end at this point, so the 0 checked below also shows that the old
  // position is not carried over to the other hero's shorter list.
  tapOn(wash()->strip()->area()->_headBoxArr[1]);
  frame(400);
  core::MessageManager::dispatch("chose_equip", Value::object({{"itemId", 8005}}));
  frame();
  EXPECT_EQ(row(8005)->_type, 12);
  EXPECT_EQ(list->verticalScrollPosition(), 0) << "content shorter than the view stays at the top";
}

}  // namespace
