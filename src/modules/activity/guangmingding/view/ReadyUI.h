#pragma once
// The event's entrance: the activity strip, the event picture with the camps' damage, the rankings
// and rules buttons, the time left until the opening, the join button, the daily opening time and
// the player's figures of the last event. It hears no pushes.
#include <memory>
#include <optional>

#include "core/Cdtime.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/ui/Button.h"

namespace modules::activity::menu {
class ActivityMenu;
}

namespace modules::activity::guangmingding {

class DamageBar;

class ReadyUI : public core::View {
 public:
  // Taps on join closer together than this send one request.
  static constexpr int JOIN_GUARD_MS = 1000;
  // The row of last-event labels, under the enter button and clear of the HUD (860 before the
  // HUD's strip and adventure face took the foot of the screen).
  static constexpr double LAST_ROW_Y = 804;

  ReadyUI();
  void init();
  void dispose() override;
  bool counting() const { return cd_.has_value(); }

  std::shared_ptr<menu::ActivityMenu> activityMenu;
  std::shared_ptr<DamageBar> damageBar;
  common::ButtomItemPtr topBtn, detailBtn;
  platform::ui::ButtonPtr startBtn;
  common::GameTextPtr timeText, openText, totalText, singleText, topText;

 private:
  void onFrame();
  void stopCountdown();
  void onTouch(platform::Event& e);
  void onStart(platform::Event& e);

  std::optional<core::Cdtime> cd_;
  std::optional<int> lastJoin_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
