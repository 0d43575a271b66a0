#pragma once
// One level tab of the VIP screen: the tab picture, normal or chosen, with the level in the "vip"
// font.
#include <memory>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::vip {

class NavButton : public platform::Sprite {
 public:
  explicit NavButton(const platform::Value& obj);

  void setChose();
  void setUnChose();

  const platform::Value _myData;
  bool _choseStatus = false;
  platform::ImagePtr _bg;
  common::GameTextPtr _idText;
};

using NavButtonPtr = std::shared_ptr<NavButton>;

}  // namespace modules::vip
