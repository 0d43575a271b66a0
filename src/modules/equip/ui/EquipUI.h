#pragma once
// The equipment host's view: the screen frame with the four tabs (one below the full tab level)
// and the crafting badge; the first page is the one the opening arguments name.
#include "modules/common/ScreenFrame.h"
#include "modules/common/TabHost.h"
#include "platform/value/Value.h"

namespace modules::equip {

class EquipUI : public common::TabHost {
 public:
  static constexpr double NAV_BG_Y = common::ScreenFrame::TAB_BG_Y, NAV_Y = common::ScreenFrame::TAB_Y,
                          TAB_X = common::ScreenFrame::TAB_X, TAB_GAP = common::ScreenFrame::TAB_GAP;
  static constexpr double BADGE_X = 395, BADGE_Y = 122;
  static constexpr int FULL_TABS_LEVEL = 10;

  explicit EquipUI(platform::Value args = platform::Value());

 private:
  void openFirstPage() override;
};

}  // namespace modules::equip
