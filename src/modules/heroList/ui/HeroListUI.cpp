/*
 * Builds a scrolling list of the heroes the caller allows and sends back one HERO_LIST_CLOSE
 * message. The constructor reads the type, the caller's extra data and the excluded ids, then
 * makes the rows. onListTouch and onClose share answered_, so whichever comes first gives the only
 * answer.
 */
#include "modules/heroList/ui/HeroListUI.h"

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::heroList {

using common::holds;
using platform::Event;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
using platform::text::HAlign;

HeroListUI::HeroListUI(Value args) {
  setName("heroListUI");
  const Value data = args["data"];
  _type = static_cast<int>(data["type"].toInt());
  _otherData = data["otherData"];
  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _title = common::kit::text(200, 40, "侠客列表", 220, 140, HAlign::Center, 30, 0xFFFFFF);
  addChild(_title);
  _closeBtn = common::addCloseImage(*this, 560, 127, platform::EventListener(this, &HeroListUI::onClose), 60);

  std::set<std::string> excluded;
  const Value cannot = data["cannotChoseArr"];
  // Ids are compared as text on both sides. A missing list excludes nothing silently, while a
  // value of another kind is traced.
  if (cannot.isArray()) {
    for (const auto& h : cannot.items()) excluded.insert(h["id"].toText());
  } else if (!cannot.isNullish()) {
    JH_TRACE("heroList", "cannotChoseArr is not a list; nothing excluded");
  }
  _list = std::make_shared<platform::ui::LongList>(640, LIST_H);
  _list->setY(LIST_Y);
  addChild(_list);
  const Value heroes = data::DataManager::heroList();
  if (heroes.isArray()) {
    for (const auto& h : heroes.items()) {
      if (!h.isObject() || excluded.count(h["id"].toText())) continue;
      auto row = std::make_shared<common::HeroListBox>(h, _type);
      _rows.push_back(row);
      _list->addRow(row);
    }
  }
  // Stacked once, after the last row has been added.
  _list->stack(0, 0, true);
  _list->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroListUI::onListTouch));
}

void HeroListUI::onListTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || answered_) return;
  const platform::Touch* t = te->getTouch(_list.get(), TouchPhase::Ended);
  // A drag that ends over a button is no choice.
  if (!t || !_list->isTap(*t)) return;
  for (const auto& row : _rows) {
    // A row without a choose button cannot be picked.
    if (!row->_choseBtn || !holds(row->_choseBtn.get(), t->target)) continue;
    // Set before the dispatch, because a listener may destroy the picker while it runs; for the
    // same reason the method returns straight afterwards.
    answered_ = true;
    setTouchable(false);
    Value answer = Value::object({{"data", row->_heroData}});
    // The key is left out of the answer when the caller gave no extra data.
    if (!_otherData.isNullish()) answer.set("otherData", _otherData);
    core::MessageManager::dispatch(events::ModuleMsgEvent::HERO_LIST_CLOSE, answer);
    return;
  }
}

void HeroListUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || answered_ || !te->getTouch(_closeBtn.get(), TouchPhase::Began)) return;
  answered_ = true;
  core::MessageManager::dispatch(events::ModuleMsgEvent::HERO_LIST_CLOSE);
}

void HeroListUI::destroy() {
  // The listeners are built from the same object and methods as in the constructor, so that they
  // match the registered ones.
  if (_list) _list->removeEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroListUI::onListTouch));
  if (_closeBtn) _closeBtn->removeEventListener(TouchEvent::TOUCH, platform::EventListener(this, &HeroListUI::onClose));
  core::View::destroy();
}

}  // namespace modules::heroList
