#pragma once
// One entry of a map's perfect-clear award: the item with its count, its name and description.
#include <memory>

#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class PassAwardItem : public platform::Sprite {
 public:
  PassAwardItem();
  void setData(const platform::Value& row, int count);
  common::ItemBoxPtr box;
  std::shared_ptr<platform::TextField> name, detail;
};

using PassAwardItemPtr = std::shared_ptr<PassAwardItem>;

}  // namespace modules::chuangdang
