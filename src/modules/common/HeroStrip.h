#pragma once
// The hero strip of the equipment pages: the formation's heads (main hero first) on the band
// "head_bg", the first chosen, and the switch to the pieces nobody wears. Choices reach the page
// as "hero_change" of the head row (`clickBox` null meaning the unworn pieces).
#include <memory>
#include <vector>

#include "modules/common/KitButton.h"
#include "modules/common/TeamArea.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::common {

class HeroStrip : public platform::Sprite {
 public:
  static constexpr double BAND_Y = 200, BAND_H = 116, HEAD_X0 = 5, HEAD_GAP = 109, HEAD_Y = 208;
  static constexpr double SWITCH_X = 589, SWITCH_Y = 260;

  // `heroes`: the store's hero list (anything but an array gives no heads).
  explicit HeroStrip(const platform::Value& heroes);
  ~HeroStrip() override;

  // The records of the heads, in strip order.
  std::vector<platform::Value> heroes() const;
  // Image and tag of the switch; no event.
  void setSwitch(bool on);
  bool switchOn() const { return on_; }

  const std::shared_ptr<TeamArea>& area() const { return area_; }
  const KitButtonPtr& switchButton() const { return switch_; }
  const platform::ImagePtr& band() const { return band_; }

 private:
  void onSwitchTouch(platform::Event& e);
  void makeSwitch();

  platform::ImagePtr band_;
  std::shared_ptr<TeamArea> area_;
  KitButtonPtr switch_;
  bool on_ = false;
};

using HeroStripPtr = std::shared_ptr<HeroStrip>;

}  // namespace modules::common
