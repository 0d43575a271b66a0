/*
 * Builds ItemListBox rows for inlay, equipment, merge and choice types and checks what they draw.
 * A test makes a bag row and a config value, passes them with a type number, then searches the
 * finished display tree by name, text or class. The type number alone decides the layout, so the
 * same piece of equipment can be shown collapsed, expanded or as a plain row. Rows go on the stage
 * through place(), which the hit test and the tap depend on.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "Kit2Fixture.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/ItemListBox.h"
#include "platform/display/Stage.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

class GemRowsTest : public Kit2Test {
 protected:
  // The socket count goes into the config and the gems into the bag row, so a test can vary them
  // apart. Inlay entries are split by semicolons and end in the gem's item id: "91:30:4001" is
  // drawn as item4001.
  std::shared_ptr<ItemListBox> piece(int type, const std::string& inlay, int sockets = 3) {
    Value cfg = item(1002);
    cfg.set("equ_inlay_number", sockets);
    Value row = bagRow(6, 1002, Value::object({{"inlay_attr", inlay}, {"intensify_lv", 4}}));
    return place(std::make_shared<ItemListBox>(row, cfg, Value::null(), type));
  }
  // A button with no sname still adds an empty string, so an empty result proves that the row has
  // no KitButton at all.
  static std::vector<std::string> snames(ItemListBox& r) {
    std::vector<std::string> out;
    for (auto* b : ofType<KitButton>(r)) out.push_back(b->sname);
    return out;
  }
};

TEST_F(GemRowsTest, InlayRowsAcrossTheirThreeTypes) {
  // Two gems for three sockets, which is why the collapsed row reads (2/3) and draws two gem
  // borders.
  const std::string two = "91:30:4001;5:120:4101";
  auto collapsed = piece(18, two);
  EXPECT_TRUE(hasText(*collapsed, "点击可镶嵌"));
  EXPECT_TRUE(hasText(*collapsed, "(2/3)"));
  EXPECT_EQ(countNamed(*collapsed, "gemBorder"), 2);
  EXPECT_EQ(countNamed(*collapsed, "item4001"), 1);
  EXPECT_EQ(countNamed(*collapsed, "item4101"), 1);
  EXPECT_FALSE(named(*collapsed, "nameBg1")[0]->touchable());
  EXPECT_TRUE(collapsed->_tapArea->touchable());
  EXPECT_TRUE(snames(*collapsed).empty());

  auto expanded = piece(19, two);
  EXPECT_EQ(expanded->getBounds(expanded.get()).height, 250);
  for (int i = 0; i < 3; ++i) {
    auto s = named(*expanded, "gemBox" + std::to_string(i));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]->width(), 68);
    // Sockets are 68 wide and start 100 apart, leaving a gap of 32; socket 2 starts at TEXT_X +
    // 200.
    EXPECT_EQ(s[0]->x(), ItemListBox::TEXT_X + 100 * i);
  }
  // Socket names count from zero, so gemBox3 would be a fourth socket.
  EXPECT_EQ(countNamed(*expanded, "gemBox3"), 0);
  auto gems = ofType<ItemBox>(*expanded);
  ASSERT_EQ(gems.size(), 3u);  // the row's own box and two gems
  EXPECT_FALSE(gems[1]->touchable());
  EXPECT_DOUBLE_EQ(gems[1]->scaleX(), 0.66);
  EXPECT_EQ(snames(*expanded), (std::vector<std::string>{"gemPutBtn"}));
  EXPECT_EQ(countNamed(*expanded, "gemClose"), 0);
  // A tap on a gem falls through to its socket.
  const auto sb = named(*expanded, "gemBox1")[0]->getBounds(&stage());
  // The point lies 34 in from the socket's left edge, half of its width of 68, where the gem
  // covers it. Bounds are taken in stage space because the hit test starts at the stage.
  auto* hit = stage().hitTest({sb.x + 34, sb.y + 34});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "gemBox1");
  EXPECT_EQ(ItemListBox::socketIndex(hit->name()), 1);

  // The same row switches to type 21 and back. Close marks follow the gems, two here, and not the
  // three sockets. Parts of the old style must go on each switch, or the counts and the button
  // list below would grow.
  expanded->changeStyle(21);
  EXPECT_EQ(countNamed(*expanded, "gemClose"), 2);
  EXPECT_FALSE(named(*expanded, "gemClose")[0]->touchable());
  EXPECT_EQ(snames(*expanded), (std::vector<std::string>{"backBtn"}));
  expanded->changeStyle(19);
  EXPECT_EQ(countNamed(*expanded, "gemClose"), 0);
  EXPECT_EQ(snames(*expanded), (std::vector<std::string>{"gemPutBtn"}));
}

TEST_F(GemRowsTest, SocketsWithoutGemsAndPiecesWithoutSockets) {
  EXPECT_TRUE(hasText(*piece(18, "0"), "(0/3)"));
  // With no gems inlaid there is nothing to take out, so neither style offers a button, yet the
  // sockets are still drawn.
  EXPECT_TRUE(snames(*piece(19, "0")).empty());
  EXPECT_TRUE(snames(*piece(21, "0")).empty());
  EXPECT_EQ(countNamed(*piece(19, "0"), "gemBox2"), 1);
  // A piece without sockets gets a hint in place of the counter, and its tap area is off so that
  // it cannot be expanded.
  auto none = piece(18, "0", 0);
  EXPECT_TRUE(hasText(*none, "蓝色装备才可镶嵌"));
  EXPECT_FALSE(none->_tapArea->touchable());
  EXPECT_FALSE(hasText(*none, "(0/0)"));
}

TEST_F(GemRowsTest, EquipmentWithGemIcons) {
  auto row = piece(13, "91:30:4001;5:120:4101;91:30:4002");
  EXPECT_EQ(textField(*row, "4")->format().color, 0xE60012u);
  auto icons = named(*row, "item4101");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->width(), 30);
  // Icons are 30 wide and stand 35 apart, so the second gem starts at TEXT_X + 35.
  EXPECT_EQ(icons[0]->x(), ItemListBox::TEXT_X + 35);
  EXPECT_EQ(countNamed(*row, "item4002"), 1);
  EXPECT_EQ(static_cast<KitButton*>(row->_choseBtn.get())->caption(), "选 择");
}

TEST_F(GemRowsTest, MergeRowsCountAndCompare) {
  // One merge needs three gems: a stack of two leaves the counter black, a stack of three turns it
  // green.
  for (auto [num, colour] : {std::pair{2, 0x000000u}, std::pair{3, 0x215004u}}) {
    Value gem = bagRow(3, 4001, Value::object({{"num", num}}));
    auto row = place(std::make_shared<ItemListBox>(gem, item(4001), Value::null(), 16));
    auto* count = textField(*row, std::to_string(num) + "/3");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->format().color, colour);
    EXPECT_TRUE(hasText(*row, "点击展开合成"));
    EXPECT_EQ(row->_itemBox->_showNum, num);
  }
  Value gem = bagRow(3, 4001, Value::object({{"num", 5}, {"intensify_lv", 0}}));
  auto row = place(std::make_shared<ItemListBox>(gem, item(4001), Value::null(), 17));
  EXPECT_EQ(row->getBounds(row.get()).height, 250);
  // The stack holds five, but the row shows the three gems that one merge uses.
  EXPECT_TRUE(hasText(*row, "X3"));
  EXPECT_EQ(textField(*row, "X3")->format().size, 40);
  EXPECT_EQ(countNamed(*row, "pos_mid"), 1);
  EXPECT_EQ(countNamed(*row, "item4002"), 1);
  // Badges show the gems' levels; the stored bag row keeps its own.
  EXPECT_TRUE(hasText(*row, "1"));
  EXPECT_TRUE(hasText(*row, "2"));
  EXPECT_EQ(gem.get("intensify_lv").toInt(), 0);
  auto names = snames(*row);
  // Sorted so that the check does not depend on the order in which the buttons were added.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"gemMergeBtn", "maxGemMergeBtn"}));
}

TEST_F(GemRowsTest, DescriptionsCutAtThirtyFive) {
  const std::string s35 = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五";
  Value cfg = item(4001);
  // One character over the limit. The cut counts characters, not bytes: these 35 take 105 bytes in
  // UTF-8.
  cfg.set("detail", s35 + "六");
  Value gem = bagRow(3, 4001, Value::object({{"num", 1}}));
  for (int type : {16, 20}) {
    auto row = place(std::make_shared<ItemListBox>(gem, cfg, Value::null(), type));
    EXPECT_TRUE(hasText(*row, s35 + "...")) << type;
  }
  // Exactly 35 characters is the longest text shown whole, without dots.
  cfg.set("detail", s35);
  EXPECT_TRUE(hasText(*place(std::make_shared<ItemListBox>(gem, cfg, Value::null(), 16)), s35));
}

TEST_F(GemRowsTest, ChoiceRowHasAnUnlimitedCheckBox) {
  auto row = piece(20, "0");
  auto* box = dynamic_cast<ChoseBox*>(row->_choseBtn.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->_maxChoseNum, 9999);
  // Lowering the limit to 1 and setting the chosen count to 1 by hand puts the box at its limit,
  // so the next tap is refused with a toast.
  box->setMax(1);
  box->_nowChoseNum = 1;
  tapOn(*box->_img);
  EXPECT_EQ(toasts, (std::vector<std::string>{"最多只能选择1个"}));
}
