#include "modules/equip/ui/EquipUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/HostPage.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/WidgetTextures.h"
#include "platform/util/Trace.h"

namespace modules::equip {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Tab {
  const char* caption;
  const char* tag;
  const char* page;
};
constexpr Tab kTabs[] = {{"强化", "equipStrongBtn", ModuleName::EQUIP_STRONG},
                         {"洗炼", "equitWashBtn", ModuleName::EQUIP_WASH},
                         {"打造", "equitMakeBtn", ModuleName::EQUIP_MAKE},
                         {"继承", "equipExtendBtn", ModuleName::EQUIP_EXTEND}};

}  // namespace

EquipUI::EquipUI(Value args) : args_(std::move(args)) {
  setName("equipUI");
  bg_ = common::sharedImage("bg_public");
  bg_->setName("bg_public");
  bg_->setScale(2);
  addChild(bg_);
  const Value role = data::DataManager::getData("role_data");
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(role);
  addChild(topPro_);
  navBg_ = common::sharedImage("navBg");
  navBg_->setY(NAV_BG_Y);
  addChild(navBg_);

  nav_ = std::make_shared<common::NavButtomGroup>(1);
  nav_->setName("equipNav");
  nav_->setY(NAV_Y);
  const std::size_t count = role.get("level").toInt() >= FULL_TABS_LEVEL ? std::size(kTabs) : 1;
  double x = TAB_X;
  for (std::size_t i = 0; i < count; ++i) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("navBtn0"), true, 0, 0, kTabs[i].caption);
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = kTabs[i].tag;
    b->setName(kTabs[i].tag);
    nav_->addBtn(b, common::sharedTexture("navBtn1"), i == 0 ? 1 : 0);
    x += b->_bg->quadWidth() + TAB_GAP;
  }
  addChild(nav_);
  nav_->chickClick();
  nav_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &EquipUI::onTab));
  if (count > 2 && common::PublicTimes::flagSet(0)) badge_ = common::PublicTimes::addSign(nav_, 0, BADGE_X, BADGE_Y - NAV_Y, true);
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &EquipUI::onRoleChange));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &EquipUI::onAdded));
}

void EquipUI::onAdded(platform::Event&) {
  if (opened_ || destroyed_) return;
  opened_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &EquipUI::onAdded));
  openFirstPage();
}

void EquipUI::openFirstPage() {
  const Value args = args_.isObject() ? args_ : Value::object();
  const Value itemId = args.get("itemId");
  Value heroId = args.has("heroId") ? args.get("heroId") : Value();
  if (itemId.isNullish() || itemId.toInt() == 0) {
    const Value main = data::DataManager::getMainHeroData();
    heroId = main.isObject() ? main.get("id") : Value::null();
  }
  const auto read = common::hostPage(args.get("page"), "equip");
  if (!read) return;
  int page = *read;
  if (page < 0 || page > 2) {
    JH_TRACE("equip", "no page ", page);
    return;
  }
  // Below the full tab row only strengthening exists: it opens in place of the page asked for.
  if (static_cast<std::size_t>(page) >= nav_->buttons().size()) page = 0;
  nav_->changeClickBtnById(page, false);
  // The record keeps null apart from absent: a piece nobody wears comes with heroId null.
  if (heroId.isUndefined()) heroId = Value::null();
  const Value pageArgs = Value::object({{"page", page}, {"heroId", heroId}, {"itemId", itemId.isUndefined() ? Value::null() : itemId}});
  enterPage(kTabs[page].page, pageArgs);
}

void EquipUI::onTab(platform::Event&) {
  if (destroyed_ || !nav_->chickBtn) return;
  for (const auto& t : kTabs) {
    if (nav_->chickBtn->sname != t.tag) continue;
    closePage();
    enterPage(t.page);
    return;
  }
}

void EquipUI::closePage() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void EquipUI::enterPage(const std::string& name, const Value& args) {
  _enterModName = name;
  ModuleManager::enterModule(name, args);
}

void EquipUI::onRoleChange(const platform::Args&) { topPro_->setPro(data::DataManager::getData("role_data")); }

void EquipUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &EquipUI::onRoleChange));
  closePage();
  nav_->distory();
  nav_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &EquipUI::onTab));
  View::destroy();
}

}  // namespace modules::equip
