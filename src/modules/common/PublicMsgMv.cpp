/*
 * Plays a one-shot banner whose whole timeline is set going in the constructor, so time runs from
 * its making and not from its being added to a parent. The two wings and the light move at once,
 * each on its own tweens. The end of the light's tween brings the text through showText(), and the
 * end of the left wing's second tween removes the banner through end().
 */
#include "modules/common/PublicMsgMv.h"

#include <cmath>

#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"

namespace modules::common {

using platform::DisplayObject;
using platform::Tween;

namespace {
// The pivot sits in the middle of the picture, so that mirroring with a scale of -1 and turning
// the light leave the picture where it was placed.
platform::ImagePtr centred(const char* name, double x, double y = 0) {
  auto img = sharedImage(name);
  img->setPivotX(img->quadWidth() / 2);
  img->setPivotY(img->quadHeight() / 2);
  img->setPosition(x, y);
  return img;
}
}  // namespace

PublicMsgMv::PublicMsgMv(const std::string& text) : text_(text) {
  setTouchable(false);
  mainBg = centred("sessMv2", 320);
  mainBg->setAlpha(0);
  addChild(mainBg);
  // This image is fetched only for its width. The two halves end at the right edge, 640: with a
  // width of 320 their middles are at 160 and 480, and they meet at 320.
  const double w3 = sharedImage("sessMv3")->quadWidth();
  textBgLeft = centred("sessMv3", 640 - 1.5 * w3);
  textBgRight = centred("sessMv3", 640 - 0.5 * w3);
  textBgRight->setScaleX(-1);
  addChild(textBgLeft);
  addChild(textBgRight);
  light = centred("sessMv4", 320);
  light->setRotation(M_PI / 2);
  addChild(light);
  leftWing = centred("sessMv1", 250, 40);
  rightWing = centred("sessMv1", 390, 40);
  rightWing->setScaleX(-1);
  addChild(leftWing);
  addChild(rightWing);

  auto& j = platform::Juggler::main();
  const auto& life = lifeToken();
  // The wings pass each other: the left one goes from 250 to 450 and on to 550, the right one from
  // 390 to 190 and on to 90, mirrored about x 320.
  auto l1 = Tween::create(0.2, platform::Transitions::EASE_IN);
  l1->animate(leftWing, &DisplayObject::x, &DisplayObject::setX, 450);
  auto l2 = Tween::create(0.5, platform::Transitions::EASE_IN);
  l2->animate(leftWing, &DisplayObject::x, &DisplayObject::setX, 550)
      .animate(leftWing, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.5);
  l2->bindLife(life).onComplete(platform::Callback<>(this, &PublicMsgMv::end));
  l1->setNextTween(l2);
  j.add(l1);
  auto r1 = Tween::create(0.2, platform::Transitions::EASE_IN);
  r1->animate(rightWing, &DisplayObject::x, &DisplayObject::setX, 190);
  auto r2 = Tween::create(0.5, platform::Transitions::EASE_IN);
  r2->animate(rightWing, &DisplayObject::x, &DisplayObject::setX, 90)
      .animate(rightWing, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.5);
  r1->setNextTween(r2);
  j.add(r1);
  // Turned a quarter, the light's own length (its height) lies across the screen.
  auto lt = Tween::create(0.25);
  lt->animate(light, &DisplayObject::scaleY, &DisplayObject::setScaleY, 10)
      .animate(light, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.5);
  lt->bindLife(life).onComplete(platform::Callback<>(this, &PublicMsgMv::showText));
  j.add(lt);
}

void PublicMsgMv::showText() {
  mainBg->setAlpha(1);
  label = std::make_shared<GameText>(640, 60, text_, 0, -25, false, "center", 60, true, 0xFFEDAE);
  addChild(label);
}

void PublicMsgMv::end() {
  // Keeps the banner alive until the method returns, as the parent may hold the last reference.
  auto self = shared();
  removeFromParent();
}

}  // namespace modules::common
