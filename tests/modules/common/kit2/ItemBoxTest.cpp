/*
 * Checks ItemBox and the boxes built around it. ItemBox goes by the type in its record: it draws
 * icon, border, count and level badge itself, or hands the work to an EquipBox for type 2 and a
 * GestBox for type 6. Two constructor flags ask for the count and the level, and later changes
 * take effect within those limits. The remaining tests cover empty slots, the merge box, the info
 * panel and the shared press tip, which is put on the stage while a finger is down and taken off
 * again on release.
 */
#include <gtest/gtest.h>

#include "Kit2Fixture.h"
#include "data/DataManager.h"
#include "modules/common/EquipBox.h"
#include "modules/common/GestMergeBox.h"
#include "modules/common/InfoBox.h"
#include "modules/common/ItemBox.h"
#include "modules/common/TipsArea.h"
#include "modules/common/itemtips/ItemTips.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

class ItemBoxTest : public Kit2Test {};

TEST_F(ItemBoxTest, EmptyRecordDrawsNothingAndTakesNoTouches) {
  // Both flags are on, and still a record of type 0 yields no children, so the touch below passes
  // through to the stage.
  auto box = place(std::make_shared<ItemBox>(Value::object({{"type", 0}}), true, true), 100, 100);
  EXPECT_EQ(box->numChildren(), 0);
  EXPECT_TRUE(box->getBounds(box.get()).isEmpty());
  EXPECT_EQ(stage().hitTest({120, 120}), &stage());
  EXPECT_EQ(box->_showNum, 0);
}

TEST_F(ItemBoxTest, PartsByItemType) {
  // The flags name the parts that the box must create itself. They are all false for types 2 and
  // 6, where the inner box does the drawing.
  struct Case {
    int type;
    bool icon, border, count, badge;
  };
  // Counts and levels asked for every time: only props, materials and gems carry the badge.
  const Case cases[] = {{1, true, true, true, true},  {3, true, true, true, true},   {4, true, true, true, true},
                        {5, true, true, true, false}, {7, true, true, true, false},  {8, true, true, true, false},
                        {2, false, false, false, false}, {6, false, false, false, false}};
  for (const auto& c : cases) {
    // Adds the item type to any failure message, as the checks in the loop are otherwise the same
    // for all types.
    SCOPED_TRACE(c.type);
    auto box = std::make_shared<ItemBox>(
        Value::object({{"type", c.type}, {"item_ico", 239}, {"rank", 3}, {"num", 4}, {"intensify_lv", 2}}), true,
        true);
    EXPECT_EQ(box->_icon != nullptr, c.icon);
    EXPECT_EQ(box->_border != nullptr, c.border);
    EXPECT_EQ(box->_numText != nullptr, c.count);
    EXPECT_EQ(box->_levelBg != nullptr, c.badge);
    // For types 2 and 6 the number shown stays 0 after building, even though a count was asked
    // for.
    EXPECT_EQ(box->_showNum, c.count ? 4 : 0);
    if (c.count) {
      EXPECT_EQ(box->_numText->text(), "4");
    }
    if (c.badge) {
      EXPECT_EQ(box->_levelText->text(), "2");
    }
    EXPECT_EQ(box->_equipBox != nullptr, c.type == 2);
    EXPECT_EQ(box->_gestBox != nullptr, c.type == 6);
  }
}

TEST_F(ItemBoxTest, BorderCappedAtFiveAndNoneForRankZero) {
  // Ranks above 5 use border 5, a rank given as text works like a number, and a rank of 0 or none
  // at all gives no border.
  const std::pair<Value, std::string> cases[] = {{Value(7), "smBorder5"}, {Value(5), "smBorder5"},
                                                 {Value("2"), "smBorder2"}, {Value(0), ""}, {Value(), ""}};
  for (const auto& [rank, border] : cases) {
    Value rec = Value::object({{"type", 1}, {"item_ico", 239}});
    // An undefined value stands for a record without the rank key, which is a different case from
    // a rank of 0.
    if (!rank.isUndefined()) rec.set("rank", rank);
    ItemBox box(rec);
    if (border.empty()) {
      EXPECT_EQ(box._border, nullptr);
    } else {
      ASSERT_NE(box._border, nullptr);
      EXPECT_EQ(box._border->name(), border);
      EXPECT_NE(box._border->texture(), nullptr);
    }
  }
  // Equipment slots cap the same way.
  auto equip = std::make_shared<ItemBox>(Value::object({{"type", 2}, {"item_ico", 1001}, {"rank", 9}, {"equ_type", 1}}));
  EXPECT_EQ(countNamed(*equip, "smBorder5"), 1);
}

TEST_F(ItemBoxTest, ChangeNumPicksPartOfTheStackAndRestoresIt) {
  ItemBox box(Value::object({{"type", 3}, {"item_ico", 2001}, {"rank", 1}, {"num", 4}}), true);
  // Zero is a real choice and is shown as "0". A negative number instead restores the whole stack
  // of 4 from the record.
  box.changeNum(0);
  EXPECT_EQ(box._showNum, 0);
  EXPECT_EQ(box._numText->text(), "0");
  box.changeNum(-1);
  EXPECT_EQ(box._showNum, 4);
  EXPECT_EQ(box._numText->text(), "4");

  ItemBox noCount(Value::object({{"type", 3}, {"item_ico", 2001}, {"num", 4}}));
  // A box built without a count ignores the call, so its number stays 0.
  noCount.changeNum(2);
  EXPECT_EQ(noCount._showNum, 0);
  EXPECT_EQ(noCount._numText, nullptr);

  // Counts asked for on equipment: stored, never shown.
  ItemBox equip(Value::object({{"type", 2}, {"item_ico", 1001}, {"num", 1}, {"equ_type", 1}}), true);
  equip.changeNum(3);
  EXPECT_EQ(equip._showNum, 3);
  EXPECT_EQ(equip._numText, nullptr);
}

TEST_F(ItemBoxTest, ChangeLvReachesOnlyEquipmentShownWithLevels) {
  const Value sword = Value::object({{"type", 2}, {"item_ico", 1001}, {"rank", 2}, {"equ_type", 1}, {"intensify_lv", 3}});
  ItemBox withLv(sword, false, true);
  ASSERT_NE(withLv._equipBox, nullptr);
  EXPECT_EQ(withLv._equipBox->_levelText->text(), "3");
  // The new level is passed on to the inner equipment box, which must have been built with a level
  // text to show it.
  withLv.changeLv(7);
  EXPECT_EQ(withLv._equipBox->_levelText->text(), "7");

  ItemBox noLv(sword);
  noLv.changeLv(7);
  EXPECT_EQ(noLv._equipBox->_levelText, nullptr);
  EXPECT_FALSE(hasText(noLv, "7"));

  ItemBox gem(Value::object({{"type", 4}, {"item_ico", 4001}, {"intensify_lv", 1}}), false, true);
  // A gem keeps the level from its record: its badge is on show, yet changeLv does not reach it.
  gem.changeLv(7);
  EXPECT_EQ(gem._levelText->text(), "1");
}

TEST_F(ItemBoxTest, TheBoxIsTheTouchTargetOfAllItsParts) {
  auto box = place(std::make_shared<ItemBox>(
                       Value::object({{"type", 1}, {"item_ico", 239}, {"rank", 3}, {"num", 9}}), true),
                   200, 300);
  // Over the count text and over the icon alike.
  EXPECT_EQ(stage().hitTest({270, 375}), box.get());
  EXPECT_EQ(stage().hitTest({210, 310}), box.get());
  EXPECT_EQ(stage().hitTest({295, 395}), &stage());
  box->setTouchable(false);
  EXPECT_EQ(stage().hitTest({210, 310}), &stage());
}

TEST_F(ItemBoxTest, PressTipsStandAboveOrBelowTheFinger) {
  auto rec = Value::object({{"type", 1}, {"item_ico", 239}, {"rank", 3}, {"item_name", "侠客令"}, {"detail", "拜访"}});
  // The side changes between 280 and 281. At 281 the tip stands 220 above the finger, with its top
  // at 61; at 280 it goes 50 below, with its top at 330. The box is placed so that the finger is
  // 40 in from its top and left.
  for (auto [y, top] : {std::pair{281, 61}, std::pair{280, 330}}) {
    auto box = place(std::make_shared<ItemBox>(rec), 20, y - 40);
    box->enableTips();
    // Called twice to show that repeating it still gives a single tip on a press, as counted
    // below.
    box->enableTips();
    began(60, y);
    auto& tip = ItemTips::getInstance();
    ASSERT_EQ(tip.parent(), &stage());
    EXPECT_EQ(tip.x(), 175);
    EXPECT_EQ(tip.y(), top);
    EXPECT_EQ(tip.nameLabel->text(), "侠客令");
    int tips = 0;
    for (const auto& c : stage().children()) tips += c.get() == &tip;
    EXPECT_EQ(tips, 1);
    ended(60, y);
    EXPECT_EQ(tip.parent(), nullptr);
    // Removed before the next round places its own box near the same spot.
    box->removeFromParent(true);
  }
}

TEST_F(ItemBoxTest, TipIsASingleton) {
  // The constructor refuses outside callers, so getInstance is the way to get the tip, and it
  // returns the same object on each call.
  EXPECT_THROW(ItemTips(), std::logic_error);
  EXPECT_EQ(&ItemTips::getInstance(), &ItemTips::getInstance());
}

TEST_F(ItemBoxTest, EmptySlotBackgrounds) {
  // Positions 1 to 4 have a background of their own; 0 and the unknown 9 fall back to heroNull.
  const std::pair<int, const char*> equip[] = {{0, "heroNull"}, {1, "arm_box"}, {2, "clothes_box"},
                                               {3, "shoe_box"}, {4, "jewelry_box"}, {9, "heroNull"}};
  for (auto [pos, bg] : equip) {
    EquipBox box(Value::null(), pos);
    ASSERT_EQ(box.numChildren(), 1) << pos;
    EXPECT_EQ(box.getChildAt(0)->name(), bg);
  }
  // With the third argument false an empty slot draws no background either.
  EquipBox bare(Value::null(), 0, false);
  EXPECT_EQ(bare.numChildren(), 0);

  const std::pair<int, const char*> gest[] = {{5, "out_ack"}, {6, "inside_ack"}, {7, "light_ack"}, {8, "air_ack"},
                                              {0, "heroNull"}};
  for (auto [pos, bg] : gest) {
    GestBox box(Value::null(), pos);
    ASSERT_EQ(box.numChildren(), 1) << pos;
    EXPECT_EQ(box.getChildAt(0)->name(), bg);
  }
  GestBox hidden(Value::null(), 5, false);
  EXPECT_EQ(hidden.numChildren(), 0);
  // A material slot whatever its record.
  GestBox material(Value::object({{"type", 6}, {"item_ico", 3001}, {"rank", 3}}), 5, true, 2);
  ASSERT_EQ(material.numChildren(), 1);
  EXPECT_EQ(material.getChildAt(0)->name(), "gestboxBg");
}

TEST_F(ItemBoxTest, SlotWithItemCentresIconAndPlacesBadgeAndPlusMark) {
  EquipBox box(Value::object({{"type", 2}, {"item_ico", 1001}, {"rank", 2}, {"intensify_lv", ""}}), 1, true, true, true);
  auto icon = named(box, "item1001");
  ASSERT_EQ(icon.size(), 1u);
  // An icon of 90 centred in a slot of 100 leaves 5 on each side.
  EXPECT_EQ(icon[0]->x(), 5);
  EXPECT_EQ(icon[0]->y(), 5);
  ASSERT_NE(box._levelBg, nullptr);
  // The badge is placed from the icon's lower left corner: x is -7, just outside the slot, and y
  // is 73.
  EXPECT_EQ(box._levelBg->x(), 5 - 20 + 8);
  EXPECT_EQ(box._levelBg->y(), 5 + 90 - 12 - 10);
  // An empty level is shown as 0, not as an empty badge.
  EXPECT_EQ(box._levelText->text(), "0");
  ASSERT_NE(box._addSign, nullptr);
  // The plus mark is 30 in size and keeps 10 from the lower right corner, so both coordinates are
  // 60.
  EXPECT_EQ(box._addSign->x(), 100 - 10 - 30);
  EXPECT_EQ(box._addSign->y(), 100 - 10 - 30);
  // Manuals show the level as it stands.
  GestBox gest(Value::object({{"type", 6}, {"item_ico", 3001}, {"rank", 3}, {"intensify_lv", "12"}}), 5);
  EXPECT_TRUE(hasText(gest, "12"));
}

TEST_F(ItemBoxTest, MergeBoxLightsFillInOrderWhateverMaterialIsOwned) {
  // The bag holds just the third material, slot 2 is unused and the others are not owned. One
  // light is on, and it is lightSide1: lights count owned materials and do not mark which slot
  // they belong to.
  setBag(Value::array({bagRow(1, 2002, Value::object({{"num", 2}}))}));
  auto recipe = Value::object({{"gest_id", 3001}, {"material_1", 2001}, {"material_2", 0}, {"material_3", 2002},
                               {"material_4", 9999}});
  auto box = place(std::make_shared<GestMergeBox>(recipe));
  EXPECT_EQ(box->_lightNum, 1);
  EXPECT_EQ(countNamed(*box, "lightSide1"), 1);
  EXPECT_EQ(countNamed(*box, "lightSide2"), 0);
  auto points = named(*box->frame, "gestPoint");
  ASSERT_EQ(points.size(), 1u);
  // On the top mark.
  auto marks = named(*box->cornerLayer, "mergeBoxPoint");
  ASSERT_EQ(marks.size(), 4u);
  // Marks come in build order with the top one first, and the lit point sits 2 to the right of its
  // mark.
  EXPECT_EQ(points[0]->x(), marks[0]->x() + 2);
  EXPECT_EQ(marks[0]->y(), -5);
  EXPECT_EQ(marks[1]->x(), 150 - 15);
  // Only the frame layer takes touches; the name plate does not.
  EXPECT_FALSE(box->lightLayer->touchable());
  EXPECT_FALSE(box->cornerLayer->touchable());
  EXPECT_FALSE(named(*box, "gestNameBg")[0]->touchable());
  EXPECT_EQ(box->frame->scaleX(), 0.8);
  // At a scale of 0.8 a frame of 150 takes up 120, and centring that in 170 gives x = 25.
  EXPECT_EQ(box->frame->x(), (170 - 120) / 2);
}

TEST_F(ItemBoxTest, MergeBoxBorderOfAnUnknownRankDrawsNothing) {
  // The recipe carries an id alone, so the rank has to come from the base item table that is set
  // here.
  data::DataManager::setConfigData(data::DataManager::T_BASE_ITEM,
                                   Value::array({Value::object({{"id", 3009}, {"item_name", "残卷"}, {"rank", 7}})}));
  GestMergeBox box(Value::object({{"gest_id", 3009}}));
  auto border = named(box, "smBorder7");
  ASSERT_EQ(border.size(), 1u);
  // The rank is not capped here as it is in ItemBox, so the name asks for a border with no
  // texture. The image stays in the tree, and drawing it must still work.
  EXPECT_EQ(static_cast<platform::Image*>(border[0])->texture(), nullptr);
  EXPECT_EQ(box._lightNum, 0);
  render().snap();  // draws without a texture
}

TEST_F(ItemBoxTest, InfoBoxShowsTheLatestItemWithoutCountOrBadge) {
  auto info = place(std::make_shared<InfoBox>(), 20, 200);
  int closes = 0;
  info->addEventListener(InfoBox::CLOSE, platform::EventListener::anonymous([&](platform::Event&) { ++closes; }));
  info->setShowItem(bagRow(1, 239, Value::object({{"num", 5}})), item(239));
  auto firstBox = info->_itemBox;
  // The second item reuses the ItemBox of the first, so the old icon and name must be gone
  // afterwards. Both stacks hold several items, yet no count may appear.
  info->setShowItem(bagRow(2, 2001, Value::object({{"num", 7}})), item(2001));
  EXPECT_EQ(info->_itemBox, firstBox);
  EXPECT_EQ(info->_nameText->text(), "精铁");
  EXPECT_FALSE(hasText(*info, "侠客令"));
  EXPECT_EQ(countNamed(*info, "item2001"), 1);
  EXPECT_EQ(countNamed(*info, "item239"), 0);
  EXPECT_EQ(info->_itemBox->_numText, nullptr);
  EXPECT_EQ(info->_itemBox->_levelBg, nullptr);
  EXPECT_EQ(info->_itemBox->x(), 70);
  // Close sends "close" at the end of the touch.
  const auto b = info->_closeBtn->getBounds(&stage());
  // The press alone must not close the panel; the event comes with the release.
  began(b.x + 10, b.y + 10);
  EXPECT_EQ(closes, 0);
  ended(b.x + 10, b.y + 10);
  EXPECT_EQ(closes, 1);
  // A panel that was never given an item must also survive being disposed.
  InfoBox never;
  never.dispose();
}

TEST_F(ItemBoxTest, TipsAreaSizeAndTexts) {
  TipsArea tip(Value::object({{"name", "铁布衫"}, {"desc", "提高防御"}}));
  auto bg = named(tip, "bookInfoBg");
  ASSERT_EQ(bg.size(), 1u);
  // The background is checked at 297 by 124, together with both texts from the record.
  EXPECT_EQ(bg[0]->width(), 297);
  EXPECT_EQ(bg[0]->height(), 124);
  EXPECT_TRUE(hasText(tip, "铁布衫"));
  EXPECT_TRUE(hasText(tip, "提高防御"));
}
