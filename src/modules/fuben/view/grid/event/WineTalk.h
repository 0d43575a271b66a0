#pragma once
// The hostess's speech bubble: "wineTalk2" stretched by its 1 x 1 centre to 245 x 91, the tail
// "wineTalk1" on its left and a white multi-line text inside.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"

namespace modules::fuben {

class WineTalk : public platform::Sprite {
 public:
  static constexpr double W = 245, H = 91, CENTRE_X = 21, CENTRE_Y = 17, TAIL_W = 20;

  WineTalk();
  void talk(const std::string& text);
  const std::string& text() const { return text_; }
  const std::shared_ptr<platform::NineSliceImage>& bubble() const { return bubble_; }
  const platform::ImagePtr& tail() const { return tail_; }

 private:
  std::shared_ptr<platform::NineSliceImage> bubble_;
  platform::ImagePtr tail_;
  common::GameTextPtr label_;
  std::string text_;
};

using WineTalkPtr = std::shared_ptr<WineTalk>;

}  // namespace modules::fuben
