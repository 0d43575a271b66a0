#pragma once
// The gem workshop's view: background, resource bar, the two tabs with the merge badge, and the
// open page's module name. The first page opens once, when the view first reaches the stage.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::gem {

class GemUI : public core::View {
 public:
  static constexpr double NAV_BG_Y = 115, NAV_Y = 125, TAB_X = 20, TAB_GAP = 10;
  static constexpr int MERGE_FLAG = 1;

  explicit GemUI(platform::Value args = platform::Value());
  void destroy() override;

  std::string _enterModName;
  // The arguments as normalised for the first page.
  const platform::Value& args() const { return args_; }
  const std::shared_ptr<common::NavButtomGroup>& nav() const { return nav_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const platform::DisplayObjectPtr& badge() const { return badge_; }

 private:
  void onAdded(platform::Event& e);
  void openFirstPage();
  void onTab(platform::Event& e);
  void closePage();
  void enterPage(const std::string& name, const platform::Value& args = platform::Value());
  void onRoleChange(const platform::Args& a);

  platform::Value args_;
  platform::ImagePtr bg_, navBg_;
  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<common::NavButtomGroup> nav_;
  platform::DisplayObjectPtr badge_;
  bool opened_ = false, destroyed_ = false;
};

}  // namespace modules::gem
