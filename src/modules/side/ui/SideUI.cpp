/*
 * Turns the player's faction into either the join page or a tab bar with a page, where each page
 * is a separate module opened by name. _enterModName holds the open page, and closePage destroys
 * that module before another is entered. A successful join reply replaces the join page with the
 * tabs inside the same view.
 */
#include "modules/side/ui/SideUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/WidgetTextures.h"
#include "modules/guide/Guide29.h"
#include "modules/side/Side.h"
#include "platform/util/Trace.h"

namespace modules::side {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// The tag is the button's name and texture, with "On" appended for the selected look; page is the
// module the tab opens.
struct Tab {
  const char* tag;
  const char* page;
};
// The order is both the index gotoTab takes and the place on screen: x is 95, 245, 395 and 545.
constexpr Tab kTabs[] = {{"sideBtn", ModuleName::SIDE_INFO},
                         {"apprenBtn", ModuleName::STUDENT},
                         {"learnBtn", ModuleName::SIDE_LEARN},
                         {"swapBtn", ModuleName::SIDE_SWAP}};

bool isCamp(const Value& v) { return v.looseEquals(Value(1)) || v.looseEquals(Value(2)); }

}  // namespace

SideUI::SideUI() {
  setName("sideUI");
  bg_ = std::make_shared<platform::Image>(common::textureFrom(&Side::assetManager(), "sideBg"));
  bg_->setName("sideBg");
  addChild(bg_);
  _role_data = data::DataManager::getData("role_data");
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(_role_data);
  addChild(topPro_);
  core::MessageManager::addListener("role_data_change", core::MsgFunc(this, &SideUI::onRoleChange));
  core::MessageManager::addListener(events::ModuleMsgEvent::SIDE_JOIN, core::MsgFunc(this, &SideUI::sideJoinBack));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &SideUI::onAdded));
}

// Hiding and showing the host adds the view to the stage again; chosen_ and the removed listener
// keep that from opening a second page.
void SideUI::onAdded(platform::Event&) {
  if (chosen_ || destroyed_) return;
  chosen_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &SideUI::onAdded));
  choseShowMod();
}

// Faction 0 opens the join page, and 1 or 2 the tabs with the information page. Another value
// leaves only the background and the resource bar.
void SideUI::choseShowMod() {
  const Value camp = _role_data["faction"];
  if (camp.looseEquals(Value(0))) {
    enterPage(ModuleName::SIDE_JOIN);
  } else if (isCamp(camp)) {
    buildTabs();
    enterPage(ModuleName::SIDE_INFO);
  } else {
    JH_TRACE("side", "no view for the camp ", camp.toText());
  }
}

void SideUI::buildTabs() {
  if (nav_) return;
  nav_ = std::make_shared<common::NavButtomGroup>(0);
  nav_->setName("sideNav");
  double x = TAB_X0;
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    const std::string tag = kTabs[i].tag;
    auto b = std::make_shared<common::ButtomItem>(common::textureFrom(&Side::assetManager(), tag), false);
    b->sname = tag;
    b->setName(tag);
    b->setPosition(x, TAB_Y);
    nav_->addBtn(b, common::textureFrom(&Side::assetManager(), tag + "On"), i == 0 ? 1 : 0);
    x += TAB_GAP;
  }
  addChild(nav_);
  // The first tab is selected before onTab listens, so this selection cannot open a page; the
  // callers enter the first page themselves.
  nav_->chickClick();
  nav_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &SideUI::onTab));
}

void SideUI::onTab(platform::Event&) {
  if (!nav_ || !nav_->chickBtn) return;
  for (const auto& t : kTabs) {
    if (nav_->chickBtn->sname != t.tag) continue;
    closePage();
    enterPage(t.page);
    return;
  }
}

// The index goes straight into kTabs, so it must be 0 to 3.
void SideUI::gotoTab(int index) {
  if (destroyed_ || _role_data["faction"].toInt() == 0 || !nav_) return;
  nav_->changeClickBtnById(index, false);
  closePage();
  enterPage(kTabs[index].page);
}

void SideUI::closePage() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // Cleared before the destroy, so a nested call finds nothing left to close.
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void SideUI::enterPage(const std::string& name) {
  _enterModName = name;
  ModuleManager::enterModule(name);
}

void SideUI::onRoleChange(const platform::Args&) {
  _role_data = data::DataManager::getData("role_data");
  topPro_->setPro(_role_data);
}

void SideUI::sideJoinBack(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  // A refused join leaves the choice page open.
  if (!reply["err"].isNullish()) return;
  const Value camp = reply["data"]["faction"];
  // A camp that shows nothing must not reach the shared record.
  if (!isCamp(camp)) {
    JH_TRACE("side", "join reply without a camp: ", camp.toText());
    return;
  }
  const Value role = data::DataManager::getData("role_data");
  if (role.isObject()) role.set("faction", camp);
  _role_data = role;
  closePage();
  buildTabs();
  // Does the two steps of enterPage by hand, so that the tour can be created between them, before
  // the page opens.
  _enterModName = ModuleName::SIDE_INFO;
  // The disciple tour starts here; it waits for the page's "mod_show" on its own.
  [[maybe_unused]] const guide::Guide29 tour;
  ModuleManager::enterModule(ModuleName::SIDE_INFO);
}

void SideUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The page is a module of its own and would outlive this view if it were not closed here.
  closePage();
  if (nav_) {
    nav_->distory();
    nav_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &SideUI::onTab));
  }
  core::MessageManager::removeListener("role_data_change", core::MsgFunc(this, &SideUI::onRoleChange));
  core::MessageManager::removeListener(events::ModuleMsgEvent::SIDE_JOIN, core::MsgFunc(this, &SideUI::sideJoinBack));
  View::destroy();
}

}  // namespace modules::side
