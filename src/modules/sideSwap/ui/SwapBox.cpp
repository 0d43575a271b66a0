/*
 * Lays out the dialog once and then lets a single touch handler change _num and redraw it, or pass
 * ok and close on as events. The page that opened it reads _num and _swapData when ok arrives, so
 * the dialog sends no request itself. destroy() detaches the touch handler.
 */
#include "modules/sideSwap/ui/SwapBox.h"

#include <algorithm>

#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"

namespace modules::sideSwap {

using platform::Value;

// perPiece_ is taken from the member _swapData, not from the parameter that has been moved from;
// this works because _swapData is declared before perPiece_ in the class.
SwapBox::SwapBox(Value swapData, Value itemConfig, std::int64_t nowPoint)
    : _swapData(std::move(swapData)),
      _itemConfig(std::move(itemConfig)),
      _nowPoint(nowPoint),
      perPiece_(_swapData["need_point"].toInt()) {
  setName("swapBox");
  frame = std::make_shared<common::Panel>(W, H);
  frame->setTitle("批量兑换");
  addChild(frame);
  const double w = W;
  auto icon = std::make_shared<common::ItemBox>(_itemConfig.isObject() ? _itemConfig : Value::object());
  icon->setPosition(60, 90);
  addChild(icon);
  auto text = [&](double tw, double x, double y, const std::string& s, const std::string& align = "left", int size = 22,
                  bool wrap = false) {
    auto t = std::make_shared<common::GameText>(tw, wrap ? 90 : 30, s, x, y, false, align, size, false, 0x312109);
    if (wrap) t->setWordWrap(true);
    t->setTouchable(false);
    addChild(t);
    return t;
  };
  text(300, 170, 95, _itemConfig["item_name"].toText());
  text(300, 170, 135, "贡献：" + _swapData["need_point"].toText());
  text(w - 120, 60, 200, _itemConfig["detail"].toText(), "left", 20, true);
  numText = text(w, 0, 320, "", "center", 28);
  numText->setName("numText");
  auto button = [&](const char* caption, const char* sname, double x, double y) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn2"), true, x, y, caption);
    b->sname = sname;
    b->setName(sname);
    addChild(b);
    return b;
  };
  minBtn = button("最小", "minBtn", w / 2 - 210, 390);
  reduceBtn = button("-1", "reduceBtn", w / 2 - 70, 390);
  addBtn = button("+1", "addBtn", w / 2 + 70, 390);
  maxBtn = button("最大", "maxBtn", w / 2 + 210, 390);
  okBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, w / 2, 470, "确定");
  okBtn->sname = "okBtn";
  okBtn->setName("okBtn");
  addChild(okBtn);
  closeBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("closeBtn"), true, w - 40, 40);
  closeBtn->sname = "closeBtn";
  closeBtn->setName("closeBtn");
  addChild(closeBtn);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SwapBox::onTouch));
  // The count line was built empty, so the starting 1 is drawn here.
  showNum();
}

// Whole pieces by integer division: 50 points at 20 each give 2, and 10 points give 0. The
// bounded() test also keeps a price of 0 from becoming the divisor.
std::int64_t SwapBox::most() const { return bounded() ? _nowPoint / perPiece_ : _num; }

void SwapBox::showNum() { numText->setText(std::to_string(_num)); }

void SwapBox::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  auto ended = [&](const common::ButtomItemPtr& b) { return te->getTouch(b.get(), platform::TouchPhase::Ended); };
  if (ended(minBtn)) {
    _num = 1;
  } else if (ended(reduceBtn)) {
    _num = std::max<std::int64_t>(1, _num - 1);
  } else if (ended(addBtn)) {
    // Without a price per piece nothing bounds the count.
    _num = bounded() ? std::max<std::int64_t>(1, std::min(_num + 1, most())) : _num + 1;
  } else if (ended(maxBtn)) {
    // Raised to 1 when the points buy nothing, so the dialog can show a count that the page will
    // refuse. With no price there is no maximum, and the count stays.
    if (bounded()) _num = std::max<std::int64_t>(1, most());
  } else if (ended(okBtn)) {
    // Returns without redrawing, because the page closes the dialog while handling the event.
    dispatchEventWith(OK);
    return;
  } else if (ended(closeBtn)) {
    dispatchEventWith(CLOSE);
    return;
  } else {
    return;
  }
  showNum();
}

void SwapBox::destroy() { removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SwapBox::onTouch)); }

}  // namespace modules::sideSwap
