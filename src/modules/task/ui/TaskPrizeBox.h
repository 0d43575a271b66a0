#pragma once
// The prize box: the items of one tier, each on a copy of its "base_item" row with the award's
// count, and the marker put under that tier's icon in the strip.
#include <memory>
#include <vector>

#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::task {

class TaskPrizeBox : public platform::Sprite {
 public:
  static constexpr double W = 600, H = 80, ITEM_SCALE = 0.8, ITEM_GAP = 90;

  // The marker goes into the strip, under the icon of the tier shown.
  TaskPrizeBox(platform::DisplayObjectContainer& strip, double tierGap, double markerY);
  void setData(const platform::Value& tier, int index);

  int index() const { return index_; }
  const std::vector<std::shared_ptr<common::ItemBox>>& items() const { return items_; }
  const platform::ImagePtr& marker() const { return marker_; }

 private:
  platform::SpritePtr itemLayer_;
  std::vector<std::shared_ptr<common::ItemBox>> items_;
  platform::ImagePtr marker_;
  double tierGap_, markerY_;
  int index_ = -1;
};

using TaskPrizeBoxPtr = std::shared_ptr<TaskPrizeBox>;

}  // namespace modules::task
