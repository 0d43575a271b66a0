#pragma once
// One row of the perfect-clear award page: the item box with the count, the name and the detail.
#include <memory>
#include <string>

#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace modules::fuben {

class PassAwardItem : public platform::Sprite {
 public:
  PassAwardItem();
  // One award entry: item id ":" count. An id without a "base_item" row shows nothing.
  void setData(const std::string& entry);
  std::shared_ptr<common::ItemBox> box;
  std::shared_ptr<platform::TextField> nameText, detailText;
  int count = 0;
};

}  // namespace modules::fuben
