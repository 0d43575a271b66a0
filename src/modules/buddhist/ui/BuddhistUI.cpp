#include "modules/buddhist/ui/BuddhistUI.h"

#include <iterator>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/WidgetTextures.h"

namespace modules::buddhist {

using core::ModuleManager;
using core::ModuleName;

namespace {

struct Tab {
  const char* caption;
  const char* tag;
  const char* child;
};
constexpr Tab kTabs[] = {{"领悟", "mindBtn", ModuleName::HERO_MIND},
                         {"武功", "gestMerge", ModuleName::GEST_MERGE},
                         {"日志", "gestLog", ModuleName::GESTLOG}};
constexpr int kRecipesTab = 1;
constexpr int kMergeFlag = 2;

}  // namespace

const char* BuddhistUI::childOf(int page) { return kTabs[tabOf(page)].child; }

BuddhistUI::BuddhistUI() {
  setName("buddhistUI");
  auto bg = common::sharedImage("bg_public");
  bg->setName("bg_public");
  bg->setScale(2);
  addChild(bg);
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(data::DataManager::getData("role_data"));
  addChild(topPro_);
  auto navBg = common::sharedImage("navBg");
  navBg->setName("navBg");
  navBg->setY(NAV_BG_Y);
  addChild(navBg);

  nav_ = std::make_shared<common::NavButtomGroup>(1);
  nav_->setName("buddhistNav");
  nav_->setY(NAV_Y);
  const int chosen = tabOf(PAGE);
  double x = TAB_X;
  for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("navBtn0"), true, 0, 0, kTabs[i].caption);
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = kTabs[i].tag;
    b->setName(kTabs[i].tag);
    nav_->addBtn(b, common::sharedTexture("navBtn1"), i == chosen ? 1 : 0);
    x += b->_bg->quadWidth() + TAB_GAP;
  }
  addChild(nav_);
  nav_->chickClick();
  nav_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &BuddhistUI::onTab));
  if (common::PublicTimes::flagSet(kMergeFlag)) {
    const auto& tab = nav_->buttons().at(kRecipesTab);
    badge_ = common::PublicTimes::addSign(nav_, kMergeFlag, tab->x() + tab->_bg->quadWidth() / 2 - 10,
                                          tab->y() - tab->pivotY(), true);
  }
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &BuddhistUI::onRoleChange));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &BuddhistUI::onAdded));
}

void BuddhistUI::onAdded(platform::Event&) {
  if (opened_ || destroyed_) return;
  opened_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &BuddhistUI::onAdded));
  enterChild();
}

// The bar reports only a change of tab: the chosen one does nothing.
void BuddhistUI::onTab(platform::Event&) {
  if (destroyed_ || !nav_->chickBtn) return;
  for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
    if (nav_->chickBtn->sname != kTabs[i].tag) continue;
    PAGE = i;
    closeChild();
    enterChild();
    return;
  }
}

void BuddhistUI::enterChild() {
  _enterModName = childOf(PAGE);
  ModuleManager::enterModule(_enterModName);
}

void BuddhistUI::closeChild() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void BuddhistUI::onRoleChange(const platform::Args&) { topPro_->setPro(data::DataManager::getData("role_data")); }

void BuddhistUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &BuddhistUI::onAdded));
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &BuddhistUI::onRoleChange));
  closeChild();
  nav_->distory();
  nav_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &BuddhistUI::onTab));
  View::destroy();
}

}  // namespace modules::buddhist
