/*
 * Floats a damage text up from a hit and fades it out. play() creates the label and chains three
 * tweens, of which the juggler is given the first; each one starts the next. The whole run takes
 * 0.12 + 0.15 + 0.2 + 0.3 = 0.77 seconds.
 */
#include "modules/activity/guangmingding/view/bosseffect/BossDropBlood.h"

#include "platform/anim/Juggler.h"

namespace modules::activity::guangmingding {

using platform::DisplayObject;
using platform::Tween;

void BossDropBlood::play(const Params& p) {
  if (!p.parent) return;
  label = std::make_shared<common::GameText>(380, 40, p.text, 0, 0, false, "center", 32);
  label->setName("dropBlood");
  label->setTouchable(false);
  // Half the label's width, so p.x is the centre of the text.
  label->setPivotX(190);
  label->setPivotY(16);
  label->setPosition(p.x, p.y);
  label->setAlpha(0.5);
  p.parent->addChild(label);
  const double y0 = p.y;
  auto first = Tween::create(0.12);
  first->animate(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.8);
  auto second = Tween::create(0.15);
  second->animate(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 1.0);
  second->animate(label, &DisplayObject::y, &DisplayObject::setY, y0 - 25);
  auto third = Tween::create(0.3);
  third->setDelay(0.2);
  third->animate(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.0);
  // Measured from the starting y, so this stage rises the 105 pixels left after the first 25.
  third->animate(label, &DisplayObject::y, &DisplayObject::setY, y0 - 130);
  // The callback doesn't keep the label alive and does nothing if it is already gone.
  std::weak_ptr<common::GameText> weak = label;
  third->onComplete(platform::Callback<>::anonymous([weak] {
    if (auto l = weak.lock()) {
      l->removeFromParent();
      l->dispose();
    }
  }));
  second->setNextTween(third);
  first->setNextTween(second);
  tween = first;
  platform::Juggler::main().add(first);
}

void BossDropBlood::dispose() {
  if (tween) platform::Juggler::main().remove(tween.get());
  if (label) {
    label->removeFromParent();
    label->dispose();
  }
  tween.reset();
  label.reset();
}

}  // namespace modules::activity::guangmingding
