#pragma once
// One goal row: the goal's text, "进度:" with its progress, the reward items with their names, and
// the completion stamp for a goal that is done.
#include <memory>
#include <vector>

#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::active {

class ContentBox : public platform::Sprite {
 public:
  static constexpr double WIDTH = 450, HEIGHT = 170;
  static constexpr double ITEM_Y = 40, NAME_Y = 132, NAME_W = 100;
  explicit ContentBox(platform::Value goal);

  platform::Value _goal;
  std::shared_ptr<platform::TextField> _progress;
  platform::ImagePtr _stamp;
  std::vector<std::shared_ptr<common::ItemBox>> _items;
  std::vector<std::shared_ptr<platform::TextField>> _names;  // one under each item box
};

using ContentBoxPtr = std::shared_ptr<ContentBox>;

}  // namespace modules::active
