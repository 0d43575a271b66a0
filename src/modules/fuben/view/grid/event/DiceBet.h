#pragma once
// One stake button of the dice game: its background, the highlight shown while selected, the
// tier's dots and the label "压" + money + "赢" + money. It takes a touch anywhere in its bounds.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class DiceBet : public platform::Sprite {
 public:
  static constexpr double W = 230, H = 80;
  static constexpr std::uint32_t NORMAL_COLOR = 0xF8E589, SELECT_COLOR = 0xFFFFFF;

  DiceBet();
  void setDot(int tier);
  void setBet(const platform::Value& entry);
  void select(bool on);
  // A tier the payload does not hold: no label, no touches.
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }

  platform::DisplayObject* hitTest(platform::Point local) override;

  bool isSelect = false;
  int money = 0;

  const platform::ImagePtr& highlight() const { return light_; }
  const platform::ImagePtr& dot() const { return dot_; }
  const common::GameTextPtr& label() const { return label_; }

 private:
  platform::ImagePtr bg_, light_, dot_;
  common::GameTextPtr label_;
  bool enabled_ = true;
};

using DiceBetPtr = std::shared_ptr<DiceBet>;

}  // namespace modules::fuben
