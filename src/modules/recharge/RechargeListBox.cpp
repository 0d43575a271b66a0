/*
 * Lays out one pack row from its configuration record, with pictures taken from the recharge
 * module's asset manager. The row keeps its own copy of the record, so a tap can read the pack
 * from the row itself.
 */
#include "modules/recharge/RechargeListBox.h"

#include <cmath>

#include "modules/common/WidgetTextures.h"
#include "modules/recharge/Recharge.h"
#include "platform/display/Quad.h"

namespace modules::recharge {

namespace {
platform::ImagePtr picture(const std::string& name) {
  auto img = std::make_shared<platform::Image>(common::textureFrom(&Recharge::assetManager(), name));
  img->setName(name);
  return img;
}

// Whole prices lose their decimals: 6.0 equals its floor and gives "6元", while 6.5 does not and
// keeps its fraction.
std::string yuan(double price) {
  const double whole = std::floor(price);
  return (whole == price ? std::to_string(static_cast<long long>(whole)) : platform::Value(price).toText()) + "元";
}
}  // namespace

RechargeListBox::RechargeListBox(const com::PackRow& itemData) : _itemData(itemData) {
  setName(std::string("pack_") + itemData.pid);
  // The row keeps its size without its pictures.
  auto area = std::make_shared<platform::Quad>(ROW_W, ROW_H, 0x000000);
  area->setAlpha(0);
  addChild(area);
  _bg = picture("rowBg");
  addChild(_bg);
  _icon = picture("icon" + std::to_string(itemData.ico));
  // Centres the icon vertically: 90 high in a row of 110 puts it at y = 10.
  _icon->setPosition(20, (ROW_H - _icon->quadHeight()) / 2);
  addChild(_icon);
  _goldText = std::make_shared<common::GameText>(160, 34, std::to_string(itemData.getGold), 130, 20, false, "left", 28,
                                                 false, 0xFFE060);
  _goldText->setName("gold");
  addChild(_goldText);
  _priceText = std::make_shared<common::GameText>(160, 30, yuan(itemData.price), 130, 62, false, "left", 22);
  _priceText->setName("price");
  addChild(_priceText);
  // With an extra of 0, _extra stays null.
  if (itemData.extra != 0) {
    _extra = picture("extra" + std::to_string(itemData.extra));
    _extra->setPosition(300, (ROW_H - _extra->quadHeight()) / 2);
    addChild(_extra);
  }
  _buyBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 0, 0, BUY_TEXT);
  _buyBtn->sname = BUY_TAG;
  _buyBtn->setName(BUY_TAG);
  // The position is the button's centre: 100 wide gives x = 600 - 20 - 50 = 530, which leaves a
  // margin of 20 on the right.
  _buyBtn->setPosition(ROW_W - 20 - _buyBtn->_bg->quadWidth() / 2, ROW_H / 2);
  addChild(_buyBtn);
}

}  // namespace modules::recharge
