/*
 * Draws one offered bonus as a card and marks it when it is picked. The constructor lays out the
 * card with placeholder figures, setData() overwrites them from an offer and may run again for a
 * new one. select() and unselect() touch only this card's highlight, so releasing the other cards
 * is up to the caller.
 */
#include "modules/activity/shilianta/view/JiaCheAttrItem.h"

#include "modules/activity/shilianta/view/Art.h"
#include "platform/display/Quad.h"

namespace modules::activity::shilianta {

namespace {
std::string iconOf(const std::string& key) {
  if (key == "df") return "SLT_fangyu";
  if (key == "attk") return "SLT_gongji";
  if (key == "hp") return "SLT_qixue";
  if (key == "agile") return "SLT_shengfa";
  return "";
}
}  // namespace

JiaCheAttrItem::JiaCheAttrItem() {
  // The whole card takes the touch, whatever its pictures measure.
  auto area = std::make_shared<platform::Quad>(130, 170, 0x000000);
  area->setAlpha(0);
  addChild(area);
  icon = towerImage(iconName, 20, 0);
  addChild(icon);
  addChild(towerImage("SLT_attrbox", 10, 95));
  valText = std::make_shared<common::GameText>(110, 30, "+2%", 10, 98, false, "center", 22);
  addChild(valText);
  addChild(towerImage("SLT_danyao", 25, 135));
  priceText = std::make_shared<common::GameText>(50, 28, "5", 70, 140, false, "left", 20);
  addChild(priceText);
}

void JiaCheAttrItem::setData(const platform::Value& entry) {
  key = entry["key"].toText();
  filled_ = !key.empty();
  const std::string name = iconOf(key);
  // An unknown key, for which iconOf() gives an empty name, leaves the previous icon in place; an
  // unchanged name skips the texture swap.
  if (!name.empty() && name != iconName) {
    iconName = name;
    icon->setTexture(towerTex(name), true);
    icon->setName(name);
  }
  valText->setText("+" + entry["val"].toText() + "%");
  priceText->setText(entry["item_num"].toText());
}

void JiaCheAttrItem::select() {
  if (!selectImg) {
    selectImg = towerImage("SLT_select", 10, -5);
    selectImg->setTouchable(false);
    // Directly above the icon, so the box, the texts and the pill picture stay in front of the
    // highlight.
    addChildAt(selectImg, getChildIndex(icon.get()) + 1);
  }
  selectImg->setVisible(true);
}

void JiaCheAttrItem::unselect() {
  if (selectImg) selectImg->setVisible(false);
}

}  // namespace modules::activity::shilianta
