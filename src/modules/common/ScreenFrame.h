#pragma once
// The frame of a full-page screen: the "bg_public" backdrop at twice its size, the resource bar
// filled from the role record, and for screens with tabs the tab backdrop and the tab bar with
// its window-close mark. The host keeps what it needs; the frame only builds and adds the pieces.
#include <memory>
#include <span>
#include <string>

#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

// One tab: its caption and the tag the host reads back from `chickBtn->sname`.
struct FrameTab {
  const char* caption;
  const char* tag;
};

// The pictures of the tabs; `missingWidth` stands for a normal picture that is missing, so the
// row still spreads out.
struct TabSkin {
  platform::TexturePtr normal, chosen;
  double missingWidth = 0;
};

inline constexpr double TAB_BG_Y = 115, TAB_Y = 125, TAB_X = 20, TAB_GAP = 10;

// Adds the "bg_public" backdrop at twice its size, at y.
platform::ImagePtr addBackdrop(platform::DisplayObjectContainer& host, double y = 0);
// Adds the tab backdrop "navBg" at y.
platform::ImagePtr addTabBackdrop(platform::DisplayObjectContainer& host, double y = TAB_BG_Y);
// Adds the tab bar (type 1: with the close mark) named `name` at y: the tabs from TAB_X, TAB_GAP
// apart, the one at `chosen` selected; taps are handled from here on.
std::shared_ptr<NavButtomGroup> addTabBar(platform::DisplayObjectContainer& host, const std::string& name,
                                          std::span<const FrameTab> tabs, int chosen, const TabSkin& skin,
                                          double y = TAB_Y);
// The tab pictures "navBtn0" and "navBtn1".
TabSkin sharedTabSkin();

class ScreenFrame {
 public:
  static constexpr double TAB_BG_Y = common::TAB_BG_Y, TAB_Y = common::TAB_Y, TAB_X = common::TAB_X,
                          TAB_GAP = common::TAB_GAP;

  // Adds the backdrop and the resource bar to `host`.
  explicit ScreenFrame(platform::Sprite& host);

  // Add the tab backdrop and the tab bar as the free functions do, and keep them.
  const platform::ImagePtr& addTabBackdrop(double y = TAB_BG_Y);
  const std::shared_ptr<NavButtomGroup>& addTabs(const std::string& name, std::span<const FrameTab> tabs, int chosen,
                                                 double y = TAB_Y);
  const std::shared_ptr<NavButtomGroup>& addTabs(const std::string& name, std::span<const FrameTab> tabs, int chosen,
                                                 const TabSkin& skin, double y = TAB_Y);

  const platform::ImagePtr& backdrop() const { return backdrop_; }
  const std::shared_ptr<TopProBox>& resourceBar() const { return resourceBar_; }
  const platform::ImagePtr& tabBackdrop() const { return tabBackdrop_; }
  const std::shared_ptr<NavButtomGroup>& tabBar() const { return tabBar_; }

 private:
  platform::Sprite& host_;
  platform::ImagePtr backdrop_, tabBackdrop_;
  std::shared_ptr<TopProBox> resourceBar_;
  std::shared_ptr<NavButtomGroup> tabBar_;
};

}  // namespace modules::common
