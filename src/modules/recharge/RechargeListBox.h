#pragma once
// One pack row of the recharge list: the row background, "icon" + ico, the price, the gold, the
// badge "extra" + extra when there is a bonus, and the button "购买" tagged "buyBtn".
#include <memory>

#include "com/DoRecharge.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::recharge {

class RechargeListBox : public platform::Sprite {
 public:
  static constexpr const char* BUY_TAG = "buyBtn";
  static constexpr const char* BUY_TEXT = "购买";
  static constexpr double ROW_W = 600, ROW_H = 110;

  explicit RechargeListBox(const com::PackRow& itemData);

  const com::PackRow _itemData;
  platform::ImagePtr _bg, _icon, _extra;
  common::GameTextPtr _priceText, _goldText;
  common::ButtomItemPtr _buyBtn;
};

using RechargeListBoxPtr = std::shared_ptr<RechargeListBox>;

}  // namespace modules::recharge
