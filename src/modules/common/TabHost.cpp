/*
 * Opens page modules by name and remembers the current one in _enterModName, which closePage()
 * uses to find and destroy it. The constructor builds the bar and hooks up the listeners, the
 * first arrival on the stage calls openFirstPage(), and a tap then closes the current page before
 * entering the next. A role data message refills the resource bar.
 */
#include "modules/common/TabHost.h"

#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"

namespace modules::common {

using core::ModuleManager;
using platform::Value;

TabHost::TabHost(const std::string& name, const std::string& navName, std::span<const Tab> tabs, const Layout& layout,
                 Value args)
    : args_(std::move(args)), tabs_(tabs) {
  setName(name);
  // A local frame is enough, since the host keeps the pieces as children and in its own fields.
  ScreenFrame frame(*this);
  topPro_ = frame.resourceBar();
  frame.addTabBackdrop(layout.tabBgY);
  std::vector<FrameTab> row;
  // Tabs past `shown` stay in tabs_, so enterTab() can still open their pages.
  for (std::size_t i = 0; i < layout.shown && i < tabs.size(); ++i) row.push_back(tabs[i].tab);
  nav_ = frame.addTabs(navName, row, layout.chosen, layout.tabY);
  nav_->addEventListener(NavButtomGroup::CLICK, platform::EventListener(this, &TabHost::onTab));
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &TabHost::onRoleChange));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &TabHost::onAdded));
}

void TabHost::onAdded(platform::Event&) {
  if (opened_ || destroyed_) return;
  opened_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &TabHost::onAdded));
  openFirstPage();
}

// The index must lie within tabs_. Unlike a tap, this does not close an open page first.
void TabHost::enterTab(std::size_t index, const Value& args) { enterPage(tabs_[index].page, args); }

void TabHost::onTab(platform::Event&) {
  if (destroyed_ || !nav_->chickBtn) return;
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (nav_->chickBtn->sname != tabs_[i].tab.tag) continue;
    onTabChosen(i);
    closePage();
    enterPage(tabs_[i].page);
    return;
  }
}

void TabHost::closePage() {
  if (_enterModName.empty()) return;
  // The name is copied and cleared before the destroy call, so a nested closePage() returns at
  // once.
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void TabHost::enterPage(const std::string& name, const Value& args) {
  _enterModName = name;
  ModuleManager::enterModule(name, args);
}

void TabHost::onRoleChange(const platform::Args&) { topPro_->setPro(data::DataManager::getData("role_data")); }

void TabHost::destroy() {
  if (destroyed_) return;
  // Set first, so stage and tab events raised during the teardown are ignored.
  destroyed_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &TabHost::onAdded));
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &TabHost::onRoleChange));
  closePage();
  nav_->distory();
  nav_->removeEventListener(NavButtomGroup::CLICK, platform::EventListener(this, &TabHost::onTab));
  View::destroy();
}

}  // namespace modules::common
