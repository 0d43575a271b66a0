#pragma once
// The connection-lost dialog ("dropUI" on the alert layer, a yes/no PublicAlert titled "提示"): "是" ends every running tutorial step and
// emits "click_yes"; "否" ends the team, meridian and strengthen steps and emits "click_no".
#include <memory>

#include "core/View.h"
#include "platform/display/DisplayObjectContainer.h"
#include "modules/common/PublicAlert.h"

namespace modules::drop {

class DropUI : public core::View {
 public:
  static constexpr const char* CLICK_YES = "click_yes";
  static constexpr const char* CLICK_CLOSE = "click_no";
  static constexpr const char* NET_CLOSE = "net_close";
  static constexpr const char* TITLE = "提示";
  static constexpr const char* TEXT = "大侠，网络接收数据异常，请检查网络状况，是否自动重连服务器？";

  DropUI();
  void destroy() override;
  const common::PublicAlertPtr& errorBox() const { return errorBox_; }
  void clickYes();
  void clickNo();

 private:
  void onYes(platform::Event&) { clickYes(); }
  void onNo(platform::Event&) { clickNo(); }
  common::PublicAlertPtr errorBox_;
};

}  // namespace modules::drop
