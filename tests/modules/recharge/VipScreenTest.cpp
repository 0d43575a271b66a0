// The VIP screen on the scenario's five levels: the default tab and the stamp, choosing by tap
// and not by drag, the gift items (counts on copies of the item rows, nothing for "" and "0"),
// the item tip and the ways out.
#include <gtest/gtest.h>

#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/vip/VipUI.h"
#include "support/recharge/PaymentFixture.h"

using modules::vip::VipShowBox;
using modules::vip::VipUI;
using platform::Value;

namespace {

// Sets the player's level before opening, since the default tab and the stamp are worked out while
// the screen is built.
class VipScreen : public testsupport::PaymentTest {
 protected:
  VipUI& ui() { return *vipUi(); }
  // Looks for the mark on the tabs themselves, so it tests what is drawn. Returns -1 if no tab is
  // marked; with several marks it reports a failure and returns the last one.
  int chosen() {
    int n = -1, count = 0;
    for (std::size_t i = 0; i < ui().tabs().size(); ++i)
      if (ui().tabs()[i]->_choseStatus) n = static_cast<int>(i), ++count;
    EXPECT_LE(count, 1) << "one tab at a time";
    return n;
  }
  // Without args the screen gets an empty value, which means that no way back was given.
  void openAt(const Value& vip, const Value& args = Value()) {
    setRole(Value::object({{"vip_lv", vip}}));
    open(core::ModuleName::VIP, args);
    ASSERT_TRUE(vipUi());
  }
};

}  // namespace

// Tab i stands for level i + 1, so the player's level is itself the index of the next one: VIP 3
// gives index 3, level 4. Levels outside the rows, negative ones too, give the last row, and an
// empty table gives -1.
TEST(VipDefaultTab, NextLevelToReachOrTheLast) {
  struct Case {
    int vip, rows, index;
  } cases[] = {{0, 5, 0}, {3, 5, 3}, {4, 5, 4}, {5, 5, 4}, {9, 5, 4}, {-1, 5, 4}, {0, 0, -1}};
  for (const auto& c : cases) EXPECT_EQ(VipUI::defaultIndex(c.vip, c.rows), c.index) << c.vip << "/" << c.rows;
}

TEST_F(VipScreen, OpensOnTheNextLevelWithTheStampOnlyWhereReached) {
  struct Case {
    Value vip;
    int tab;
    bool stamp;
  } cases[] = {{Value("0"), 0, false}, {Value("3"), 3, false}, {Value("5"), 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vip.toText());
    openAt(c.vip);
    ASSERT_EQ(ui().tabs().size(), 5u);
    EXPECT_EQ(chosen(), c.tab);
    ASSERT_TRUE(ui().showBox());
    EXPECT_EQ(ui().showBox()->_myData["id"].toInt(), c.tab + 1);
    // At VIP 3 the chosen tab is level 4, not yet reached, so it has no stamp. At VIP 5 the last
    // tab is level 5 itself, which is reached.
    EXPECT_EQ(static_cast<bool>(ui().showBox()->_stamp), c.stamp);
    // Leaving makes the next case open the screen anew with its own role, instead of finding it
    // already built.
    open(core::ModuleName::HOME);
  }
}

TEST_F(VipScreen, TabsStackAndChooseOnTapButNotOnDrag) {
  openAt(Value("3"));
  const auto& tabs = ui().tabs();
  const double h = tabs[0]->getBounds(tabs[0].get()).bottom();
  // The tabs follow each other with a gap of 3: with a height of 50, tab 2 would stand at 2 * 53 =
  // 106.
  for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i]->y(), static_cast<double>(i) * (h + 3));
  EXPECT_EQ(tabs[0]->_idText->format().font, "vip");
  // Level 3 opens on tab 3, so the list goes back to its top to begin the drag from a known
  // position.
  ui().tabList()->scrollToTop();
  frame();
  dragAndBack(tabs[2], 60);
  frames(60);
  EXPECT_EQ(chosen(), 3) << "a drag chooses nothing";
  settle();
  tapVisible(tabs[2]);
  EXPECT_EQ(chosen(), 2);
  EXPECT_TRUE(ui().showBox()->_stamp) << "level 3 is reached at VIP 3";
  EXPECT_EQ(ui().showBox()->_myData["id"].toInt(), 3);
}

TEST_F(VipScreen, GiftItemsStandOnCopiesOfTheirRows) {
  openAt(Value("0"));  // level 1: "2001:2;2001:5"
  // Both gifts are the same item with different counts. If the count were written to the shared
  // row, both boxes would show the same number.
  const auto& items = ui().showBox()->_items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->_showNum, 2);
  EXPECT_EQ(items[1]->_showNum, 5);
  EXPECT_EQ(ui().showBox()->_itemNames[0]->text(), "精铁");
  EXPECT_LT(items[0]->x(), items[1]->x());
  // The middle of the gift panel. The mean of both x values plus 45 has to meet it within half a
  // unit.
  const double panelMid = VipShowBox::GIFT_X + VipShowBox::GIFT_W / 2;
  EXPECT_NEAR((items[0]->x() + items[1]->x()) / 2 + 45, panelMid, 0.5) << "spread evenly";
  // The scenario's privileges text is longer than its box, which scrolls it.
  const auto& detail = ui().showBox()->_detailBox;
  // The box keeps its fixed height while the text inside is taller, which is what makes scrolling
  // necessary.
  EXPECT_EQ(detail->height(), VipShowBox::DETAIL_H);
  EXPECT_GT(ui().showBox()->_detailText->height(), VipShowBox::DETAIL_H);
  EXPECT_EQ(ui().showBox()->_detailText->format().hAlign, platform::text::HAlign::Left);
  // Reads the row again from the table after the gifts were drawn; a "num" here would leak into
  // other users of that item.
  const Value cached = data::DataManager::getConfigDataById("base_item", Value(2001));
  EXPECT_FALSE(cached.has("num")) << "the shared row is not written";
  // Level 1's gifts were on show before, so an empty list also proves that the old items were
  // removed.
  for (int tab : {1, 2}) {  // "" and "0"
    settle();
    tapVisible(ui().tabs()[static_cast<std::size_t>(tab)]);
    EXPECT_EQ(chosen(), tab);
    EXPECT_TRUE(ui().showBox()->_items.empty()) << tab;
  }
}

// The last text holds an unknown id, an empty pair and a pair without an id. Each is dropped
// without stopping the others.
TEST(VipGifts, UnknownItemsAndStrayPairsAreSkipped) {
  data::DataManager::reset();
  EXPECT_TRUE(VipShowBox::giftsOf(Value("0")).empty());
  EXPECT_TRUE(VipShowBox::giftsOf(Value("")).empty());
  EXPECT_TRUE(VipShowBox::giftsOf(Value()).empty());
  EXPECT_TRUE(VipShowBox::giftsOf(Value("999:1;;:3")).empty());
}

TEST_F(VipScreen, ItemTipCutsTheDetailAndGoesAtTouchEnd) {
  const Value row = data::DataManager::getConfigDataById("base_item", Value(2001));
  // The row from the table is changed in place, and the screen reads that same row, so this must
  // come before opening.
  row.set("detail", Value("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十末"));  // 31
  openAt(Value("0"));
  const auto box = ui().showBox()->_items[0];
  const auto b = box->getBounds(stage.get());
  stage->touches().began(b.x + 10, b.y + 10);
  frame();
  ASSERT_TRUE(ui().tip());
  const auto t = ui().tip()->getBounds(stage.get());
  EXPECT_NEAR(t.x + t.width / 2, 320, 1) << "centred across the screen";
  std::vector<std::string> texts;
  // The tip also holds children that are not text. The cast picks the text fields in child order:
  // the name first, then the detail.
  for (int i = 0; i < ui().tip()->numChildren(); ++i)
    if (auto* f = dynamic_cast<platform::TextField*>(ui().tip()->getChildAt(i).get())) texts.push_back(f->text());
  // Of the 31 characters 30 are kept and "..." is added; the cut counts characters, not bytes.
  EXPECT_EQ(texts, (std::vector<std::string>{"精铁", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十..."}));
  // The tip lives as long as the touch, so ending the touch must remove it by the next frame.
  stage->touches().ended(b.x + 10, b.y + 10);
  frame();
  EXPECT_FALSE(ui().tip());
}

// Without a "back" argument the recharge screen is the target; otherwise the given module name is
// used as it stands.
TEST_F(VipScreen, CloseReturnsToTheOpener) {
  struct Case {
    Value args;
    std::string to;
  } cases[] = {{Value(), "recharge.Recharge"},
               {Value::object({{"back", Value("card.Card")}}), "card.Card"},
               {Value::object({{"back", Value("roleInfo.RoleInfo")}}), "roleInfo.RoleInfo"}};
  for (const auto& c : cases) {
    openAt(Value("2"), c.args);
    const auto b = ui().closeBtn()->getBounds(stage.get());
    // Closing happens on touch down. The touch is ended after the new module is up, so the next
    // case starts without one.
    stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(pumpUntil([&] { return currentModule() == c.to; })) << c.to;
    stage->touches().ended(b.x + b.width / 2, b.y + b.height / 2);
    frame();
    settle();
  }
}

TEST_F(VipScreen, RechargeButtonAndRoleChange) {
  openAt(Value("1"));
  const int before = chosen();
  // Opening at VIP 4 would choose tab 4, and level 2 on the current tab is now reached. Both stay
  // as they were, so the player's choice is not disturbed, while the bar is refilled.
  pushRole(Value::object({{"vip_lv", Value("4")}, {"yb", Value("99")}}));
  EXPECT_EQ(ui().topPro()->ybText->text(), "99");
  EXPECT_EQ(chosen(), before) << "the chosen tab stays";
  EXPECT_FALSE(ui().showBox()->_stamp) << "the stamp stays as drawn";
  tapOn(ui().showBox()->_btn);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == core::ModuleName::RECHARGE; }));
}
