#pragma once
// The title plate at the top of a full-page screen: "titleBg" and its caption.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class TitleBox : public platform::Sprite {
 public:
  explicit TitleBox(const std::string& title);
  platform::ImagePtr bg;
  GameTextPtr caption;
};

}  // namespace modules::common
