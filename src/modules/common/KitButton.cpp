#include "modules/common/KitButton.h"

#include "modules/common/ItemListBox.h"
#include "modules/common/KitSupport.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/formats/Utf8.h"

namespace modules::common {

KitButton::KitButton(const std::string& textureName, bool needEffect, double x, double y, const std::string& caption,
                     const platform::assets::AssetManager* manager)
    : needEffect_(needEffect) {
  _bg = manager ? kit::imageFrom(manager, textureName) : kit::image(textureName);
  addChild(_bg);
  setPivotX(static_cast<int>(_bg->width()) / 2);
  setPivotY(static_cast<int>(_bg->height()) / 2);
  setPosition(x, y);
  if (!caption.empty()) {
    std::string shown = caption;
    if (platform::utf8::length(caption) == 2) {
      auto cs = platform::utf8::chars(caption);
      shown = cs[0] + " " + cs[1];
    }
    _text = kit::text(_bg->width(), 40, shown, 0, 0, platform::text::HAlign::Center, 32, 0xF8E589);
    _text->setY((_bg->height() - 40) / 2);
    addChild(_text);
  }
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &KitButton::onTouch));
}

void KitButton::setCaption(const std::string& caption) {
  if (_text) _text->setText(caption);
}

std::string KitButton::caption() const { return _text ? _text->text() : std::string(); }

void KitButton::onTouch(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(this, platform::TouchPhase::Began)) return;
  setTouchable(false);
  if (auto* row = dynamic_cast<ItemListBox*>(parent())) {
    row->setTouchable(false);
    lockedRow_ = row->shared();
  }
  if (needEffect_) setScale(0.95);
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &KitButton::unlock), LOCK_SECONDS);
}

void KitButton::unlock() {
  setTouchable(true);
  if (needEffect_) setScale(1);
  if (auto row = lockedRow_.lock()) {
    auto* r = static_cast<ItemListBox*>(row.get());
    if (!r->_untouchable) r->setTouchable(true);
  }
  lockedRow_.reset();
}

}  // namespace modules::common
