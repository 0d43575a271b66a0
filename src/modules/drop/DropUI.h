#pragma once
// The connection-lost dialog ("dropUI" on the alert layer): "是" ends every running tutorial step and
// emits "click_yes"; "否" ends the team, meridian and strengthen steps and emits "click_no".
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace modules::drop {

class DropUI : public platform::Sprite {
 public:
  static constexpr const char* CLICK_YES = "click_yes";
  static constexpr const char* CLICK_CLOSE = "click_no";
  static constexpr const char* NET_CLOSE = "net_close";
  static constexpr const char* TITLE = "提示";
  static constexpr const char* TEXT = "大侠，网络接收数据异常，请检查网络状况，是否自动重连服务器？";
  static constexpr double BOX_W = 460, BOX_H = 300;

  DropUI();
  void destroy();
  const platform::SpritePtr& errorBox() const { return errorBox_; }
  const platform::ui::ButtonPtr& yesBtn() const { return yes_; }
  const platform::ui::ButtonPtr& noBtn() const { return no_; }
  void clickYes();
  void clickNo();

 private:
  void onYes(platform::Event&) { clickYes(); }
  void onNo(platform::Event&) { clickNo(); }
  platform::SpritePtr errorBox_;
  platform::ui::ButtonPtr yes_, no_;
};

}  // namespace modules::drop
