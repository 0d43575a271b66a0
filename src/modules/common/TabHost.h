#pragma once
// A full-page host whose tabs each open a page module under the screen frame (the equipment,
// gem and Buddhist hosts). A tap on another tab closes the open page and enters the tab's; the
// first page opens once, when the view first reaches the stage, as the host decides.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::common {

class TabHost : public core::View {
 public:
  struct Tab {
    FrameTab tab;
    const char* page;
  };

  void destroy() override;

  std::string _enterModName;
  const std::shared_ptr<NavButtomGroup>& nav() const { return nav_; }
  const std::shared_ptr<TopProBox>& topPro() const { return topPro_; }
  const platform::DisplayObjectPtr& badge() const { return badge_; }

 protected:
  struct Layout {
    std::size_t shown;  // how many of the tabs are on the bar
    int chosen = 0;
    double tabBgY = ScreenFrame::TAB_BG_Y, tabY = ScreenFrame::TAB_Y;
  };

  // Builds the frame with the tabs (kept by the caller for the host's life) in a tab bar named
  // `navName`.
  TabHost(const std::string& name, const std::string& navName, std::span<const Tab> tabs, const Layout& layout,
          platform::Value args = platform::Value());

  virtual void openFirstPage() = 0;
  // Told of a tap on another tab before its page opens.
  virtual void onTabChosen(std::size_t) {}
  // Enters the page module of the tab at `index`.
  void enterTab(std::size_t index, const platform::Value& args);

  platform::Value args_;
  std::shared_ptr<TopProBox> topPro_;
  std::shared_ptr<NavButtomGroup> nav_;
  platform::DisplayObjectPtr badge_;

 private:
  void onAdded(platform::Event& e);
  void onTab(platform::Event& e);
  void closePage();
  void enterPage(const std::string& name, const platform::Value& args = platform::Value());
  void onRoleChange(const platform::Args& a);

  std::span<const Tab> tabs_;
  bool opened_ = false, destroyed_ = false;
};

}  // namespace modules::common
