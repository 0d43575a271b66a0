#pragma once
// The tutorial's dialogue box: a stretched "guideBg" with a speaker's portrait and a few lines of
// text. It reads 635 wide whatever it holds (steps centre it on that), and a touch anywhere inside
// it has the box itself as target, so that a step knows a touch on the box from one beside it.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"

namespace modules::common::guide {

class GuideTalk : public platform::Sprite {
 public:
  static constexpr double WIDTH = 635, HEIGHT = 239;
  static constexpr double PORTRAIT_X = -20, PORTRAIT_Y = -80, PORTRAIT_SCALE = 1.3;
  static constexpr double TEXT_X = 270, TEXT_Y = 46, TEXT_W = 340, TEXT_H = 128;
  static constexpr int TEXT_SIZE = 22;

  GuideTalk();
  // Speaker 1 is the narrator ("guidePepole"), any other the player ("guidePepole1").
  void talk(const std::string& text, int speaker = 1);
  int speaker() const { return speaker_; }

  platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;
  platform::DisplayObject* hitTest(platform::Point local) override;

  const std::shared_ptr<platform::NineSliceImage>& background() const { return bg_; }
  const std::shared_ptr<platform::Image>& portrait() const { return portrait_; }
  const GameTextPtr& label() const { return label_; }

 private:
  void showPictures();
  std::shared_ptr<platform::NineSliceImage> bg_;
  std::shared_ptr<platform::Image> portrait_;
  GameTextPtr label_;
  int speaker_ = 0;
};

using GuideTalkPtr = std::shared_ptr<GuideTalk>;

}  // namespace modules::common::guide
