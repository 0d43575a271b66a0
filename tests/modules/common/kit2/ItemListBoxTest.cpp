/*
 * Drives the item row and its check box with taps on an offscreen stage and reads the outcome from
 * the display list, the widgets' fields and the captured toasts. A row is built from a bag, shop
 * or exchange record, the matching item configuration, a wearer or null, and a row type that
 * decides which controls and texts are expected. Rows that must take touches, or that build on
 * their first showing, go onto the stage through place; the others are plain locals that are
 * inspected directly. The fixture reloads tables, role and textures for each test, so the numbers
 * expected here rest on its defaults.
 */
#include <gtest/gtest.h>

#include "Kit2Fixture.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Stage.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

class ItemListBoxTest : public Kit2Test {
 protected:
  // Taps the check box of a row on the stage.
  void tick(ChoseBox& box) { tapOn(*box._img); }
};

TEST_F(ItemListBoxTest, CheckBoxLimits) {
  auto unlimited = place(std::make_shared<ChoseBox>(0), 10, 10);
  EXPECT_EQ(unlimited->_maxChoseNum, 9999);
  unlimited->setMax(0);
  EXPECT_EQ(unlimited->_maxChoseNum, 0);
  // With a limit of 0 both taps are refused, and each refusal sends its own toast, hence the same
  // message twice.
  tick(*unlimited);
  tick(*unlimited);
  EXPECT_FALSE(unlimited->_status);
  EXPECT_EQ(toasts, (std::vector<std::string>{"最多只能选择0个", "最多只能选择0个"}));

  toasts.clear();
  auto box = place(std::make_shared<ChoseBox>(2), 100, 10);
  int changes = 0;
  // Counts change events, so the test can tell an accepted tap from a refused one: tick and untick
  // give 2, and the refused tap further down leaves it at 2.
  box->addEventListener(ChoseBox::CHOSE_CHANGE, platform::EventListener::anonymous([&](platform::Event&) { ++changes; }));
  tick(*box);
  EXPECT_TRUE(box->_status);
  EXPECT_EQ(box->_img->name(), "choseBox1");
  // At the limit a ticked box can still be unticked.
  box->_nowChoseNum = 2;
  tick(*box);
  EXPECT_FALSE(box->_status);
  EXPECT_EQ(changes, 2);
  // The box is unticked again and the count of 2 set above still meets the limit of 2, so this tap
  // ends in a toast and no event.
  tick(*box);
  EXPECT_FALSE(box->_status);
  EXPECT_EQ(toasts, (std::vector<std::string>{"最多只能选择2个"}));
  EXPECT_EQ(changes, 2);

  // An unsellable item: the limit is told first, the refusal below the limit.
  toasts.clear();
  auto unsellable = place(std::make_shared<ChoseBox>(1, false), 200, 10);
  unsellable->_nowChoseNum = 1;
  tick(*unsellable);
  unsellable->_nowChoseNum = 0;
  tick(*unsellable);
  EXPECT_FALSE(unsellable->_status);
  EXPECT_EQ(toasts, (std::vector<std::string>{"最多只能选择1个", "此物品不可出售"}));
  // setChose and setUnChose send nothing.
  box->setChose();
  box->setUnChose();
  EXPECT_EQ(changes, 2);
}

// Takes the box off the stage and brings it back under another parent. If it listened only after
// its first showing, the final tap would go unanswered.
TEST_F(ItemListBoxTest, CheckBoxIgnoresTouchesOffStage) {
  auto box = std::make_shared<ChoseBox>(5);
  place(box);
  box->removeFromParent();
  auto holder = place(std::make_shared<platform::Sprite>());
  holder->addChild(box);  // back on the stage: listens again
  tick(*box);
  EXPECT_TRUE(box->_status);
}

TEST_F(ItemListBoxTest, DescriptionsCutByCharacter) {
  // Thirty characters, but 90 bytes in UTF-8. A cut that counted bytes would shorten the first
  // case, which must come through whole.
  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  struct Case {
    int rowType;
    int itemType;
    std::string detail;
    std::string shown;
  };
  // The length allowed depends on row type and item type together. Row type 3 shows 30 characters
  // for item type 1 but 35 for item type 4, and row type 22 shows 10 for item type 3. A text of
  // exactly the limit stays whole; one character more is replaced by three dots, so 31 characters
  // become 30 and "...".
  const Case cases[] = {
      {3, 1, thirty, thirty},
      {3, 1, thirty + "多", thirty + "..."},
      {24, 7, thirty + "ab", thirty + "..."},
      {22, 3, "一二三四五六七八九十", "一二三四五六七八九十"},
      {22, 3, "一二三四五六七八九十多", "一二三四五六七八九十..."},
      {3, 4, thirty + "一二三四五", thirty + "一二三四五"},
      {3, 4, thirty + "一二三四五六", thirty + "一二三四五..."},
  };
  for (const auto& c : cases) {
    Value cfg = Value::object({{"type", c.itemType}, {"item_name", "名"}, {"detail", c.detail}, {"item_ico", 239}});
    Value rec = Value::object({{"type", c.itemType}, {"item_ico", 239}, {"num", 1}});
    // The row has to be on the stage before its text is looked up, because a type 3 row builds its
    // content on its first showing.
    auto row = place(std::make_shared<ItemListBox>(rec, cfg, Value::null(), c.rowType));
    EXPECT_TRUE(hasText(*row, c.shown)) << c.rowType << " " << c.shown;
    row->removeFromParent(true);
  }
}

TEST_F(ItemListBoxTest, ItemBlockByItemType) {
  // The extra field replaces bagRow's default attri_val of 30, so the "+45" expected below must
  // come from this record.
  Value sword = bagRow(7, 1001, Value::object({{"attri_val", 45}}));
  ItemListBox row(sword, item(1001), Value::null(), 1);
  EXPECT_TRUE(hasText(row, "攻击"));
  EXPECT_EQ(textField(row, "+45")->format().color, 0xE60012u);
  // The inner box carries the bag record: 7 is the id of the bag row, while 1001 is the item's id.
  EXPECT_EQ(row._itemBox->_itemData.get("id").toInt(), 7);
  EXPECT_FALSE(row._itemBox->needBorder);
  EXPECT_EQ(countNamed(row, "heroNull"), 0);  // no slot background in a row
  // Manuals show their kind; gems outside types 3/20 nothing.
  Value manual = bagRow(8, 3001, Value::object({{"attri_val", 12}}));
  ItemListBox m(manual, item(3001), Value::null(), 2);
  EXPECT_TRUE(hasText(m, "+12"));
  // item hands out a copy, so the changed description stays inside this test and the shared table
  // keeps its own.
  Value gemCfg = item(4001);
  gemCfg.set("detail", "镶嵌于装备");
  ItemListBox gem(bagRow(9, 4001), gemCfg, Value::null(), 1);
  EXPECT_FALSE(hasText(gem, "镶嵌于装备"));
  auto gemInBag = place(std::make_shared<ItemListBox>(bagRow(9, 4001), gemCfg, Value::null(), 3));
  EXPECT_TRUE(hasText(*gemInBag, "镶嵌于装备"));
  // The wearer's head.
  ItemListBox worn(sword, item(1001), Value::object({{"hero_id", 101}, {"rank", 3}}), 1);
  auto heads = ofType<TeamHeadBox>(worn);
  // Stops the test here if the head is absent, since heads[0] is read next.
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0]->_type, 4);
  EXPECT_EQ(heads[0]->x(), 340);
}

TEST_F(ItemListBoxTest, ControlsByType) {
  struct Case {
    int type;
    int itemId;
    std::string caption;  // "" = no button
    std::string sname;
    bool checkBox;
  };
  // Row type and item together choose the control. Within type 3, items 239 and 1001 get the use
  // button, 2001 the make button, 4001 the inlay button and 5102 none. An empty caption with
  // checkBox false means that neither control may appear.
  const Case cases[] = {
      {1, 1001, "选 择", "", false},      {2, 3001, "", "", true},          {3, 239, "使 用", "equipBtn", false},
      {3, 1001, "使 用", "equipBtn", false}, {3, 2001, "打 造", "makeBtn", false}, {3, 4001, "镶 嵌", "gemInlayBtn", false},
      {3, 5102, "", "", false},            {4, 2001, "", "", true},          {7, 239, "兑 换", "", false},
      {8, 5102, "兑 换", "", false},        {22, 239, "兑 换", "backBtn", false}, {23, 239, "兑 换", "backBtn", false},
      {24, 239, "", "", false},            {13, 1001, "选 择", "", false},    {20, 4001, "", "", true},
      {6, 239, "", "", false},             {30, 239, "", "", false},
  };
  for (const auto& c : cases) {
    // Adds the row type to each failure message from this pass, as the checks below don't name the
    // case.
    SCOPED_TRACE(c.type);
    auto row = place(std::make_shared<ItemListBox>(bagRow(1, c.itemId), item(c.itemId), Value::null(), c.type));
    auto buttons = ofType<KitButton>(*row);
    if (c.caption.empty()) {
      EXPECT_TRUE(buttons.empty());
    } else {
      ASSERT_EQ(buttons.size(), 1u);
      EXPECT_EQ(buttons[0]->caption(), c.caption);
      EXPECT_EQ(buttons[0]->sname, c.sname);
      EXPECT_EQ(buttons[0]->parent(), row.get());
      // The field and the display list must hold the same button, because other tests reach the
      // control through _choseBtn.
      EXPECT_EQ(row->_choseBtn.get(), buttons[0]);
    }
    EXPECT_EQ(ofType<ChoseBox>(*row).size(), c.checkBox ? 1u : 0u);
    // Every row shows the name and the frame.
    EXPECT_TRUE(hasText(*row, item(c.itemId).get("item_name").toText()));
    // The frame takes two images of 306 points, together the 612 points expected as the row's
    // width.
    EXPECT_EQ(countNamed(*row, "choseBoxBg"), 2);
    row->removeFromParent(true);
  }
}

TEST_F(ItemListBoxTest, SellModeLabelAndRefusal) {
  // This row is read without being put on the stage, so a sell row has to be complete once
  // constructed, unlike a type 3 row.
  ItemListBox cheap(bagRow(1, 2001), item(2001), Value::null(), 4);
  ASSERT_NE(cheap._sellText, nullptr);
  EXPECT_EQ(cheap._sellText->text(), "10银币");
  auto token = place(std::make_shared<ItemListBox>(bagRow(2, 239), item(239), Value::null(), 4, 0));
  EXPECT_EQ(token->_sellText->text(), "不可出售");
  // _choseBtn holds a check box in sell rows and a button in others. The static cast checks
  // nothing, so it is valid only while row type 4 keeps a ChoseBox there.
  auto* box = static_cast<ChoseBox*>(token->_choseBtn.get());
  // A limit of 9999 rules out the limit toast, so the refusal below has to come from the item
  // itself.
  EXPECT_EQ(box->_maxChoseNum, 9999);
  tick(*box);
  EXPECT_FALSE(box->_status);
  EXPECT_EQ(toasts, (std::vector<std::string>{"此物品不可出售"}));
}

TEST_F(ItemListBoxTest, ExchangeRowsShowPriceLevelAndExtraLines) {
  // The fixture's role is level 30, below the 35 asked for here. From the same record, type 22
  // shows the price without a level line, while type 23 shows the 35 in red.
  Value exchange = Value::object({{"item_id", 239}, {"need_point", 80}, {"need_level", 35}});
  ItemListBox reached(exchange, item(239), Value::null(), 22);
  EXPECT_EQ(textField(reached, "80")->format().color, 0x0E6708u);
  EXPECT_FALSE(hasText(reached, "需要 等级"));
  ItemListBox below(exchange, item(239), Value::null(), 23);
  EXPECT_EQ(textField(below, "35")->format().color, 0x9F0219u);

  // The extras go into the first record only, and the configuration passed second stays plain. The
  // "gold" image, the "x3" and the later desc line must therefore be read from the first record.
  Value pill = item(239);
  pill.set("img", "gold");
  pill.set("needNum", "x3");
  ItemListBox seven(pill, item(239), Value::null(), 7);
  EXPECT_EQ(textField(seven, item(239).get("detail").toText())->y(), ItemListBox::LINE1 + 30);
  EXPECT_EQ(countNamed(seven, "gold"), 1);
  EXPECT_TRUE(hasText(seven, "x3"));
  Value soul = item(5102);
  soul.set("desc", "可兑换魂魄");
  ItemListBox eight(soul, item(5102), Value::null(), 8);
  EXPECT_TRUE(hasText(eight, "可兑换魂魄"));
}

TEST_F(ItemListBoxTest, StyleChangesSwapOnlyTheControlBetweenUseAndSell) {
  auto row = place(std::make_shared<ItemListBox>(bagRow(1, 2001, Value::object({{"num", 6}})), item(2001),
                                                 Value::null(), 3));
  ASSERT_TRUE(row->isBuilt());
  auto name = row->_nameText;
  auto box = row->_itemBox;
  // Counted before any switch. Changing to the style already set must leave the count as it is,
  // and going from 3 to 4 and back must return to it, so a control or label left behind would show
  // up.
  const int children = row->numChildren();
  row->changeStyle(3);
  EXPECT_EQ(row->numChildren(), children);
  row->changeStyle(4);
  // Compares pointers, not contents: name and item box must be the very objects built before, with
  // just the control replaced.
  EXPECT_EQ(row->_nameText, name);
  EXPECT_EQ(row->_itemBox, box);
  EXPECT_EQ(ofType<ChoseBox>(*row).size(), 1u);
  EXPECT_NE(row->_sellText, nullptr);
  EXPECT_TRUE(ofType<KitButton>(*row).empty());
  row->changeStyle(3);
  EXPECT_EQ(row->_nameText, name);
  EXPECT_EQ(row->_itemBox, box);
  EXPECT_TRUE(ofType<ChoseBox>(*row).empty());
  EXPECT_EQ(row->_sellText, nullptr);
  EXPECT_EQ(ofType<KitButton>(*row).size(), 1u);
  EXPECT_EQ(row->numChildren(), children);
}

TEST_F(ItemListBoxTest, BagRowsWaitForTheirFirstShowing) {
  auto row = std::make_shared<ItemListBox>(bagRow(1, 2001), item(2001), Value::null(), 3);
  EXPECT_FALSE(row->isBuilt());
  // Before the first showing the row has a single placeholder child, yet it already reports its
  // full 612 by 121, so a list can stack rows that aren't built.
  EXPECT_EQ(row->numChildren(), 1);
  EXPECT_EQ(row->width(), 612);
  EXPECT_EQ(row->height(), 121);
  // Sell mode before it was ever shown: the check box exists already.
  row->changeStyle(4);
  EXPECT_EQ(ofType<ChoseBox>(*row).size(), 1u);
  place(row);
  EXPECT_TRUE(row->isBuilt());
  EXPECT_EQ(countNamed(*row, "placeholder"), 0);
  // The build must take over the check box made by changeStyle. Adding one of its own would give 2
  // here.
  EXPECT_EQ(ofType<ChoseBox>(*row).size(), 1u);
  EXPECT_NE(row->_sellText, nullptr);
  EXPECT_EQ(ofType<ItemBox>(*row).size(), 1u);
  // Later showings keep the build.
  auto box = row->_itemBox;
  row->removeFromParent();
  place(row);
  // The same pointer after a second showing proves that the content was not built again.
  EXPECT_EQ(row->_itemBox, box);
}

TEST_F(ItemListBoxTest, ShopRowPricesAndBoughtCount) {
  // The two prices are equal, one a number and the other a text. They must compare as equal,
  // giving one coin and no "reduce" mark. A maximum of -1 must also suppress the bought count, so
  // "1/-1" may not appear.
  Value same = Value::object({{"item_id", 239}, {"price", 100}, {"sale_price", "100"}, {"buy_number", 1},
                              {"max_buy_number", -1}});
  ItemListBox plain(same, item(239), Value::null(), 25);
  EXPECT_EQ(countNamed(plain, "gold"), 1);
  EXPECT_EQ(countNamed(plain, "reduce"), 0);
  EXPECT_FALSE(hasText(plain, "1/-1"));
  EXPECT_EQ(textField(plain, "100")->format().color, 0x1D651Cu);
  // Measured in the row's own coordinates: a shop row is 170 points high, against 121 for a bag
  // row.
  EXPECT_EQ(plain.getBounds(&plain).height, 170);

  // A sale price of 80 below 100 brings a second price with its own coin, the "reduce" and "hide"
  // images once each, and "2/5" from the two purchase numbers.
  Value sale = Value::object({{"item_id", 239}, {"price", 100}, {"sale_price", 80}, {"buy_number", 2},
                              {"max_buy_number", 5}});
  ItemListBox cut(sale, item(239), Value::null(), 25);
  EXPECT_EQ(countNamed(cut, "gold"), 2);
  EXPECT_EQ(countNamed(cut, "reduce"), 1);
  EXPECT_EQ(countNamed(cut, "hide"), 1);
  // As an untouchable object, the mark doesn't take taps meant for what lies under it.
  EXPECT_FALSE(named(cut, "reduce")[0]->touchable());
  EXPECT_TRUE(hasText(cut, "80"));
  EXPECT_TRUE(hasText(cut, "2/5"));
  // The full description, dark red, name above the box.
  EXPECT_EQ(textField(cut, item(239).get("detail").toText())->format().color, 0x5E1109u);
  EXPECT_LT(cut._nameText->y(), cut._itemBox->y());
}

TEST_F(ItemListBoxTest, ARowIsLockedForAFifthOfASecondAfterAButtonPress) {
  auto row = place(std::make_shared<ItemListBox>(bagRow(1, 1001), item(1001), Value::null(), 1), 14, 100);
  int presses = 0;
  row->_choseBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener::anonymous([&](platform::Event& e) {
    auto* te = platform::TouchEvent::cast(e);
    // The cast can give null for an event of another kind, and only a touch that ended on the
    // button counts as a press.
    if (te && te->getTouch(row->_choseBtn.get(), platform::TouchPhase::Ended)) ++presses;
  }));
  // The button's centre is worked out once in stage coordinates, so all three taps hit the same
  // point and differ only in time.
  const auto b = row->_choseBtn->getBounds(&stage());
  const double bx = b.x + b.width / 2, by = b.y + b.height / 2;
  tap(bx, by);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(row->pressLocked());
  // The item box and the button itself are dead meanwhile.
  EXPECT_EQ(stage().hitTest({60, 150}), &stage());
  frames(10);  // about 0.17 s
  tap(bx, by);
  EXPECT_EQ(presses, 1);
  // Twenty frames are about 0.33 s, past the lock of 0.2 s. The dead tap at 0.17 s must not
  // restart the lock, or the row would still be locked here.
  frames(10);
  EXPECT_FALSE(row->pressLocked());
  EXPECT_EQ(stage().hitTest({60, 150}), row->_itemBox.get());
  tap(bx, by);
  EXPECT_EQ(presses, 2);

}

TEST_F(ItemListBoxTest, SocketIndexIsParsedStrictly) {
  // Just the exact prefix followed by digits gives an index. A missing number, a sign, a blank, a
  // trailing letter or another case gives none, and so does 99999999999, which doesn't fit an int
  // and must not be clamped or wrapped.
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"gemBox0", 0},          {"gemBox12", 12},        {"gemBox", std::nullopt}, {"gemBox-1", std::nullopt},
      {"gemBox1a", std::nullopt}, {"gemBox 1", std::nullopt}, {"GemBox1", std::nullopt}, {"gemBox+1", std::nullopt},
      {"gemBox99999999999", std::nullopt}, {"tapArea", std::nullopt}};
  for (const auto& [name, idx] : cases) EXPECT_EQ(ItemListBox::socketIndex(name), idx) << name;
}
