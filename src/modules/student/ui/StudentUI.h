#pragma once
// The disciple host's view: the picture tab strip of the player's identity at the bottom, one
// page above it. The identity record is the one the pages receive, not a copy, so a page that
// counts a bond down changes what the host holds.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicAlert.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::student {

class StudentUI : public core::View {
 public:
  static constexpr double STRIP_Y = 740, TAB_Y = 775, STRIP_W = 640;

  StudentUI();
  void destroy() override;

  // The identity record of the last reply (undefined before the first).
  const platform::Value& record() const { return record_; }
  // The tab ids of an identity, left to right; empty for an identity without a set.
  static std::vector<std::string> tabsOf(const platform::Value& userStatus);

  std::string _enterModName;
  const std::shared_ptr<common::NavButtomGroup>& strip() const { return strip_; }
  const platform::ImagePtr& marker() const { return light_; }
  const common::PublicAlertPtr& dialog() const { return dialog_; }

 private:
  void onAdded(platform::Event& e);
  void askIdentity();
  void onIdentity(const platform::Args& a);
  void onNeedRefresh(const platform::Args& a);
  void rebuildStrip();
  void placeMarker();
  void onTab(platform::Event& e);
  void closePage();
  void enterPage(const std::string& name, const platform::Value& arg);
  void openReturnDialog();
  void closeDialog();
  void onReturnOk(platform::Event& e);
  void onReturnCancel(platform::Event& e);

  platform::Value record_;
  platform::ImagePtr stripBg_, light_;
  std::shared_ptr<common::NavButtomGroup> strip_;
  common::PublicAlertPtr dialog_;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::student
