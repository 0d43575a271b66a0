/*
 * Builds the standing parts of a page out of shared pictures and adds each one straight to the
 * host. The free functions do the building; ScreenFrame calls them and keeps the resulting
 * pointers for its getters. Pieces are drawn in the order they are added, so the tab backdrop has
 * to be added before the tab bar. The frame holds the host by reference and must not be used after
 * it is gone.
 */
#include "modules/common/ScreenFrame.h"

#include "data/DataManager.h"
#include "modules/common/WidgetTextures.h"

namespace modules::common {

platform::ImagePtr addBackdrop(platform::DisplayObjectContainer& host, double y) {
  auto backdrop = sharedImage("bg_public");
  backdrop->setName("bg_public");
  backdrop->setScale(2);
  backdrop->setY(y);
  host.addChild(backdrop);
  return backdrop;
}

ScreenFrame::ScreenFrame(platform::Sprite& host) : host_(host) {
  backdrop_ = addBackdrop(host_);
  resourceBar_ = std::make_shared<TopProBox>();
  resourceBar_->setPro(data::DataManager::getData("role_data"));
  host_.addChild(resourceBar_);
}

platform::ImagePtr addTabBackdrop(platform::DisplayObjectContainer& host, double y) {
  auto backdrop = sharedImage("navBg");
  backdrop->setName("navBg");
  backdrop->setY(y);
  host.addChild(backdrop);
  return backdrop;
}

TabSkin sharedTabSkin() { return TabSkin{sharedTexture("navBtn0"), sharedTexture("navBtn1")}; }

std::shared_ptr<NavButtomGroup> addTabBar(platform::DisplayObjectContainer& host, const std::string& name,
                                          std::span<const FrameTab> tabs, int chosen, const TabSkin& skin, double y) {
  auto bar = std::make_shared<NavButtomGroup>(1);
  bar->setName(name);
  bar->setY(y);
  double x = TAB_X;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    auto b = std::make_shared<ButtomItem>(skin.normal, true, 0, 0, tabs[i].caption);
    // x runs along the left edges, and adding the pivot makes up for an item whose origin is not
    // its corner. With tabs 100 wide the left edges fall at 20, 130 and 240.
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = tabs[i].tag;
    b->setName(tabs[i].tag);
    // A chosen index that matches no tab, such as -1, passes 0 for all of them.
    bar->addBtn(b, skin.chosen, static_cast<int>(i) == chosen ? 1 : 0);
    const double w = b->_bg->quadWidth();
    x += (w > 0 ? w : skin.missingWidth) + TAB_GAP;
  }
  host.addChild(bar);
  bar->chickClick();
  return bar;
}

const platform::ImagePtr& ScreenFrame::addTabBackdrop(double y) {
  tabBackdrop_ = common::addTabBackdrop(host_, y);
  return tabBackdrop_;
}

const std::shared_ptr<NavButtomGroup>& ScreenFrame::addTabs(const std::string& name, std::span<const FrameTab> tabs,
                                                            int chosen, double y) {
  return addTabs(name, tabs, chosen, sharedTabSkin(), y);
}

const std::shared_ptr<NavButtomGroup>& ScreenFrame::addTabs(const std::string& name, std::span<const FrameTab> tabs,
                                                            int chosen, const TabSkin& skin, double y) {
  tabBar_ = addTabBar(host_, name, tabs, chosen, skin, y);
  return tabBar_;
}

}  // namespace modules::common
