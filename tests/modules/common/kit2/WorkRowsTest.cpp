/*
 * Checks list rows of types 9 to 12, 14 and 15: strengthening, washing and crafting, mostly as a
 * collapsed and an expanded form of each. A test first stores bag, role or table data through the
 * fixture, then builds a row, and reads back its texts, names, colours and positions. That order
 * matters because a row takes its numbers from the shared DataManager tables when it is built or
 * restyled. Later taps, changeStyle, resetStyle and showWashRes calls then show what an existing
 * row replaces, keeps or ignores.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Kit2Fixture.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/StarBox.h"
#include "platform/display/Stage.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;
using data::DataManager;

class WorkRowsTest : public Kit2Test {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the rows below are added to the table that
    // DataManager hands out. rows refers to that same table, so the pushes need no write back.
    Kit2Test::SetUp();
    // Strengthening rows for the levels the cases reach.
    Value rows = DataManager::getConfigData(DataManager::T_EQU_STRENGTHEN);
    // The costs encode their level, so an expected text tells which row and column it came from:
    // level 31 gives cost 3100 and tp1_cost 1031.
    for (int lv : {30, 31, 34})
      rows.push(Value::object({{"strengthen_id", 1}, {"lv", lv}, {"cost", lv * 100}, {"tp1_cost", lv + 1000},
                               {"tp2_cost", lv + 2000}, {"tp3_cost", lv + 3000}}));
  }
  // Replaces the whole bag with this one piece and gives the row the same data, so bag and row
  // agree on the level. The default type 10 is the expanded form; 9 is the collapsed one.
  std::shared_ptr<ItemListBox> strengthRow(int pieceLevel, int type = 10) {
    Value row = bagRow(5, 1001, Value::object({{"intensify_lv", pieceLevel}, {"attri_val", 40}}));
    setBag(Value::array({row}));
    return place(std::make_shared<ItemListBox>(row, item(1001), Value::null(), type));
  }
  // The cast is unchecked and the pointer is dereferenced, so call this only on a row that has a
  // button. A collapsed strengthening row has a null _choseBtn.
  static KitButton& mainButton(ItemListBox& r) { return *static_cast<KitButton*>(r._choseBtn.get()); }
};

TEST_F(WorkRowsTest, StrengthenRowsShowLevelsValuesAndCost) {
  auto collapsed = strengthRow(3, 9);
  EXPECT_TRUE(hasText(*collapsed, "当前等级"));
  EXPECT_TRUE(hasText(*collapsed, "点击可强化"));
  EXPECT_EQ(collapsed->_choseBtn, nullptr);
  EXPECT_EQ(countNamed(*collapsed, "tapArea"), 1);

  // The role must be stored before the row is built. At role level 50 a piece at level 30 gets no
  // breakthrough box, whereas under the fixture's own role BreakthroughStepsAndGoldCost expects
  // one for the same piece.
  setRole(Value::object({{"level", 50}}));
  auto row = strengthRow(30);
  EXPECT_EQ(row->getBounds(row.get()).height, 243);
  EXPECT_EQ(textField(*row, "30")->format().color, 0x036317u);
  EXPECT_EQ(textField(*row, "31")->format().color, 0x036317u);
  EXPECT_TRUE(hasText(*row, "+45"));  // 40 + rate 5
  EXPECT_TRUE(hasText(*row, "3100"));  // cost of level 31
  EXPECT_EQ(row->_breakBox, nullptr);  // the piece is below the role
  EXPECT_EQ(mainButton(*row).caption(), "强 化");
  EXPECT_EQ(mainButton(*row).sname, "str0");
  // Centred at (505, 185) of the row, under the lesson's open rectangle once the row is first.
  const auto b = mainButton(*row).getBounds(row.get());
  EXPECT_NEAR(b.x + b.width / 2, 505, 0.5);
  EXPECT_NEAR(b.y + b.height / 2, 185, 0.5);
  // ext 1 on such a row changes the type only.
  auto below = strengthRow(30, 9);
  below->changeStyle(10, 1);
  EXPECT_EQ(below->_type, 10);
  EXPECT_EQ(below->_breakBox, nullptr);
  EXPECT_EQ(mainButton(*below).sname, "str0");
  // A level without a row costs "--".
  EXPECT_TRUE(hasText(*strengthRow(40), "--"));
}

TEST_F(WorkRowsTest, BreakthroughStepsAndGoldCost) {
  struct Case {
    int piece;
    bool box;
    std::string gold;
  };
  // No role is set here, so the fixture's applies: level 29 gets no box, 30 and 33 do. The gold
  // for 30 is tp1_cost of the level 31 row, 31 + 1000 = 1031. For 33 dashes are expected although
  // SetUp adds a level 34 row.
  const Case cases[] = {{29, false, ""}, {30, true, "1031"}, {33, true, "--"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    auto row = strengthRow(c.piece);
    ASSERT_EQ(row->_breakBox != nullptr, c.box);
    if (!c.box) continue;
    tapOn(*row->_breakBox->_img);
    EXPECT_EQ(mainButton(*row).caption(), "突破");
    EXPECT_EQ(mainButton(*row).sname, "str1");
    ASSERT_NE(row->_needGold, nullptr);
    EXPECT_EQ(row->_needGold->text(), c.gold);
    frames(30);
    tapOn(*row->_breakBox->_img);
    EXPECT_EQ(mainButton(*row).caption(), "强化");
    EXPECT_EQ(mainButton(*row).sname, "str0");
    EXPECT_EQ(row->_needGold, nullptr);
    EXPECT_EQ(countNamed(*row, "needGold"), 0);
    // A third tap goes back to breakthrough mode. The count of exactly one catches a gold text
    // that the second tap left on the row, which a check of _needGold alone would miss.
    tapOn(*row->_breakBox->_img);
    EXPECT_EQ(countNamed(*row, "needGold"), 1);
    // Detaches the row before the next case places its own.
    row->removeFromParent(true);
  }
  // Rebuilt after a breakthrough, the page keeps the row in breakthrough mode.
  auto row = strengthRow(30, 9);
  // The same call as in the strengthening test, but here the piece qualifies for a box, so the
  // second argument also switches the mode.
  row->changeStyle(10, 1);
  ASSERT_NE(row->_breakBox, nullptr);
  EXPECT_TRUE(row->_breakBox->_status);
  EXPECT_EQ(mainButton(*row).sname, "str1");
  EXPECT_EQ(row->_needGold->text(), "1031");
}

TEST_F(WorkRowsTest, WashColumnsAndPercentages) {
  // Entries are split by semicolons and hold attribute, value, colour index and a fourth number
  // that this form does not show. Fractions read as percentages and whole numbers as they are.
  // 0.57 * 100 falls just below 57 in floating point and must still read 57%, while 0.12345 is cut
  // to 12.34%.
  Value piece = bagRow(6, 1002, Value::object({{"identify", "3:0.25:1:0.5;5:0.57:2:1;7:0.12345:3:1;1:12:4:20"}}));
  setBag(Value::array({piece}));
  auto row = place(std::make_shared<ItemListBox>(piece, item(1002), Value::null(), 11));
  struct Cell {
    std::string text;
    double x, y;
    std::uint32_t colour;
  };
  // Entries fill the left column from top to bottom, then the right one 170 further on. The third
  // field picks the colour, so the four cells use four different ones.
  const Cell cells[] = {{"攻击+25%", ItemListBox::TEXT_X, ItemListBox::LINE1, 0x00E414},
                        {"命中+57%", ItemListBox::TEXT_X, ItemListBox::LINE2, 0x01DCC2},
                        {"暴击+12.34%", ItemListBox::TEXT_X + 170, ItemListBox::LINE1, 0xE001E6},
                        {"气血+12", ItemListBox::TEXT_X + 170, ItemListBox::LINE2, 0xDDAF01}};
  for (const auto& c : cells) {
    auto* t = textField(*row, c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->x(), c.x) << c.text;
    EXPECT_EQ(t->y(), c.y) << c.text;
    EXPECT_EQ(t->format().color, c.colour) << c.text;
    EXPECT_EQ(t->format().font, "outline");
  }
  EXPECT_TRUE(hasText(*row, "点击可洗炼2项属性"));
  EXPECT_TRUE(row->touchable());
}

TEST_F(WorkRowsTest, AnUnwashablePieceRefusesTouchesForGood) {
  Value cfg = item(1002);
  // The slot count comes from the item's table row, and as a string. Zero slots make the row show
  // the refusal text and stop taking touches.
  cfg.set("equ_identify_number", "0");
  Value piece = bagRow(6, 1002);
  auto row = place(std::make_shared<ItemListBox>(piece, cfg, Value::null(), 11));
  EXPECT_TRUE(hasText(*row, "该装备不能洗炼"));
  EXPECT_FALSE(row->touchable());
  // Neither a change to the expanded type nor the passing of frames may make the row touchable
  // again.
  row->changeStyle(12);
  EXPECT_FALSE(row->touchable());
  frames(30);
  EXPECT_FALSE(row->touchable());
}

TEST_F(WorkRowsTest, ExpandedWashShowsResultsOfThisPieceOnly) {
  Value piece = bagRow(6, 1002, Value::object({{"identify", "3:0.25:1:0.5;5:40:2:80"}}));
  setBag(Value::array({piece}));
  // The number after the bar is the bag id the results belong to. It is 6 here, the id of the
  // piece above, so they are shown; the fourth field of an entry goes in brackets, 0.5 as (50%)
  // and 80 as (80).
  setRole(Value::object({{"dentify_attri", "3:0.3:2:0.5;5:60:3:80|6"}}));
  auto row = place(std::make_shared<ItemListBox>(piece, item(1002), Value::null(), 12));
  EXPECT_EQ(row->getBounds(row.get()).height, 408);
  auto& layer = *row->_washLayer;
  EXPECT_TRUE(hasText(layer, "攻击+25%"));
  EXPECT_TRUE(hasText(layer, "命中+40"));
  // The second line of current values sits 26 below LINE1 and that of the results 27 below, so the
  // two columns do not share one line step.
  EXPECT_EQ(textField(layer, "命中+40")->y(), ItemListBox::LINE1 + 26);
  EXPECT_TRUE(hasText(layer, "攻击+30%(50%)"));
  EXPECT_EQ(textField(layer, "命中+60(80)")->y(), ItemListBox::LINE1 + 27);
  // Buttons and prices.
  ASSERT_NE(row->_sliverWash, nullptr);
  EXPECT_EQ(row->_sliverWash->sname, "sliverWash1");
  EXPECT_EQ(row->_goldWash->sname, "goldWash0");
  EXPECT_TRUE(hasText(*row, "800"));
  EXPECT_TRUE(hasText(*row, "20"));
  std::vector<std::string> snames;
  for (auto* b : ofType<KitButton>(*row)) snames.push_back(b->sname);
  // Sorting makes the comparison independent of child order. Comparing the whole list also proves
  // that the row holds no further KitButton.
  std::sort(snames.begin(), snames.end());
  EXPECT_EQ(snames, (std::vector<std::string>{"goldWash0", "saveBtn", "sliverWash1", "washBtn"}));

  // Another piece's results, and none at all.
  row->showWashRes(DataManager::getWashDataByData(Value("3:0.3:2:0.5|99")));
  // Results for bag id 99 do not belong to piece 6. The layer must drop the earlier results and
  // keep the current values, and null does the same.
  EXPECT_EQ(texts(layer), (std::vector<std::string>{"攻击+25%", "命中+40"}));
  row->showWashRes(Value::null());
  EXPECT_EQ(texts(layer), (std::vector<std::string>{"攻击+25%", "命中+40"}));
  // Other types ignore it.
  auto other = place(std::make_shared<ItemListBox>(piece, item(1002), Value::null(), 11));
  const int n = other->numChildren();
  other->showWashRes(DataManager::getWashDataByData(Value("3:0.3:2:0.5|6")));
  EXPECT_EQ(other->numChildren(), n);
}

TEST_F(WorkRowsTest, MissingGoldWashPriceReadsErr) {
  // The price table is emptied before the row is built, because the row looks the price up while
  // building.
  DataManager::setConfigData(DataManager::T_YB_COST, Value::array());
  Value piece = bagRow(6, 1002);
  auto row = place(std::make_shared<ItemListBox>(piece, item(1002), Value::null(), 12));
  EXPECT_EQ(textField(*row, "err")->name(), "goldPrice");
}

TEST_F(WorkRowsTest, CraftRowsCountMaterials) {
  // The product needs 5 of each material, and the scarcer one limits the count: 2 / 5 gives 0
  // although 9 / 5 gives 1.
  setBag(Value::array({bagRow(1, 2001, Value::object({{"num", 2}})), bagRow(2, 2002, Value::object({{"num", 9}}))}));
  auto collapsed = place(std::make_shared<ItemListBox>(Value::null(), item(1002), Value::null(), 14));
  EXPECT_EQ(textField(*collapsed, "0")->name(), "makeNum");
  EXPECT_EQ(textField(*collapsed, "0")->format().color, 0xFA100Cu);
  EXPECT_TRUE(hasText(*collapsed, "点击可打造"));
  EXPECT_EQ(ofType<StarBox>(*collapsed).size(), 1u);
  EXPECT_EQ(collapsed->_itemBox->_itemData.get("id").toInt(), 1002);

  auto row = place(std::make_shared<ItemListBox>(Value::null(), item(1002), Value::null(), 15));
  EXPECT_EQ(row->getBounds(row.get()).height, 260);
  EXPECT_TRUE(hasText(*row, "2/5"));
  EXPECT_TRUE(hasText(*row, "9/5"));
  EXPECT_TRUE(hasText(*row, "3000"));
  // One box for the product and one for each of the two materials.
  EXPECT_EQ(ofType<ItemBox>(*row).size(), 3u);
  EXPECT_EQ(static_cast<KitButton*>(row->_choseBtn.get())->sname, "makeBtn");
  // More of the first material: one piece.
  setBag(Value::array({bagRow(1, 2001, Value::object({{"num", 5}})), bagRow(2, 2002, Value::object({{"num", 9}}))}));
  // The row already exists when the bag changes, so it is rebuilt to count again: 5 / 5 and 9 / 5
  // both give 1.
  row->resetStyle();
  EXPECT_EQ(textField(*row, "1")->name(), "makeNum");
}
