#pragma once
// The items popup of the floor ("gridBoxPrompt", "物品列表"): the props picked on the run in rows
// of four. Made on first use; "关闭" takes it off the alert layer and keeps it for the next time.
#include <memory>

#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"

namespace modules::fuben {

class GridBoxPrompt : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gridBoxPrompt";
  static constexpr int W = 520, H = 500;

  GridBoxPrompt();
  void open();
  void close();
  void dispose() override;
  const platform::ui::ListPtr& list() const { return list_; }
  const platform::ui::ButtonPtr& closeBtn() const { return closeBtn_; }

 private:
  common::PanelPtr frame_;
  platform::ui::ListPtr list_;
  platform::ui::ButtonPtr closeBtn_;
};

}  // namespace modules::fuben
