#pragma once
// The choice row of the start screen: the refresh button with its cooldown and three offered
// bonuses. A refresh is free once the cooldown is over and costs 10 yuanbao during it.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/Cdtime.h"
#include "modules/activity/shilianta/view/JiaCheAttrItem.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::activity::shilianta {

class JiaCheAttr : public platform::Sprite {
 public:
  static constexpr int REFRESH_YB = 10;
  JiaCheAttr();
  void setData(const platform::Value& reply);
  void destroy();

  std::string selectKey;
  common::ButtomItemPtr refreshBtn;
  common::GameTextPtr cdText;
  std::array<std::shared_ptr<JiaCheAttrItem>, 3> items;
  bool counting() const { return cd_.has_value(); }

 private:
  void onFrame();
  void onTouch(platform::Event& e);
  void refresh();
  void stopCountdown();

  std::optional<core::Cdtime> cd_;
  bool destroyed_ = false;
};

}  // namespace modules::activity::shilianta
