#pragma once
// One offered bonus: the attribute icon, "+val%" and the price in pills.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class JiaCheAttrItem : public platform::Sprite {
 public:
  JiaCheAttrItem();
  void setData(const platform::Value& entry);
  void select();
  void unselect();
  // Empty until an offer filled the card: such a card cannot be chosen.
  std::string key;
  bool filled() const { return filled_; }

  platform::ImagePtr icon, selectImg;
  common::GameTextPtr valText, priceText;
  std::string iconName = "SLT_fangyu";

 private:
  bool filled_ = false;
};

}  // namespace modules::activity::shilianta
