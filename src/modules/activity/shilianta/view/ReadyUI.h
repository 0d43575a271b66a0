#pragma once
// The tower's entrance: the activity strip, the ranking button, the enter button and the three
// texts of the last ranking place, the current floor and the best record.
#include <memory>

#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/Event.h"

namespace modules::activity::menu {
class ActivityMenu;
}

namespace modules::activity::shilianta {

class ReadyUI : public core::View {
 public:
  // The row of last-run labels, under the enter button and clear of the HUD (860 before the
  // HUD's strip and adventure face took the foot of the screen).
  static constexpr double LAST_ROW_Y = 804;
  ReadyUI();
  void init();
  void destroy() override;

  std::shared_ptr<menu::ActivityMenu> activityMenu;
  common::ButtomItemPtr topBtn, enterBtn;
  common::GameTextPtr lastTopText, passText, maxText;

 private:
  void onTouch(platform::Event& e);
};

}  // namespace modules::activity::shilianta
