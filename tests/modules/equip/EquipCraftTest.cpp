// The crafting page inside the real equipment host in scenario "equip_panels": which recipes each
// kind box lists, the makeable counts and badges, one expanded row at a time, the craft request
// and its refusal, the refresh on a bag push, the material tip and the product's detail.
#include <gtest/gtest.h>

#include "EquipPanelsFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/ItemBox.h"
#include "modules/common/PublicTimes.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::ItemListBoxPtr;
using modules::equipMake::EquipMakeUI;
using platform::Value;

namespace {

// Works on the crafting page by product id and one-based box number. Products are read from the
// table row of each list row, since a recipe has no piece in the bag yet.
class EquipCraft : public testsupport::EquipPanelsTest {
 protected:
  // The art is filled in before the host builds its page. Page 2 is the same index as the
  // navigation button that leads to crafting.
  void openCraft() {
    fillPanelArt();
    openHost(Value::object({{"page", 2}}));
    ASSERT_TRUE(craft());
  }
  std::vector<int> products() const {
    std::vector<int> out;
    for (const auto& r : craft()->_listArr) out.push_back(r->_itemConfig.get("id").toInt());
    return out;
  }
  ItemListBoxPtr row(int product) const {
    for (const auto& r : craft()->_listArr)
      if (r->_itemConfig.get("id").toInt() == product) return r;
    return nullptr;
  }
  std::vector<std::string> badges() const {
    std::vector<std::string> out;
    for (const auto& b : craft()->_boxes) out.push_back(b->_numText->text());
    return out;
  }
  // Takes the box number from 1 to 6 and turns it into a zero-based index.
  void chooseBox(int n) {
    tapOn(craft()->_boxes[static_cast<std::size_t>(n - 1)]);
    frame();
  }
  // The first item box of the row other than the product's.
  std::shared_ptr<modules::common::ItemBox> material(const ItemListBoxPtr& r) const {
    for (int i = 0; i < r->numChildren(); ++i) {
      auto box = std::dynamic_pointer_cast<modules::common::ItemBox>(r->getChildAt(i));
      if (box && box != r->_itemBox) return box;
    }
    return nullptr;
  }
  // The text is found by name, and the cast relies on that name belonging to a text field. The
  // question mark cannot be mistaken for a count when no such child exists.
  std::string makeNum(const ItemListBoxPtr& r) const {
    for (int i = 0; i < r->numChildren(); ++i)
      if (r->getChildAt(i)->name() == "makeNum")
        return static_cast<platform::TextField*>(r->getChildAt(i).get())->text();
    return "?";
  }
};

TEST_F(EquipCraft, EachBoxListsItsRecipesAtTheRolesLevel) {
  openCraft();
  EXPECT_EQ(craft()->_choseType, 1);
  EXPECT_TRUE(craft()->_boxes[0]->_status);
  EXPECT_TRUE(craft()->_boxes[0]->_light);
  struct Case {
    int box;
    std::vector<int> products;
  } cases[] = {
      {1, {1201}},        // 1210 is one level above the role; 1207 (any row) is in no box
      {2, {1202}}, {3, {1203}},
      {4, {1211, 1204}},  // level descending
      {5, {1205}}, {6, {1206}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    chooseBox(c.box);
    EXPECT_EQ(craft()->_choseType, c.box);
    EXPECT_EQ(products(), c.products);
    // Goes through all the boxes, so a box that stays lit after another was chosen is caught too.
    for (std::size_t i = 0; i < craft()->_boxes.size(); ++i)
      EXPECT_EQ(craft()->_boxes[i]->_status, static_cast<int>(i) + 1 == c.box);
  }
}

TEST_F(EquipCraft, CountsAndBadges) {
  openCraft();
  // 7 of 2001 (3 needed) and 10 of 2002 (2 needed) give 2; box 4 sums 7 and 2, collapsed or not
  EXPECT_EQ(badges(), (std::vector<std::string>{"2", "0", "0", "9", "1", "0"}));
  struct Case {
    int box, product;
    const char* count;
  } cases[] = {{1, 1201, "2"}, {2, 1202, "0"} /* the second material missing */, {3, 1203, "0"} /* material_2 0 */,
               {4, 1204, "7"}, {4, 1211, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    chooseBox(c.box);
    // The row counts must agree with the badges: in box 4, 7 for 1204 and 2 for 1211 add up to the
    // 9 on the badge. For 1201 the count is the smaller of 7 / 3 = 2 and 10 / 2 = 5.
    EXPECT_EQ(makeNum(row(c.product)), c.count);
  }
}

TEST_F(EquipCraft, OneRowExpandedAtATime) {
  openCraft();
  chooseBox(4);
  auto a = row(1211), b = row(1204);
  tapBody(a);
  EXPECT_EQ(a->_type, EquipMakeUI::EXPANDED);
  EXPECT_EQ(craft()->_showItemId, 1211);
  // The row below has to move down by the full height of the expanded one, or the two would
  // overlap.
  EXPECT_DOUBLE_EQ(b->y(), a->y() + a->rowHeight());
  // Expanding the second row collapses the first. A further tap on the expanded row closes it too
  // and resets _showItemId to 0, which stands for no expanded row.
  tapBody(b);
  EXPECT_EQ(a->_type, EquipMakeUI::COLLAPSED);
  EXPECT_EQ(b->_type, EquipMakeUI::EXPANDED);
  EXPECT_EQ(craft()->_showItemId, 1204);
  tapBody(b);
  EXPECT_EQ(b->_type, EquipMakeUI::COLLAPSED);
  EXPECT_EQ(craft()->_showItemId, 0);
}

TEST_F(EquipCraft, CraftingSendsOrRefusesAndTheBagPushRefreshes) {
  openCraft();
  chooseBox(2);
  tapBody(row(1202));
  tapButton(row(1202), "makeBtn");
  // The refusal happens on the page. That nothing was sent shows further down, where the first
  // logged request is the one for 1201.
  EXPECT_EQ(toasts, std::vector<std::string>{"材料不足"});
  chooseBox(1);
  tapBody(row(1201));
  EXPECT_TRUE(shows(*row(1201), "7/3"));
  queueCanned("06015", "make");
  tapButton(row(1201), "makeBtn");
  ASSERT_TRUE(waitRequests("06015", 1));
  EXPECT_EQ(platform::json::stringify(sent("06015")[0]), R"({"mod":6,"act":15,"item_id":1201})");
  // The counts come from the pushed bag and not from a subtraction on the page: 7 less the 3
  // needed would leave 4, but the expanded row must read 1/3.
  ASSERT_TRUE(pumpUntil([&] { return badges()[0] == "0"; }));
  // 1 of 2001 and 8 of 2002 left: only one cloth armour more; the expanded row shows it
  EXPECT_EQ(badges(), (std::vector<std::string>{"0", "0", "0", "1", "0", "0"}));
  EXPECT_EQ(row(1201)->_type, EquipMakeUI::EXPANDED);
  EXPECT_EQ(makeNum(row(1201)), "0");
  EXPECT_TRUE(shows(*row(1201), "1/3"));
  EXPECT_TRUE(data::DataManager::getBagDataById(Value(8060)).isObject());
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(EquipCraft, OpeningThePageClearsTheHostsBadge) {
  // TIMES is static and read by the host, so it is set before the host opens. The first flag is
  // the one behind the equipment badge.
  modules::common::PublicTimes::TIMES = Value::array({1, 0, 0});
  openHost();
  ASSERT_TRUE(host()->_equipUI->badge());
  tapOn(host()->_equipUI->nav()->buttons()[2]);
  frame();
  ASSERT_TRUE(craft());
  EXPECT_FALSE(modules::common::PublicTimes::flagSet(0));
  // The badge may be gone, detached or hidden; each of these counts as cleared.
  EXPECT_FALSE(host()->_equipUI->badge() && host()->_equipUI->badge()->parent() && host()->_equipUI->badge()->visible());
}

TEST_F(EquipCraft, TheMaterialTipShowsWhileHeld) {
  openCraft();
  tapBody(row(1201));
  auto m = material(row(1201));
  ASSERT_TRUE(m);
  const auto b = m->getBounds(stage.get());
  // Only the start of the touch is sent, so the finger stays down while the tip is examined. The
  // point is the centre of the box in stage coordinates.
  stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
  frame();
  ASSERT_TRUE(craft()->_tips);
  EXPECT_TRUE(shows(*craft()->_tips, "精铁"));
  EXPECT_TRUE(shows(*craft()->_tips, "锻造用的精铁"));
  EXPECT_DOUBLE_EQ(craft()->_tips->y(), EquipMakeUI::TIP_Y);
  // The tip is centred in a width of 640; one 300 wide would start at 170.
  EXPECT_DOUBLE_EQ(craft()->_tips->x(), (640 - craft()->_tips->width()) / 2);
  stage->touches().ended(b.x + b.width / 2, b.y + b.height / 2);
  frame();
  EXPECT_FALSE(craft()->_tips);
  EXPECT_FALSE(registered(ModuleName::EQUIP_INFO));
}

TEST_F(EquipCraft, TheProductsDetailGetsACopyOfTheTableRow) {
  openCraft();
  tapOn(row(1201)->_itemBox);
  frame();
  ASSERT_TRUE(detail());
  EXPECT_EQ(detail()->mode(), 1);
  EXPECT_EQ(detail()->_itemData.get("item_id").toInt(), 1201);
  EXPECT_FALSE(craft()->touchable());
  EXPECT_EQ(craft()->_enterModName, ModuleName::EQUIP_INFO);
  const Value cached = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(1201));
  // item_id belongs to the copy handed to the detail. Written into the cached table row, it would
  // be seen by every later reader of that row.
  EXPECT_FALSE(cached.has("item_id"));
  tapOn(detail()->button("backBtn"));
  frame();
  EXPECT_FALSE(registered(ModuleName::EQUIP_INFO));
  // While the detail is open the page takes no touches and remembers the module's name. Going back
  // must undo both, or the page would stay blocked.
  EXPECT_TRUE(craft()->touchable());
  EXPECT_EQ(craft()->_enterModName, "");
}

}  // namespace
