#pragma once
// The resource bar at the top of the full-page screens: name, VIP level, level and the three
// currencies of the role record given to setPro.
#include <memory>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::common {

class TopProBox : public platform::Sprite {
 public:
  TopProBox();
  void setPro(const platform::Value& roleData);

  platform::ImagePtr bg, vipIco;
  GameTextPtr nameText, vipText, levelText, vouchersText, ybText, moneyText;
};

}  // namespace modules::common
