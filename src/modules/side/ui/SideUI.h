#pragma once
// The sect host's view: the resource bar over the full-screen picture and, for a player in a
// camp, the tab bar with one page below it; without a camp, the camp choice page alone. What to
// show is chosen once, when the view first reaches the stage.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::side {

class SideUI : public core::View {
 public:
  static constexpr double TAB_Y = 167;
  static constexpr double TAB_X0 = 95, TAB_GAP = 150;

  SideUI();
  void destroy() override;

  // Tab 2, 1 or 3 selected without the bar's event and its page built anew; nothing without a
  // camp.
  void gotoLearn() { gotoTab(2); }
  void gotoStudent() { gotoTab(1); }
  void gotoSwap() { gotoTab(3); }

  platform::Value _role_data;
  std::string _enterModName;
  const std::shared_ptr<common::NavButtomGroup>& nav() const { return nav_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }

 private:
  void onAdded(platform::Event& e);
  void choseShowMod();
  void buildTabs();
  void onTab(platform::Event& e);
  void gotoTab(int index);
  void closePage();
  void enterPage(const std::string& name);
  void onRoleChange(const platform::Args& a);
  void sideJoinBack(const platform::Args& a);

  platform::ImagePtr bg_;
  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<common::NavButtomGroup> nav_;
  bool chosen_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::side
