/*
 * Shows the heroes that can break through and opens the breakthrough page for the chosen one. The
 * constructor sorts, filters and builds the rows; a hero data message later refreshes them where
 * they stand. _enterModName and the touchable state go together: choosing a row records the
 * child's name and blocks the list, and closeChild undoes both. destroy removes the listeners but
 * doesn't close the child, so the owner calls closeChild first.
 */
#include "modules/heroBreakList/ui/HeroBreakListUI.h"

#include <algorithm>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace modules::heroBreakList {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using data::DataManager;
using events::ModuleMsgEvent;
using platform::Value;

// Works on the value's own items, so the caller sees the new order; a value without items is left
// alone. Ids compare as text, which puts "10" before "9", and heroes with equal keys keep their
// order.
void HeroBreakListUI::sortHeroes(const Value& list, bool fightingFirst) {
  auto* items = list.mutableItems();
  if (!items) return;
  std::stable_sort(items->begin(), items->end(), [fightingFirst](const Value& a, const Value& b) {
    if (fightingFirst) {
      const bool fa = a["is_fight"].toInt() == 1, fb = b["is_fight"].toInt() == 1;
      // Only a difference decides here; two fighting or two idle heroes go on to the id, which
      // keeps the ordering consistent as std::stable_sort requires.
      if (fa != fb) return fa;
    }
    return a["hero_id"].toText() < b["hero_id"].toText();
  });
}

bool HeroBreakListUI::canBreak(const Value& hero) {
  if (!hero.isObject() || hero["is_main"].toInt() == 1) return false;
  const Value row = DataManager::getConfigDataById(DataManager::T_HERO, hero["hero_id"]);
  return row["surmount_times"].toInt() != 0;
}

HeroBreakListUI::HeroBreakListUI() : onHeroes_(this, &HeroBreakListUI::onHeroes), onPageClose_(this, &HeroBreakListUI::onPageClose) {
  setName("heroBreakListUI");
  common::addBackdrop(*this, 121);
  common::addPageTitle(*this, "侠客列表", 130);
  closeBtn_ = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, 600, 160);
  closeBtn_->setName("windowCloseBtn");
  closeBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakListUI::onClose));
  addChild(closeBtn_);
  list_ = std::make_shared<platform::ui::LongList>(640, 580);
  list_->setY(210);
  addChild(list_);
  const Value heroes = DataManager::heroList();
  sortHeroes(heroes, true);
  for (const auto& hero : heroes.items()) {
    if (!canBreak(hero)) continue;
    auto row = std::make_shared<common::HeroListBox>(hero, 3);
    row->setName("breakRow" + hero["id"].toText());
    // A row may come without a button; it is still listed but can't be chosen.
    if (row->_choseBtn)
      row->_choseBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakListUI::onRow));
    list_->addRow(row);
    rows_.push_back(row);
  }
  list_->stack(0, 6, true);
  MessageManager::addListener(events::DataEvent::HERO_DATA_CHANGE, onHeroes_);
  MessageManager::addListener(ModuleMsgEvent::BREAK_INFO_CLOSE, onPageClose_);
}

HeroBreakListUI::~HeroBreakListUI() = default;

void HeroBreakListUI::onRow(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (const auto& row : rows_) {
    if (!row->_choseBtn || e.currentTarget() != row->_choseBtn.get()) continue;
    const auto* t = te->getTouch(row->_choseBtn.get(), platform::TouchPhase::Ended);
    // Rows share their touches with the scrolling list, so a touch that ends a drag must not open
    // a page.
    if (!t || !list_->isTap(*t)) return;
    auto keep = shared();
    // Touches are blocked and the name recorded before the page is entered, so that a close
    // arriving while it opens already finds the child to destroy.
    setTouchable(false);
    _enterModName = ModuleName::HERO_BREAK_SHOW;
    ModuleManager::enterModule(ModuleName::HERO_BREAK_SHOW, Value::object({{"data", row->_heroData}}));
    return;
  }
}

void HeroBreakListUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(closeBtn_.get(), platform::TouchPhase::Began)) return;
  // The listeners may destroy this view during the dispatch, so it is held until the handler ends.
  auto keep = shared();
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void HeroBreakListUI::onHeroes(const platform::Args&) {
  const Value heroes = DataManager::heroList();
  sortHeroes(heroes, false);
  // Matches rows and heroes by id as text. Rows stay in the order they were built: a hero no
  // longer in the list leaves its row unchanged, and a new hero gets no row until the page is
  // built again.
  for (const auto& row : rows_) {
    const std::string id = row->_heroData["id"].toText();
    for (const auto& hero : heroes.items())
      if (hero.isObject() && hero["id"].toText() == id) {
        row->reSetData(hero);
        break;
      }
  }
}

void HeroBreakListUI::closeChild() {
  if (!_enterModName.empty()) {
    // The name is copied and cleared before the child is destroyed, so a call back into closeChild
    // from that teardown finds nothing left to destroy.
    const std::string name = _enterModName;
    _enterModName.clear();
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  }
  // Runs without a child too, so calling closeChild at any time leaves the list open to touches.
  setTouchable(true);
}

void HeroBreakListUI::onPageClose(const platform::Args&) {
  auto keep = shared();
  closeChild();
}

void HeroBreakListUI::destroy() {
  if (destroyed_) return;
  // Set first, since the touch handlers test it and a second call must do nothing.
  destroyed_ = true;
  MessageManager::removeListener(events::DataEvent::HERO_DATA_CHANGE, onHeroes_);
  MessageManager::removeListener(ModuleMsgEvent::BREAK_INFO_CLOSE, onPageClose_);
  closeBtn_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakListUI::onClose));
  for (const auto& row : rows_)
    if (row->_choseBtn)
      row->_choseBtn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroBreakListUI::onRow));
  rows_.clear();
  View::destroy();
}

}  // namespace modules::heroBreakList
