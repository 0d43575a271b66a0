// The strengthening page on the stand-in's "equip" scenario (role level 30): prices and the
// breakthrough box by level, the requests as the stand-in logged them, the redraw after a reply,
// hero and switch choices, refusals, a piece that leaves the bag meanwhile, and the spot the
// strengthening lesson leaves open.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/common/GotoRechargeAlert.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "core/ModuleManager.h"
#include "support/equip/EquipFixture.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"

using modules::common::ItemListBoxPtr;
using platform::Value;

namespace {

// Rows are looked up by bag id on every use because a bag change rebuilds them; a row pointer kept
// across a change would show the old state.
class Strengthen : public testsupport::EquipTest {
 protected:
  ItemListBoxPtr row(int bagId) { return strong()->rowOf(bagId); }
  // The list is scrolled first so that the row lies within reach of the touch. The row has to be
  // closed beforehand, since a touch on the body of an open row closes it and the assertions would
  // fail.
  void openRow(int bagId) {
    strong()->list()->scrollToRow(strong()->rowIndex(bagId));
    frame();
    tapBody(row(bagId));
    ASSERT_EQ(strong()->_showItemId, bagId);
    ASSERT_EQ(row(bagId)->_type, 10);
  }
  // Each call flips the box, so a second call takes the tick away again. The row must be open and
  // at a level that offers the box.
  void tick(int bagId) {
    ASSERT_TRUE(row(bagId)->_breakBox);
    tapOn(row(bagId)->_breakBox);
    frame();
  }
  // The button's name tells which request a tap sends: "str0" is a plain strengthening and "str1"
  // a breakthrough.
  std::string btn(int bagId) { return static_cast<modules::common::ButtomItem*>(row(bagId)->_choseBtn.get())->sname; }
  // A bag delta pushed as the server would after a request.
  void pushPiece(int type, const Value& val) {
    // The tests use two kinds: type 1 carries a whole piece that replaces the stored one, type 3
    // carries just the bag id of a piece to remove.
    push("08004", Value::array({Value::object({{"type", type}, {"val", val}})}));
    frame();
  }
  // The dialog is recognised by its class, so another child of the alert layer does not count as a
  // recharge prompt.
  bool alertShown() {
    const auto& layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (std::dynamic_pointer_cast<modules::common::GotoRechargeAlert>(layer->getChildAt(i))) return true;
    return false;
  }
};

TEST_F(Strengthen, PricesAndTheBreakthroughBoxFollowTheLevels) {
  openStrong();
  ASSERT_TRUE(strong());
  ASSERT_EQ(ids(strong()->_listArr), (std::vector<int>{8001, 8002, 8003, 8004}));
  for (const auto& r : strong()->_listArr) EXPECT_TRUE(shows(*r, "点击可强化"));
  // Silver is the price of the next level, so a piece at 29 costs 30000 and one at 32 costs 33000.
  // The box appears from the role's level 30 upwards, and its tier is the piece's level minus the
  // role's plus one: 32 - 30 + 1 gives tier 3 and 333 gold. Where the table has no next row, both
  // prices read "--".
  struct Case {
    int bag;
    const char* silver;
    bool box;
    const char* gold;
  } cases[] = {
      {8001, "30000", false, ""},  // L 29: below the role's level
      {8002, "31000", true, "131"},  // L 30: tier 1
      {8003, "33000", true, "333"},  // L 32: tier 3
      {8004, "--", true, "--"},      // L 33: tier 4, and no row for level 34
  };
  // Counts the requests over all cases, so each wait is for one more than before: the first piece
  // sends one and the other three send two each, seven in all.
  std::size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bag);
    openRow(c.bag);
    EXPECT_TRUE(shows(*row(c.bag), c.silver));
    EXPECT_TRUE(shows(*row(c.bag), "强 化"));
    EXPECT_EQ(static_cast<bool>(row(c.bag)->_breakBox), c.box);
    if (c.box) {
      tick(c.bag);
      EXPECT_EQ(btn(c.bag), "str1");
      ASSERT_TRUE(row(c.bag)->_needGold);
      EXPECT_EQ(row(c.bag)->_needGold->text(), c.gold);
      tapButton(row(c.bag), "str1");
      ASSERT_TRUE(waitRequests("06006", ++n));
      // The text is compared whole, so the order of the keys matters too. A breakthrough adds type
      // 1 before the bag id; the plain request further down has no type at all.
      EXPECT_EQ(platform::json::stringify(sent("06006").back()),
                R"({"mod":6,"act":6,"type":1,"bag_id":)" + std::to_string(c.bag) + "}");
      EXPECT_EQ(strong()->yb_cost_type, 1);
      tick(c.bag);
      EXPECT_EQ(btn(c.bag), "str0") << "unticking restores the plain strengthen";
      EXPECT_FALSE(row(c.bag)->_needGold);
    }
    tapButton(row(c.bag), "str0");
    ASSERT_TRUE(waitRequests("06006", ++n));
    EXPECT_EQ(platform::json::stringify(sent("06006").back()), R"({"mod":6,"act":6,"bag_id":)" + std::to_string(c.bag) + "}");
    EXPECT_EQ(strong()->yb_cost_type, 0);
  }
  // Touching the open row's body closes it.
  tapBody(row(8004));
  EXPECT_EQ(strong()->_showItemId, 0);
  EXPECT_EQ(row(8004)->_type, 9);
}

TEST_F(Strengthen, TheRowReopensAfterTheReplyTickedOnlyAfterABreakthrough) {
  openStrong();
  openRow(8001);
  const double scroll = strong()->list()->verticalScrollPosition();
  // The reply is queued before the tap, so it is ready when the request arrives.
  queueCanned("06006", "strong");
  ASSERT_TRUE(waitEvent("bag_data_change", [&] { tapButton(row(8001), "str0"); }));
  frame();
  EXPECT_EQ(ids(strong()->_listArr), (std::vector<int>{8001, 8002, 8003, 8004}));
  EXPECT_EQ(strong()->_showItemId, 8001);
  EXPECT_EQ(row(8001)->_type, 10);
  EXPECT_TRUE(shows(*row(8001), "30")) << "the row shows the new level";
  EXPECT_TRUE(shows(*row(8001), "31000")) << "and the next level's price";
  EXPECT_TRUE(row(8001)->_breakBox) << "level 30 has caught up with the role";
  EXPECT_FALSE(row(8001)->_breakBox->_status);
  // The request raises this sign and the bag change that follows takes it down; the redraw in
  // between is what reopens the row.
  EXPECT_FALSE(strong()->ref_Sign);
  // The rebuilt list must stay where the player had scrolled it.
  EXPECT_EQ(strong()->list()->verticalScrollPosition(), scroll);

  // This piece is above the role's level and goes from 33 to 34 by a breakthrough. Opening it also
  // folds row 8001, which the last check relies on.
  openRow(8004);
  tick(8004);
  queueCanned("06006", "break");
  ASSERT_TRUE(waitEvent("bag_data_change", [&] { tapButton(row(8004), "str1"); }));
  frame();
  EXPECT_EQ(strong()->_showItemId, 8004);
  EXPECT_TRUE(shows(*row(8004), "34"));
  ASSERT_TRUE(row(8004)->_breakBox);
  EXPECT_TRUE(row(8004)->_breakBox->_status) << "reopened ticked after a breakthrough";
  EXPECT_EQ(btn(8004), "str1");
  EXPECT_EQ(row(8001)->_type, 9);
}

TEST_F(Strengthen, ABagChangeWithNoRowShownRebuildsClosed) {
  openStrong();
  openRow(8002);
  // Opening and closing the row first shows that the page does not remember it and unfold it again
  // at the next bag change.
  tapBody(row(8002));
  ASSERT_EQ(strong()->_showItemId, 0);
  // The old row is kept alive by this pointer, so a rebuilt one cannot share its address.
  const auto before = row(8003);
  // The piece is cloned so that the stored one stays unchanged until the push delivers the new
  // level.
  Value piece = data::DataManager::getBagDataById(Value(8003)).clone();
  piece.set("intensify_lv", Value("1"));
  pushPiece(1, piece);
  EXPECT_NE(row(8003), before) << "rebuilt";
  for (const auto& r : strong()->_listArr) EXPECT_EQ(r->_type, 9);
}

TEST_F(Strengthen, APieceThatLeavesBetweenRequestAndReplyLeavesNoRow) {
  openStrong();
  openRow(8002);
  tapButton(row(8002), "str0");
  // The request is out but not answered, so the page expects a bag change that would reopen row
  // 8002. The push then removes that very piece, and the page has to cope with an open id that has
  // no row.
  ASSERT_TRUE(strong()->ref_Sign);
  pushPiece(3, Value(8002));
  EXPECT_EQ(ids(strong()->_listArr), (std::vector<int>{8001, 8003, 8004}));
  EXPECT_EQ(strong()->list()->rowCount(), 3);
  // Row 8003 takes the place 8002 had, directly below the first row, so its top equals one row
  // height.
  EXPECT_EQ(row(8003)->y(), row(8001)->rowHeight()) << "restacked";
  EXPECT_FALSE(strong()->ref_Sign);
}

TEST_F(Strengthen, HeroesAndTheUnwornSwitch) {
  openStrong();
  auto strip = strong()->strip();
  // Heads are in strip order, 9001, 9003, 9002, 9004, so index 1 is hero 9003.
  tapOn(strip->area()->_headBoxArr[1]);
  EXPECT_EQ(strong()->_choseHero.get("id").toInt(), 9003);
  EXPECT_EQ(ids(strong()->_listArr), (std::vector<int>{8005}));
  EXPECT_TRUE(shows(*row(8005), "点击可强化"));
  openRow(8005);
  EXPECT_TRUE(shows(*row(8005), "--")) << "no row for level 6";
  tapOn(strip->switchButton());
  frame(400);  // past the press lock
  EXPECT_TRUE(strip->switchOn());
  // Worn and unworn lists exclude each other: turning the switch on clears the hero and every
  // head's mark, and turning it off chooses a hero again.
  EXPECT_TRUE(strong()->_choseHero.isNull());
  EXPECT_EQ(ids(strong()->_listArr), (std::vector<int>{8011, 8012, 8013, 8014, 8015})) << "bag order within a slot";
  for (const auto& h : strip->area()->_headBoxArr) EXPECT_FALSE(h->choseStatus);
  tapOn(strip->switchButton());
  EXPECT_FALSE(strip->switchOn());
  EXPECT_EQ(strong()->_choseHero.get("id").toInt(), 9001) << "the main hero, not the hero chosen before";
  // The id kept here belongs to hero 9003, so it may name a piece that the current list does not
  // hold.
  EXPECT_EQ(strong()->_showItemId, 8005) << "a new choice keeps the shown id";
  tapOn(strip->area()->_headBoxArr[3]);
  EXPECT_TRUE(strong()->_listArr.empty()) << "a hero without equipment";
}

// Hero 9005 has no head in the strip, so none is marked and the page shows the main hero's pieces
// instead. The item from the arguments still opens, as it is one of his.
TEST_F(Strengthen, ABenchHeroInTheArgumentsMarksNoHead) {
  openStrong(platform::json::parse(R"({"page":0,"heroId":9005,"itemId":8001})").value);
  ASSERT_TRUE(strong());
  for (const auto& h : strong()->strip()->area()->_headBoxArr) EXPECT_FALSE(h->choseStatus);
  EXPECT_EQ(strong()->_choseHero.get("id").toInt(), 9001);
  EXPECT_EQ(ids(strong()->_listArr), (std::vector<int>{8001, 8002, 8003, 8004}));
  EXPECT_EQ(strong()->_showItemId, 8001);
}

TEST_F(Strengthen, OnlyNeedYbOfTheReplyOpensTheRechargeDialog) {
  openStrong();
  openRow(8003);
  (*server)->queueRefusal("06006", "need_money");
  // A refusal for lack of silver leaves the row open and brings no dialog, unlike the gold refusal
  // below.
  ASSERT_TRUE(waitEvent("06006", [&] { tapButton(row(8003), "str0"); }));
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(row(8003)->_type, 10);
  (*server)->queueRefusal("06006", "need_yb");
  tick(8003);
  ASSERT_TRUE(waitEvent("06006", [&] { tapButton(row(8003), "str1"); }));
  frame();
  EXPECT_TRUE(alertShown());
  // A refusal changes no bag data, so nothing has taken down the sign that the request raised.
  EXPECT_TRUE(strong()->ref_Sign) << "kept until the next bag change";
  EXPECT_EQ(row(8003)->_type, 10);
}

TEST_F(Strengthen, RepliesOfAnotherShapeAreDropped) {
  openStrong();
  openRow(8001);
  // The first body is no object, and in the other two err is a list or an object instead of plain
  // text. The word need_yb inside them must not be enough to open the dialog. The row stays open,
  // so each pass can tap the same button again.
  for (const char* body : {"[1,2]", R"({"err":["need_yb"]})", R"({"err":{"need_yb":1}})"}) {
    SCOPED_TRACE(body);
    (*server)->queueReply("06006", body);
    ASSERT_TRUE(waitEvent("06006", [&] { tapButton(row(8001), "str0"); }));
    frame();
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(row(8001)->_type, 10);
  }
}

TEST_F(Strengthen, ATouchThatEndsWhileTheListIsThrownOpensNothing) {
  openStrong(platform::json::parse(R"({"page":0,"heroId":null,"itemId":0})").value);
  ASSERT_EQ(strong()->_listArr.size(), 5u);
  auto& t = stage->touches();
  // The touch begins inside the second row, at a point given in the row's own coordinates. It then
  // moves 60 up, with frames in between so that the list starts to drag, and ends 80 above its
  // start.
  const auto p = row(8012)->localToGlobal({450, 60});
  t.began(p.x, p.y);
  frame();
  t.moved(p.x, p.y - 60);
  frame();
  t.ended(p.x, p.y - 80);
  frame();
  EXPECT_EQ(strong()->_showItemId, 0);
  for (const auto& r : strong()->_listArr) EXPECT_EQ(r->_type, 9);
}

TEST_F(Strengthen, ChildrenTakeTheTouchesUntilTheyClose) {
  openStrong();
  tapOn(row(8002)->_itemBox);
  ASSERT_FALSE(testsupport::StubModules::opened.empty());
  EXPECT_EQ(testsupport::StubModules::opened.back().first, "equipInfo.EquipInfo");
  const Value a = testsupport::StubModules::opened.back().second;
  EXPECT_EQ(a.get("type").toInt(), 1);
  EXPECT_EQ(a.get("data").get("heroData").get("id").toInt(), 9001);
  EXPECT_EQ(a.get("data").get("itemData").get("id").toInt(), 8002);
  EXPECT_EQ(strong()->_enterModName, "equipInfo.EquipInfo");
  // The row would unfold if the page still took touches; the shown id staying 0 proves that it
  // does not.
  tapBody(row(8002));
  EXPECT_EQ(strong()->_showItemId, 0) << "no touches while a child is open";
  // The events are dispatched by hand because the children here only record their opening.
  // Changing equipment closes the detail and enters the chooser, and the close event then removes
  // the chooser.
  core::MessageManager::dispatch("change_equip", a);
  EXPECT_EQ(strong()->_enterModName, "equipList.EquipList");
  EXPECT_FALSE(core::ModuleManager::getModule("equipInfo.EquipInfo", false));
  core::MessageManager::dispatch("child_mod_close");
  EXPECT_EQ(strong()->_enterModName, "");
  EXPECT_FALSE(core::ModuleManager::getModule("equipList.EquipList", false));
  // A child is opened once more so that the next event has something to close: choosing a piece
  // ends the child, unfolds row 8003 and gives the page its touches back.
  core::MessageManager::dispatch("show_equip", a);
  core::MessageManager::dispatch("chose_equip", Value::object({{"itemId", 8003}}));
  EXPECT_EQ(strong()->_enterModName, "");
  EXPECT_EQ(strong()->_showItemId, 8003);
  tapBody(row(8001));
  EXPECT_EQ(strong()->_showItemId, 8001) << "touches again after chose_equip";
  // A payload without fields has no item id to read, so the open row has to stay as it is.
  core::MessageManager::dispatch("chose_equip", Value("not an object"));
  EXPECT_EQ(strong()->_showItemId, 8001);
}

TEST_F(Strengthen, TheLessonSpotLiesOnTheFirstRowsButton) {
  const Value main = data::DataManager::getMainHeroData();
  openStrong(Value::object({{"page", 0}, {"heroId", main.get("id")}, {"itemId", 8001}}));
  ASSERT_EQ(strong()->_showItemId, 8001);
  // The spot is fixed on the stage, so it can match the button only while the list stands at its
  // top.
  ASSERT_EQ(strong()->list()->verticalScrollPosition(), 0);
  auto b = row(8001)->_choseBtn;
  ASSERT_TRUE(b);
  const auto r = testsupport::stageBounds(*b);
  // The button has to cover the whole rectangle from 460, 493 to 575, 530, an area 115 wide and 37
  // high. A button that merely overlaps it would leave part of the spot dead.
  EXPECT_LE(r.x, 460);
  EXPECT_LE(r.y, 493);
  EXPECT_GE(r.x + r.width, 575);
  EXPECT_GE(r.y + r.height, 530);
}

TEST_F(Strengthen, AnOpenRowBelowTheWindowScrollsIntoView) {
  openStrong(platform::json::parse(R"({"page":0,"heroId":9001,"itemId":8004})").value);
  ASSERT_EQ(strong()->_showItemId, 8004);
  const auto r = row(8004);
  // Guards the premise: if the open row ended above 490, no scrolling would be needed and the
  // checks below would prove nothing.
  ASSERT_GT(r->y() + r->rowHeight(), 490);
  // The list aims one row height above the open row but cannot pass its end. For example, a row at
  // 300 with height 180 asks for 120, and a list that scrolls no further than 90 stops at 90.
  EXPECT_EQ(strong()->list()->verticalScrollPosition(),
            std::min(r->y() - r->rowHeight(), strong()->list()->maxVerticalScrollPosition()));
  // Index 3 is row 8004; being attached means that the list has it on display and has not left it
  // out as lying outside the window.
  EXPECT_TRUE(strong()->list()->isAttached(3));
}

}  // namespace
