#pragma once
// The one tooltip of the whole run: an item's name and description near the finger that rests
// on an item box, above every layer.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NineSliceImage.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace modules::common {

class ItemTips : public platform::Sprite {
 public:
  static constexpr double WIDTH = 290, HEIGHT = 170;
  static ItemTips& getInstance();
  // Only getInstance() makes it; any other construction throws "请用 getInstance() 取实例".
  ItemTips();

  void show(const platform::Value& record, int x, int y);
  void close();

  // Where the tip goes: the root display object (the parent of the display layers) unless set.
  static void setRoot(std::weak_ptr<platform::DisplayObjectContainer> root);

  platform::Value record() const { return record_; }
  std::shared_ptr<platform::ui::Label> nameLabel, descLabel;

 private:
  platform::Value record_;
  std::shared_ptr<platform::NineSliceImage> bg_;
};

}  // namespace modules::common
