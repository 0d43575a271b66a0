#pragma once
// The server chooser ("serverListBg"): a vertical scroll area with one row per server in list
// order, and below it a bar with the last server ("最近登录:") or the first ("推荐服务器:").
// A row's tap bubbles ServerBox::SELECT.
#include <memory>
#include <vector>

#include "modules/start/ui/ServerBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace modules::start {

class ServerChooser : public platform::Sprite {
 public:
  static constexpr double W = 520;
  static constexpr double H = 640;

  ServerChooser(const platform::Value& list, long long savedId);
  const std::vector<std::shared_ptr<ServerBox>>& rows() const { return rows_; }
  std::string barText() const { return bar_->shownName(); }

 private:
  std::vector<std::shared_ptr<ServerBox>> rows_;
  std::shared_ptr<ServerBox> bar_;
};

}  // namespace modules::start
