#pragma once
// The sweeping banner: wings fly apart, a light stretches across the screen and, 0.25 s after it
// was made, the text shows; 0.7 s after it was made the banner takes itself out of its parent.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class PublicMsgMv : public platform::Sprite {
 public:
  explicit PublicMsgMv(const std::string& text);

  platform::ImagePtr mainBg, textBgLeft, textBgRight, light, leftWing, rightWing;
  GameTextPtr label;  // null until the text shows
  const std::string& text() const { return text_; }

 private:
  void showText();
  void end();
  std::string text_;
};

}  // namespace modules::common
