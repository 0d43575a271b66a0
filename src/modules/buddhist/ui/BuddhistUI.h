#pragma once
// The Buddhist page's view: the screen frame with the three tabs and the recipes badge. The tab
// named by PAGE opens when the view first reaches the stage.
#include <cstddef>

#include "modules/common/TabHost.h"
#include "modules/home/FeatureHooks.h"

namespace modules::buddhist {

class BuddhistUI : public common::TabHost {
 public:
  // The tab to open: 0 comprehension, 1 recipes, any other value the loss log. The HUD's
  // showcase writes the same integer, so it lives with the lobby's hooks.
  static inline int& PAGE = home::FeatureHooks::buddhistPage;
  static constexpr double NAV_BG_Y = 140, NAV_Y = 150, TAB_X = common::ScreenFrame::TAB_X,
                          TAB_GAP = common::ScreenFrame::TAB_GAP;

  BuddhistUI();

  // The child module of a tab index (0, 1, anything else).
  static const char* childOf(int page);
  static int tabOf(int page) { return page == 0 || page == 1 ? page : 2; }

 private:
  void openFirstPage() override;
  void onTabChosen(std::size_t index) override;
};

}  // namespace modules::buddhist
