#pragma once
// The role information frame: resource bar and two tabs, "信息" and "冲穴". The six meridian
// backgrounds are loaded into the shared manager first; only once all have arrived does the frame
// choose its start page, enter it and build the tabs. Loads that arrive after destroy are dropped.
#include <memory>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::roleInfo {

class RoleInfoUI : public core::View {
 public:
  static constexpr int PICTURES = 6;
  static constexpr double NAV_Y = 149, NAV_BG_Y = 115;
  static constexpr double TAB_X0 = 71, TAB_X1 = 211, TAB_Y = 2;

  explicit RoleInfoUI(platform::Value args = platform::Value());
  void destroy() override;

  const std::shared_ptr<common::NavButtomGroup>& nav() const { return nav_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const std::vector<std::string>& arrived() const { return arrived_; }
  const std::string& enterModName() const { return _enterModName; }

 private:
  void onPicture(const core::ResContent& content, const platform::Value& args);
  void openStartPage();
  void onTab(platform::Event& e);
  void closePage();
  void onRoleChange(const platform::Args& a);

  std::string _enterModName;
  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<common::NavButtomGroup> nav_;
  std::vector<std::string> arrived_;
  bool destroyed_ = false;
};

}  // namespace modules::roleInfo
