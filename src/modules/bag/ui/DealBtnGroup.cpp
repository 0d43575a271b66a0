/*
 * Builds three buttons once, keeps them as members and puts on the strip those that fit `_status`.
 * A finished touch on either mode button sets `_status`, swaps the children through show() and
 * then fires the style event; the sell button just fires its own event and leaves the mode alone.
 */
#include "modules/bag/ui/DealBtnGroup.h"

#include "platform/display/TouchEvent.h"

namespace modules::bag {

using platform::Event;
using platform::EventListener;
using platform::TouchEvent;

DealBtnGroup::DealBtnGroup() {
  setName("dealBtnGroup");
  auto make = [this](const char* caption, const char* tag, double x) {
    auto b = std::make_shared<common::KitButton>("globalBtn1", true, x, 35, caption);
    b->sname = tag;
    b->setName(tag);
    b->addEventListener(TouchEvent::TOUCH, EventListener(this, &DealBtnGroup::onTouch));
    return b;
  };
  _dealBtn = make("操作", "dealBtn", 320);
  _sellBtn = make("出售", "sellBtn", 200);
  _backBtn = make("返回", "backBtn", 440);
  show();
  addEventListener(Event::REMOVED_FROM_STAGE, EventListener(this, &DealBtnGroup::onRemoved));
}

void DealBtnGroup::show() {
  for (auto& b : {_dealBtn, _sellBtn, _backBtn}) b->removeFromParent();
  if (_status == 0) {
    addChild(_dealBtn);
  } else {
    addChild(_sellBtn);
    addChild(_backBtn);
  }
}

void DealBtnGroup::onTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  if (!te || !b || !te->getTouch(b, platform::TouchPhase::Ended)) return;
  if (b->sname == "sellBtn") return dispatchEventWith(SELL);
  // Mode and children change before the event goes out, so a listener reading `_status` gets the
  // new mode: 1 after dealBtn, 0 after backBtn.
  _status = b->sname == "dealBtn" ? 1 : 0;
  show();
  dispatchEventWith(STYLE_CHANGE);
}

void DealBtnGroup::onRemoved(Event&) {
  // Loops over the members, not the children, because in either mode at least one button is off
  // the strip.
  for (auto& b : {_dealBtn, _sellBtn, _backBtn}) b->removeEventListeners(TouchEvent::TOUCH);
  removeEventListeners();
  dispose();
}

}  // namespace modules::bag
