#pragma once
// The tutorial's tip box: an arrow and a box with a centred line of text. Its position is the point
// the arrow touches: for "top" the arrow points up from the origin with the box below it, for any
// other direction it points down to the origin from the box above. It takes no touches. From its
// first time on the stage it bobs 15 points up and back, until disposed.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common::guide {

class GuideArrow : public platform::Sprite {
 public:
  static constexpr double BOB = 15, BOB_SECONDS = 0.7;
  static constexpr double TEXT_W = 302, TEXT_H = 40, TEXT_SIZE = 30;
  static constexpr int MIN_TEXT_SIZE = 12;

  explicit GuideArrow(const std::string& text, const std::string& direction = "top");
  ~GuideArrow() override;
  // Moves the arrow within the tip (the box stays).
  void changeArrowPos(double x, double y);
  void dispose() override;

  bool pointsUp() const { return up_; }
  const std::shared_ptr<platform::Image>& arrow() const { return arrow_; }
  const std::shared_ptr<platform::Image>& box() const { return box_; }
  const GameTextPtr& label() const { return label_; }

 private:
  void onAdded(platform::Event& e);
  void showPictures();
  void fitLabel();
  bool up_;
  std::shared_ptr<platform::Image> arrow_, box_;
  GameTextPtr label_;
  std::shared_ptr<platform::Tween> bob_;
};

using GuideArrowPtr = std::shared_ptr<GuideArrow>;

}  // namespace modules::common::guide
