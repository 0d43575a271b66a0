#pragma once
// The detail panel of one VIP level: its heading, the privileges text in a scrolling box, the
// gift-pack heading over a green panel, the reached stamp, the pack's items with their names,
// and the "充值" button. Each item box stands on a copy of the item's row carrying the pair's
// count, so the shared row is never written.
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::vip {

class VipShowBox : public platform::Sprite {
 public:
  static constexpr double W = 460, DETAIL_W = 400, DETAIL_H = 240, DETAIL_X = 30, DETAIL_Y = 56;
  static constexpr double GIFT_X = 20, GIFT_Y = 346, GIFT_W = 420, GIFT_H = 180, BTN_Y = 570;

  explicit VipShowBox(const platform::Value& obj, bool hasGet = false);

  // The pairs of an award string that have an item row: (row id, count), in order.
  struct Gift {
    platform::Value row;
    int num = 0;
  };
  static std::vector<Gift> giftsOf(const platform::Value& libao);

  const platform::Value _myData;
  const bool _hasGet;
  common::ButtomItemPtr _btn;
  platform::ImagePtr _stamp;
  platform::ui::ScrollContainerPtr _detailBox;
  std::shared_ptr<platform::TextField> _detailText;
  std::vector<common::ItemBoxPtr> _items;
  std::vector<common::GameTextPtr> _itemNames;
};

using VipShowBoxPtr = std::shared_ptr<VipShowBox>;

}  // namespace modules::vip
