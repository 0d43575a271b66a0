/*
 * Lets the player pick how many of a good to buy. The constructor lays out the panel and its six
 * buttons, which share one touch handler, onButton. That handler either dispatches OK or CLOSE to
 * whoever opened the box, or passes the tap to step, a pure function that returns the next count.
 * `_num` and the text that shows it are changed together there, so the listener can read `_num`
 * when OK arrives.
 */
#include "modules/mall/ui/BuyBox.h"

#include <algorithm>

#include "modules/common/KitSupport.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::mall {

using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
namespace kit = common::kit;

std::int64_t BuyBox::step(Op op, std::int64_t num, std::int64_t yb, std::int64_t salePrice, std::int64_t maxBuy,
                          std::int64_t bought) {
  const bool bounded = salePrice > 0;
  // At least 1, so the count does not fall to 0 when the player cannot pay for one: 250 yb at 100
  // gives 2, and 50 yb gives 1. The test on `bounded` also keeps a price of 0 out of the division.
  const std::int64_t afford = bounded ? std::max<std::int64_t>(1, yb / salePrice) : 0;
  const bool allowance = maxBuy != -1;
  const std::int64_t left = maxBuy - bought;
  // Applied after the yb bound, so the smaller of the two wins: with 10 allowed and 7 bought, 5
  // affordable goods become 3.
  auto cap = [&](std::int64_t n) { return allowance && n >= left ? left : n; };
  switch (op) {
    case Op::Min: return 1;
    case Op::Minus: return std::max<std::int64_t>(1, num - 1);
    case Op::Plus: {
      std::int64_t n = num + 1;
      // At 250 yb and a price of 100, going from 2 to 3 exceeds 2 and falls back to 2.
      if (bounded && n > yb / salePrice) n = afford;
      return cap(n);
    }
    case Op::Max:
      if (bounded) return cap(afford);
      // Nothing bounds a free good but its allowance.
      return allowance ? left : num;
  }
  return num;
}

BuyBox::BuyBox(Value mallData, Value itemConfig, Value roleData)
    : _mallData(std::move(mallData)), _itemConfig(std::move(itemConfig)), _roleData(std::move(roleData)) {
  setName("BuyBox");
  // Held as doubles so that halving keeps the fraction: the middle is 267.5, where the int
  // constant would give 267.
  const double w = PANEL_W, h = PANEL_H;
  _panel = std::make_shared<common::Panel>(PANEL_W, PANEL_H);
  _panel->setTitle("批量购买");
  addChild(_panel);
  auto icon = std::make_shared<common::ItemBox>(_itemConfig);
  icon->setPosition(40, 80);
  addChild(icon);
  addChild(kit::text(300, 30, kit::field(_itemConfig, "item_name"), 150, 85, platform::text::HAlign::Left, 24));
  addChild(kit::text(340, 50, kit::field(_itemConfig, "detail"), 150, 120, platform::text::HAlign::Left, 18));
  auto gold = kit::image("gold");
  gold->setPosition(150, 175);
  addChild(gold);
  // The price starts after the icon, and at least 30 past the icon's left edge if the picture is
  // narrower.
  addChild(kit::text(120, 26, kit::field(_mallData, "sale_price"), 150 + std::max(gold->width(), 30.0), 177,
                     platform::text::HAlign::Left, 20));
  const double rowY = 230;
  auto band = std::make_shared<platform::Quad>(160, 44, 0x3A2A10);
  band->setAlpha(0.6);
  band->setPosition(w / 2 - 80, rowY);
  addChild(band);
  _numText = std::make_shared<common::GameText>(160, 44, "1", w / 2 - 80, rowY + 6, false, "center", 26, false,
                                                0xFFFFFF);
  // The text takes its own size; the count is drawn centred on the band's width as it changes.
  _numText->keepBox();
  _numText->setName("numText");
  addChild(_numText);
  // The ends carry their own captions, so their skins are not the steps' signed ones.
  _minBtn = button("countMinBtn", "minBtn", w / 2 - 200, rowY + 22, "1");
  _reduceBtn = button("reduceBtn", "reduceBtn", w / 2 - 120, rowY + 22);
  _addBtn = button("addBtn", "addBtn", w / 2 + 120, rowY + 22);
  _maxBtn = button("countMaxBtn", "maxBtn", w / 2 + 200, rowY + 22, "max");
  fitCaption(*_maxBtn);
  _sureBtn = button("globalBtn1", "sureBtn", w / 2, h - 60, "确定");
  _closeBtn = button("closeBtn", "closeBtn", w - 40, 40);
}

// A caption wider than its small button would wrap: it shrinks until it stands on one line.
void BuyBox::fitCaption(common::KitButton& b) {
  auto& t = b._text;
  if (!t) return;
  // Goes down one size at a time and stops at MIN_CAPTION_SIZE, even if the caption still wraps
  // there.
  int size = t->format().size;
  while (t->rendered().layout.lines.size() > 1 && size > MIN_CAPTION_SIZE) t->setFontSize(--size);
  // A smaller font changes the text's height, so it is centred on the button again.
  t->setY((b._bg->quadHeight() - t->height()) / 2);
}

common::KitButtonPtr BuyBox::button(const char* texture, const char* tag, double x, double y, const char* caption) {
  auto b = std::make_shared<common::KitButton>(texture, true, x, y, caption);
  // onButton tells the buttons apart by `sname`, so a tag changed here has to change there too.
  b->sname = tag;
  b->setName(tag);
  b->addEventListener(TouchEvent::TOUCH, EventListener(this, &BuyBox::onButton));
  addChild(b);
  return b;
}

void BuyBox::onButton(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  if (!te || !b || !te->getTouch(b, TouchPhase::Ended)) return;
  // A listener for OK or CLOSE may drop the box, so this reference keeps it alive until the
  // handler returns.
  const auto keep = shared();
  if (b->sname == "sureBtn") return dispatchEventWith(OK);
  if (b->sname == "closeBtn") return dispatchEventWith(CLOSE);
  // Min is the starting value, so "minBtn" needs no test of its own.
  Op op = Op::Min;
  if (b->sname == "reduceBtn") op = Op::Minus;
  if (b->sname == "addBtn") op = Op::Plus;
  if (b->sname == "maxBtn") op = Op::Max;
  // The bounds are read from the held role and good data at each tap, not stored when the box is
  // built.
  _num = step(op, _num, _roleData.get("yb").toInt(), _mallData.get("sale_price").toInt(),
              _mallData.get("max_buy_number").toInt(), _mallData.get("buy_number").toInt());
  _numText->setText(std::to_string(_num));
}

void BuyBox::destroy() {
  // The handlers are bound to this box, so they come off the buttons here; the panel and buttons
  // stay its children.
  for (auto& b : {_minBtn, _reduceBtn, _addBtn, _maxBtn, _sureBtn, _closeBtn})
    if (b) b->removeEventListeners(TouchEvent::TOUCH);
}

}  // namespace modules::mall
