#include "modules/gem/ui/GemUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/HostPage.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/WidgetTextures.h"
#include "platform/util/Trace.h"

namespace modules::gem {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Tab {
  const char* caption;
  const char* tag;
  const char* page;
};
constexpr Tab kTabs[] = {{"镶嵌", "inLayBtn", ModuleName::GEM_INLAY}, {"合成", "mergeBtn", ModuleName::GEM_MERGE}};

}  // namespace

GemUI::GemUI(Value args) : args_(std::move(args)) {
  setName("gemUI");
  bg_ = common::sharedImage("bg_public");
  bg_->setName("bg_public");
  bg_->setScale(2);
  addChild(bg_);
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(data::DataManager::getData("role_data"));
  addChild(topPro_);
  navBg_ = common::sharedImage("navBg");
  navBg_->setY(NAV_BG_Y);
  addChild(navBg_);

  nav_ = std::make_shared<common::NavButtomGroup>(1);
  nav_->setName("gemNav");
  nav_->setY(NAV_Y);
  double x = TAB_X, badgeX = 0;
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("navBtn0"), true, 0, 0, kTabs[i].caption);
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = kTabs[i].tag;
    b->setName(kTabs[i].tag);
    nav_->addBtn(b, common::sharedTexture("navBtn1"), i == 0 ? 1 : 0);
    x += b->_bg->quadWidth() + TAB_GAP;
    if (i == 1) badgeX = x - TAB_GAP - 25;
  }
  addChild(nav_);
  nav_->chickClick();
  nav_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &GemUI::onTab));
  if (common::PublicTimes::flagSet(MERGE_FLAG)) badge_ = common::PublicTimes::addSign(nav_, MERGE_FLAG, badgeX, -3, true);
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &GemUI::onRoleChange));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GemUI::onAdded));
}

void GemUI::onAdded(platform::Event&) {
  if (opened_ || destroyed_) return;
  opened_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GemUI::onAdded));
  openFirstPage();
}

// The first page gets the very record it was opened with, normalised in place.
void GemUI::openFirstPage() {
  if (!args_.isObject()) args_ = Value::object();
  const Value itemId = args_.get("itemId");
  if (itemId.isNullish() || itemId.toInt() == 0) {
    const Value main = data::DataManager::getMainHeroData();
    if (main.isObject()) {
      args_.set("heroId", main.get("id"));
    } else {
      JH_TRACE("gem", "no main hero");
      args_.set("heroId", Value::null());
    }
  }
  const auto read = common::hostPage(args_.get("page"), "gem");
  if (!read) return;
  const int page = *read;
  args_.set("page", page);
  if (page != 0 && page != 1) {
    JH_TRACE("gem", "no page ", page);
    return;
  }
  nav_->changeClickBtnById(page, false);
  enterPage(kTabs[page].page, args_);
}

void GemUI::onTab(platform::Event&) {
  if (destroyed_ || !nav_->chickBtn) return;
  for (const auto& t : kTabs) {
    if (nav_->chickBtn->sname != t.tag) continue;
    closePage();
    enterPage(t.page);
    return;
  }
}

void GemUI::closePage() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void GemUI::enterPage(const std::string& name, const Value& args) {
  _enterModName = name;
  ModuleManager::enterModule(name, args);
}

void GemUI::onRoleChange(const platform::Args&) { topPro_->setPro(data::DataManager::getData("role_data")); }

void GemUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &GemUI::onRoleChange));
  closePage();
  nav_->distory();
  nav_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &GemUI::onTab));
  View::destroy();
}

}  // namespace modules::gem
