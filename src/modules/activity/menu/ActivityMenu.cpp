/*
 * Builds the strip's pictures and tab list, fills the list from a fixed table, and turns a change
 * of selection into a module switch. The choice is kept in the static _initBtnName, which outlives
 * an instance: onChange stores it before switching, and init reads it to mark the highlighted tab.
 * The constructor leaves the list empty, so init has to follow it. destroy ends the bus
 * subscription made in the constructor and decides whether the choice is kept.
 */
#include "modules/activity/menu/ActivityMenu.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/activity/menu/ActivityMenuItem.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"

namespace modules::activity::menu {

using platform::Value;

namespace {
struct Tab {
  const char* name;
  const char* module;
};
constexpr Tab kTabs[] = {{"shilianta", core::ModuleName::SHILIANTA}, {"guangmingding", core::ModuleName::GMD}};

platform::TexturePtr tex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

// Compares whole comma-separated entries, so "119,20" does not match while "3,19" does: the first
// part ends at index 1, the next starts at 2 and reads "19". An empty text gives one empty part
// and false.
bool bossOpened() {
  const std::string scenes = data::DataManager::getData("role_data")["open_scene"].toText();
  std::size_t at = 0;
  // With <= a trailing comma ends in an empty last part; substr at size() is still valid.
  while (at <= scenes.size()) {
    const std::size_t comma = scenes.find(',', at);
    const std::string part = scenes.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (part == "19") return true;
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return false;
}
}  // namespace

ActivityMenu::ActivityMenu() : onRole_(this, &ActivityMenu::onRole) {
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  core::MessageManager::addListener("role_data_change", onRole_);
  auto left = std::make_shared<platform::Image>(tex("AC_box2"));
  left->setName("AC_box2");
  left->setPosition(0, 75);
  addChild(left);
  auto right = std::make_shared<platform::Image>(tex("AC_box2"));
  right->setName("AC_box2");
  right->setScaleX(-1);
  right->setPosition(640, 75);
  addChild(right);
  list = std::make_shared<platform::ui::List>();
  list->setDirection(platform::ui::List::Direction::Horizontal);
  list->setGap(15);
  list->setSelectable(true);
  list->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::On);
  list->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
  list->setItemRendererFactory([] { return std::make_shared<ActivityMenuItem>(); });
  list->setSize(600, ActivityMenuItem::HEIGHT);
  list->setPosition(20, 100);
  list->addEventListener("change", platform::EventListener(this, &ActivityMenu::onChange));
  addChild(list);
  if (auto t = tex("AC_menuBg")) {
    const double w = t->width(), h = t->height();
    // The middle third is the stretchable part: a 90 x 60 texture gives {30, 20, 30, 20}, so
    // widening to 640 leaves the corners unstretched.
    auto top = std::make_shared<platform::NineSliceImage>(t, platform::Rectangle{w / 3, h / 3, w / 3, h / 3});
    top->setName("AC_menuBg");
    top->setWidth(640);
    top->setPosition(0, 80);
    // This picture lies over the top of the list, so it must let taps through to the tabs.
    top->setTouchable(false);
    addChild(top);
  }
  // Last: the frames' upper edges (y 75 and 80) would otherwise run through the bar's figures.
  addChild(topPro);
}

void ActivityMenu::init() {
  std::vector<Value> items;
  for (const auto& t : kTabs)
    items.push_back(Value::object({{"name", t.name}, {"select", _initBtnName == t.name}}));
  list->setDataProvider(std::move(items));
}

void ActivityMenu::onChange(platform::Event&) {
  // Setting the selection back after a refusal reports a change too: that one is ours.
  if (restoring_ || destroyed_) return;
  const int i = list->selectedIndex();
  if (i < 0 || i >= static_cast<int>(std::size(kTabs))) return;
  const std::string name = kTabs[i].name;
  if (name == "guangmingding" && !bossOpened()) {
    common::PublicMsgBox::send("功能未开启");
    restoring_ = true;
    // lastIndex_ is the last accepted tab: a refused tap on 1 after 0 puts the selection back to
    // 0.
    list->setSelectedIndex(lastIndex_);
    restoring_ = false;
    return;
  }
  // Both are stored before the switch, which may already bring up a strip whose init reads
  // _initBtnName.
  lastIndex_ = i;
  _initBtnName = name;
  core::ModuleManager::switchModule(kTabs[i].module);
}

void ActivityMenu::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void ActivityMenu::destroy() {
  if (destroyed_) return;
  // Set first, so a change reported while the list is being disposed is ignored by onChange.
  destroyed_ = true;
  core::MessageManager::removeListener("role_data_change", onRole_);
  auto current = core::ModuleManager::getCurrentModule();
  // No current module counts as leaving the activities, just like one without "activity" in its
  // name.
  if (!current || current->Name().find("activity") == std::string::npos) _initBtnName = "shilianta";
  if (list) list->dispose();
  removeFromParent();
  dispose();
}

}  // namespace modules::activity::menu
