#pragma once
// The Buddhist page's view: background, resource bar, the tab bar with the recipes badge, and the
// open tab's module name. The first tab opens when the view first reaches the stage.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "modules/home/FeatureHooks.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

namespace modules::buddhist {

class BuddhistUI : public core::View {
 public:
  // The tab to open: 0 comprehension, 1 recipes, any other value the loss log. The HUD's
  // showcase writes the same integer, so it lives with the lobby's hooks.
  static inline int& PAGE = home::FeatureHooks::buddhistPage;
  static constexpr double NAV_BG_Y = 140, NAV_Y = 150, TAB_X = 20, TAB_GAP = 10;

  BuddhistUI();
  void destroy() override;

  // The child module of a tab index (0, 1, anything else).
  static const char* childOf(int page);
  static int tabOf(int page) { return page == 0 || page == 1 ? page : 2; }

  std::string _enterModName;
  const std::shared_ptr<common::NavButtomGroup>& nav() const { return nav_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const platform::DisplayObjectPtr& badge() const { return badge_; }

 private:
  void onAdded(platform::Event& e);
  void onTab(platform::Event& e);
  void closeChild();
  void enterChild();
  void onRoleChange(const platform::Args& a);

  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<common::NavButtomGroup> nav_;
  platform::DisplayObjectPtr badge_;
  bool opened_ = false, destroyed_ = false;
};

}  // namespace modules::buddhist
