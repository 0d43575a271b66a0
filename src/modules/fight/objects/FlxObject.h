#pragma once
// A container the battle layers hold: it carries its fighter id and name, is stepped once a frame by
// its layer, and takes a touch over the box of all its parts, shown or not, as a touch on itself.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fight {

class FlxObject : public platform::Sprite {
 public:
  int mId = 0;
  std::string mName;

  virtual void update() {}
  platform::DisplayObject* hitTest(platform::Point local) override;
  virtual void destroy();
};

using FlxObjectPtr = std::shared_ptr<FlxObject>;

}  // namespace modules::fight
