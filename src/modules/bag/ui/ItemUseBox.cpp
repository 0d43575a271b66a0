/*
 * Lays out the counter and, for type 2, a row of hero heads, then turns finished touches into a
 * new count, a chosen hero or an event. The count has no field of its own: the label's text is the
 * state, rewritten by onButton() and parsed back by count(). The chosen hero is kept in `_heroId`,
 * which choose() sets together with the marks on the heads.
 */
#include "modules/bag/ui/ItemUseBox.h"

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::bag {

using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

// `itemData` is moved into the member, so the body has to read `_itemData` instead. `heroes`
// matters only for type 2, where anything but an array gives an empty strip.
ItemUseBox::ItemUseBox(Value itemData, int type, const Value& heroes) : _itemData(std::move(itemData)), type_(type) {
  setName("ItemUseBox");
  // A count of 0 or junk still allows one.
  _maxNum = std::max(1, _itemData.get("num").toInt());
  const bool onHero = type_ == 2;
  const double w = onHero ? 564 : 535, h = onHero ? 500 : 317;
  _panel = std::make_shared<common::Panel>(static_cast<int>(w), static_cast<int>(h));
  _panel->setTitle(onHero ? "道具使用" : "批量使用");
  addChild(_panel);
  double rowY = 130;
  if (onHero) {
    // The band shows 5 px round the strip: with w 564 the strip starts at x 17 and is 530 wide,
    // the band starts at x 12 and is 540 wide.
    auto band = std::make_shared<platform::Quad>(STRIP_W + 10, STRIP_H + 10, 0x000000);
    band->setAlpha(0.5);
    band->setPosition((w - STRIP_W) / 2 - 5, 95);
    addChild(band);
    _strip = std::make_shared<platform::ui::ScrollContainer>(STRIP_W, STRIP_H);
    _strip->setName("heroStrip");
    _strip->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
    _strip->setPosition((w - STRIP_W) / 2, 100);
    addChild(_strip);
    double x = 0;
    if (heroes.isArray()) {
      for (const auto& hero : heroes.items()) {
        if (!hero.isObject()) continue;
        auto head = std::make_shared<common::TeamHeadBox>(hero, 2);
        head->setPosition(x, 5);
        head->addEventListener(TouchEvent::TOUCH, EventListener(this, &ItemUseBox::onHead));
        _strip->addChild(head);
        _headBoxArr.push_back(head);
        // A running sum, so head widths may differ: a first head 100 wide puts the second at x
        // 105.
        x += head->width() + HEAD_GAP;
      }
    }
    // The first hero is preselected; with no heads `_heroId` stays 0.
    if (!_headBoxArr.empty()) choose(*_headBoxArr.front());
    rowY = 270;
  }
  auto numBand = std::make_shared<platform::Quad>(160, 44, 0x3A2A10);
  numBand->setAlpha(0.6);
  numBand->setPosition(w / 2 - 80, rowY);
  addChild(numBand);
  // Opens at the highest count, so a stack of 12 starts at 12 and confirming at once means all of
  // it.
  _useNumText = std::make_shared<common::GameText>(160, 44, std::to_string(_maxNum), w / 2 - 80, rowY + 6, false,
                                                   "center", 26, false, 0xFFFFFF);
  _useNumText->setName("useNumText");
  // Centred on the band, however many digits the count has.
  _useNumText->keepBox();
  addChild(_useNumText);
  _addBtn = button("addBtn", "addBtn", w / 2 - 130, rowY + 22);
  _reduceBtn = button("reduceBtn", "reduceBtn", w / 2 + 130, rowY + 22);
  _sureBtn = button("globalBtn1", "sureBtn", w / 2, h - 70, "确定");
  _closeBtn = button("closeBtn", "closeBtn", w - 40, 40);
  addEventListener(Event::REMOVED_FROM_STAGE, EventListener(this, &ItemUseBox::onRemoved));
}

common::KitButtonPtr ItemUseBox::button(const char* texture, const char* tag, double x, double y, const char* caption) {
  auto b = std::make_shared<common::KitButton>(texture, true, x, y, caption);
  b->sname = tag;
  b->setName(tag);
  b->addEventListener(TouchEvent::TOUCH, EventListener(this, &ItemUseBox::onButton));
  addChild(b);
  return b;
}

int ItemUseBox::count() const { return Value(_useNumText->text()).toInt(); }

void ItemUseBox::onButton(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  if (!te || !b || !te->getTouch(b, TouchPhase::Ended)) return;
  const int n = count();
  // With `_maxNum` 12, a touch on addBtn at 12 changes nothing, nor does one on reduceBtn at 1, so
  // the count stays within 1 to `_maxNum`.
  if (b->sname == "addBtn" && n < _maxNum) _useNumText->setText(std::to_string(n + 1));
  if (b->sname == "reduceBtn" && n > 1) _useNumText->setText(std::to_string(n - 1));
  if (b->sname == "sureBtn") dispatchEventWith(USE);
  if (b->sname == "closeBtn") dispatchEventWith(CLOSE);
}

void ItemUseBox::onHead(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* head = dynamic_cast<common::TeamHeadBox*>(e.currentTarget());
  if (!te || !head || !te->getTouch(head, TouchPhase::Ended)) return;
  // A touch that ends while the strip is scrolling belongs to the drag and must not change the
  // hero.
  if (_strip && _strip->isScrolling()) return;
  choose(*head);
}

void ItemUseBox::choose(common::TeamHeadBox& head) {
  // All marks are cleared first, so the head chosen before does not stay marked beside the new
  // one.
  for (auto& h : _headBoxArr) h->setUnChose();
  head.setChose();
  _heroId = head.myData.get("id").toInt();
}

void ItemUseBox::onRemoved(Event&) {
  for (auto& b : {_addBtn, _reduceBtn, _sureBtn, _closeBtn}) b->removeEventListeners(TouchEvent::TOUCH);
  // The batch form has neither heads nor strip: this loop then runs over nothing and the check
  // below skips the dispose.
  for (auto& h : _headBoxArr) h->removeEventListeners(TouchEvent::TOUCH);
  removeEventListeners();
  if (_strip) _strip->dispose();
}

}  // namespace modules::bag
