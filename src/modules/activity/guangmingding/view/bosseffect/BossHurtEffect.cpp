/*
 * Plays one slash and removes itself. The constructor sets the small, half-transparent starting
 * state and start() chains a growing sweep to a fade, about 0.35 seconds in all with the delay.
 * The object must be held by a shared_ptr, because the closing callback calls shared_from_this();
 * that is possible since the callback runs on a later juggler advance, after construction.
 */
#include "modules/activity/guangmingding/view/bosseffect/BossHurtEffect.h"

#include "modules/activity/guangmingding/view/Art.h"
#include "platform/anim/Juggler.h"

namespace modules::activity::guangmingding {

using platform::DisplayObject;
using platform::Tween;

BossHurtEffect::BossHurtEffect() {
  setName("bossHurtEffect");
  setTouchable(false);
  slash = gmdImage("bossEct3");
  slash->setPivotX(slash->width());
  slash->setPivotY(slash->height() / 2);
  slash->setRotation(ANGLE);
  slash->setScale(0.3);
  slash->setAlpha(0.5);
  addChild(slash);
  start();
}

void BossHurtEffect::start() {
  auto grow = Tween::create(0.13);
  grow->animate(slash, &DisplayObject::scaleX, &DisplayObject::setScaleX, 0.77);
  grow->animate(slash, &DisplayObject::scaleY, &DisplayObject::setScaleY, 0.77);
  grow->animate(slash, &DisplayObject::alpha, &DisplayObject::setAlpha, 1.0);
  // The slash starts at 0, 0 in the effect's own coordinates, so the parent places the hit point
  // by moving the effect.
  grow->animate(slash, &DisplayObject::x, &DisplayObject::setX, -231.0);
  grow->animate(slash, &DisplayObject::y, &DisplayObject::setY, 226.0);
  auto fade = Tween::create(0.11);
  fade->setDelay(0.11);
  fade->animate(slash, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.0);
  fade->onComplete(platform::Callback<>::bound(this, "slashDone", [this] {
    // The parent may hold the last reference.
    auto self = shared_from_this();
    // Cleared first, so dispose() finds no tween to take off the juggler.
    tween.reset();
    removeFromParent();
    dispose();
  }));
  grow->setNextTween(fade);
  tween = grow;
  platform::Juggler::main().add(grow);
}

void BossHurtEffect::dispose() {
  if (tween) platform::Juggler::main().remove(tween.get());
  tween.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::activity::guangmingding
