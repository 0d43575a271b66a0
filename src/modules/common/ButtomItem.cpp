/*
 * Wraps a texture and an optional caption into a button that answers a press with a short scale
 * pulse and a brief lock. The touch listener runs on the start of a touch: it restarts the pulse
 * if wanted, then locks the button and, where the parent supports it, its whole row. While the
 * lock holds, hit testing finds nothing here.
 */
#include "modules/common/ButtomItem.h"

#include <cmath>

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/TouchEvent.h"
#include "platform/formats/Utf8.h"

namespace modules::common {

using platform::DisplayObject;

std::string ButtomItem::spacedCaption(const std::string& caption) {
  const auto chars = platform::utf8::chars(caption);
  // Counts characters, not bytes, so "确定" becomes "确 定"; other lengths stay as they are.
  return chars.size() == 2 ? chars[0] + " " + chars[1] : caption;
}

ButtomItem::ButtomItem(platform::TexturePtr texture, bool needeffect, double x, double y, const std::string& text)
    : needEffect_(needeffect) {
  _bg = std::make_shared<platform::Image>(std::move(texture));
  const double w = _bg->quadWidth(), h = _bg->quadHeight();
  // A transparent quad of the picture's size lies behind it as the touch area.
  area_ = std::make_shared<platform::Quad>(w, h);
  area_->setAlpha(0);
  addChild(area_);
  addChild(_bg);
  // With the pivot in the middle, x and y name the button's centre and the pulse spreads evenly. A
  // width of 101 gives 50.
  setPivotX(std::trunc(w / 2));
  setPivotY(std::trunc(h / 2));
  setPosition(x, y);
  if (!text.empty()) {
    _text = std::make_shared<GameText>(w, 78, spacedCaption(text), 0, 0, false, "center", 32, true, 0xF8E589);
    addChild(_text);
    _text->setY((h - _text->height()) / 2);
  }
  // Registered before any listener of the screen, so the lock and the effect run first.
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ButtomItem::onTouch));
}

void ButtomItem::changeImg(platform::TexturePtr texture) { _bg->setTexture(std::move(texture), false); }

DisplayObject* ButtomItem::hitTest(platform::Point local) {
  // Refusing the hit here covers the caption and picture too, since the children are not asked.
  return lock_.locked() ? nullptr : Sprite::hitTest(local);
}

void ButtomItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(this, platform::TouchPhase::Began)) return;
  if (needEffect_) {
    auto self = shared();
    auto& juggler = platform::Juggler::main();
    // The pulse is around the scale the screen gave the button (1.3 on the tower's big buttons);
    // while a tween of its own runs, the scale is a passing one and the last rest scale holds.
    if (!juggler.containsTweens(this)) {
      restScaleX_ = scaleX();
      restScaleY_ = scaleY();
    }
    // A quick second press drops the running pulse and returns to the rest scale, so pulses do not
    // add up.
    juggler.removeTweens(this);
    setScaleX(restScaleX_);
    setScaleY(restScaleY_);
    auto up = platform::Tween::create(0.025, platform::Transitions::EASE_IN_OUT);
    up->setTarget(this);
    // A rest scale of 1.3 peaks at 1.365 before the second tween brings it back.
    up->animate(self, &DisplayObject::scaleX, &DisplayObject::setScaleX, restScaleX_ * 1.05)
        .animate(self, &DisplayObject::scaleY, &DisplayObject::setScaleY, restScaleY_ * 1.05);
    auto back = platform::Tween::create(0.2, platform::Transitions::EASE_IN_OUT);
    back->setTarget(this);
    back->animate(self, &DisplayObject::scaleX, &DisplayObject::setScaleX, restScaleX_)
        .animate(self, &DisplayObject::scaleY, &DisplayObject::setScaleY, restScaleY_);
    up->setNextTween(back);
    juggler.add(up);
  }
  // Locks with or without the effect. The pulse takes 0.225 s in all and runs independently of the
  // lock.
  lock_.lockFor(lifeToken(), PRESS_LOCK_SECONDS);
  // Only the direct parent is asked; any other kind of parent is left alone.
  if (auto* row = dynamic_cast<PressLockRow*>(parent())) row->pressLock(PRESS_LOCK_SECONDS);
}

}  // namespace modules::common
