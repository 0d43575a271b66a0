#include "modules/common/ScreenFrame.h"

#include "data/DataManager.h"
#include "modules/common/WidgetTextures.h"

namespace modules::common {

ScreenFrame::ScreenFrame(platform::Sprite& host) : host_(host) {
  backdrop_ = sharedImage("bg_public");
  backdrop_->setName("bg_public");
  backdrop_->setScale(2);
  host_.addChild(backdrop_);
  resourceBar_ = std::make_shared<TopProBox>();
  resourceBar_->setPro(data::DataManager::getData("role_data"));
  host_.addChild(resourceBar_);
}

const platform::ImagePtr& ScreenFrame::addTabBackdrop(double y) {
  tabBackdrop_ = sharedImage("navBg");
  tabBackdrop_->setName("navBg");
  tabBackdrop_->setY(y);
  host_.addChild(tabBackdrop_);
  return tabBackdrop_;
}

const std::shared_ptr<NavButtomGroup>& ScreenFrame::addTabs(const std::string& name, std::span<const FrameTab> tabs,
                                                            int chosen, double y) {
  return addTabs(name, tabs, chosen, TabSkin{sharedTexture("navBtn0"), sharedTexture("navBtn1")}, y);
}

const std::shared_ptr<NavButtomGroup>& ScreenFrame::addTabs(const std::string& name, std::span<const FrameTab> tabs,
                                                            int chosen, const TabSkin& skin, double y) {
  tabBar_ = std::make_shared<NavButtomGroup>(1);
  tabBar_->setName(name);
  tabBar_->setY(y);
  double x = TAB_X;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    auto b = std::make_shared<ButtomItem>(skin.normal, true, 0, 0, tabs[i].caption);
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = tabs[i].tag;
    b->setName(tabs[i].tag);
    tabBar_->addBtn(b, skin.chosen, static_cast<int>(i) == chosen ? 1 : 0);
    const double w = b->_bg->quadWidth();
    x += (w > 0 ? w : skin.missingWidth) + TAB_GAP;
  }
  host_.addChild(tabBar_);
  tabBar_->chickClick();
  return tabBar_;
}

}  // namespace modules::common
