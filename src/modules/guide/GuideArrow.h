#pragma once
// A tip box with an arrow: the caption in a plate, the arrow above it for "top" and below it
// otherwise, on the left or right side. Takes no touches.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"

namespace modules::guide {

class GuideArrow : public platform::Sprite {
 public:
  explicit GuideArrow(const std::string& caption, const std::string& direction = "top", const std::string& side = "left");
  common::GameTextPtr caption;
  std::shared_ptr<platform::Quad> plate, arrow;
  bool arrowOnTop = true;
};

}  // namespace modules::guide
