#pragma once
// The image button of the screens: an invisible rectangle of the image's size, the image `_bg`
// and an optional caption `_text`, pivoted at the image centre, so the position is the centre.
// A touch anywhere in the rectangle, transparent pixels included, lands on `_bg`. Every button
// is press-locked for 0.3 s from the start of each touch (see PressLock.h); with needeffect a
// press also pulses the scale s -> 1.05 s -> s, s being the button's scale before the press.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "modules/common/PressLock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace modules::common {

class ButtomItem : public platform::Sprite {
 public:
  ButtomItem(platform::TexturePtr texture, bool needeffect = true, double x = 0, double y = 0,
             const std::string& text = std::string());

  // Two-character captions get one blank between the characters; others stay as they are.
  static std::string spacedCaption(const std::string& caption);

  // A new texture on `_bg`; the image keeps its size.
  void changeImg(platform::TexturePtr texture);
  bool pressLocked() const { return lock_.locked(); }

  platform::DisplayObject* hitTest(platform::Point local) override;

  platform::ImagePtr _bg;
  GameTextPtr _text;
  std::string sname;

 private:
  void onTouch(platform::Event& e);

  platform::QuadPtr area_;
  bool needEffect_;
  double restScaleX_ = 1, restScaleY_ = 1;
  PressLockState lock_;
};

using ButtomItemPtr = std::shared_ptr<ButtomItem>;

}  // namespace modules::common
