#pragma once
// One hero slot of the comprehension swap window: frame with the hero's head, name plate and the
// hero's comprehension points. Slot 1 has its frame above the plate, slot 2 below it.
#include <memory>

#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::swapMind {

class SwapMindChoseBox : public platform::Sprite {
 public:
  static constexpr double kGap = 5, kHeadW = 90, kHeadH = 96;
  static constexpr std::uint32_t kRed = 0xFF0000;

  explicit SwapMindChoseBox(int type, platform::Value hero = platform::Value::null());

  void setHeroBox(const platform::Value& hero);
  void clearBox();
  // "0" for `lw` "0" or a first pair without a value.
  static std::string comprehension(const platform::Value& hero);

  int _type;
  platform::Value _heroData = platform::Value::null();
  platform::ImagePtr _bg, _nameBg;
  std::shared_ptr<platform::TextField> _nameText, _lwText;
  common::TeamHeadBoxPtr _headBox;
};

}  // namespace modules::swapMind
