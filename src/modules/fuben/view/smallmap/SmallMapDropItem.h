#pragma once
// One item of a map's drop list: the item box without a count and the name under it.
#include <memory>

#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class SmallMapDropItem : public platform::Sprite {
 public:
  SmallMapDropItem();
  // A "base_item" row.
  void setData(const platform::Value& row);
  std::shared_ptr<common::ItemBox> box;
  std::shared_ptr<platform::TextField> nameText;
};

}  // namespace modules::fuben
