/*
 * Plays a burst of six images as a chain of delayed steps on the main juggler. setWord resets the
 * images and schedules all the steps at once through at, with times measured from that call; the
 * steps place images and start tweens through tweenTo. run_ ties a step to the setWord that
 * scheduled it, so a restart silences the steps still waiting. The last step hides the rays and
 * the word and hands the burst to the callback.
 */
#include "modules/common/UpgradeEffect.h"

#include <cmath>

#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"

namespace modules::common {

using platform::DisplayObject;

namespace {
void refresh(const platform::ImagePtr& img, const char* name) {
  img->setTexture(sharedTexture(name), true);
  if (!img->texture()) img->setSize(0, 0);
  // The pivot is the middle of the picture in whole units, so scaling and turning happen about the
  // centre; a width of 75 gives 37.
  img->setPivotX(std::trunc(img->quadWidth() / 2));
  img->setPivotY(std::trunc(img->quadHeight() / 2));
}
}  // namespace

UpgradeEffect::UpgradeEffect(platform::Callback<UpgradeEffect&> callback) : callback_(std::move(callback)) {
  setName(NAME);
  setTouchable(false);
  ring = std::make_shared<platform::Image>(nullptr);
  ray2 = std::make_shared<platform::Image>(nullptr);
  ray1 = std::make_shared<platform::Image>(nullptr);
  word = std::make_shared<platform::Image>(nullptr);
  echo1 = std::make_shared<platform::Image>(nullptr);
  echo2 = std::make_shared<platform::Image>(nullptr);
  refresh(ring, "GeffectBg1");
  refresh(ray2, "GeffectBg2");
  refresh(ray1, "GeffectBg2");
  for (auto* i : {&word, &echo1, &echo2}) refresh(*i, "GeffectWord");
  for (auto* i : {&ring, &ray2, &ray1, &word, &echo1, &echo2}) {
    addChild(*i);
    (*i)->setVisible(*i == word);
  }
}

void UpgradeEffect::stopAll() {
  auto& j = platform::Juggler::main();
  // This takes away tweens by their image; delayed calls are not touched, and the run number in at
  // deals with those.
  for (auto* i : {&ring, &ray2, &ray1, &word, &echo1, &echo2}) j.removeTweens(i->get());
}

void UpgradeEffect::at(double seconds, std::function<void()> fn) {
  // The number is copied when the step is scheduled, so after a later setWord the comparison
  // fails. The life token covers the captured this once the burst is gone.
  const int run = run_;
  platform::Juggler::main().delayedCall(platform::Callback<>::guarded(lifeToken(),
                                                                      [this, run, fn] {
                                                                        if (run == run_) fn();
                                                                      }),
                                        seconds);
}

void UpgradeEffect::tweenTo(const platform::ImagePtr& img, double seconds, double scale, double alpha,
                            double rotation, double x, double y, bool keepAlpha, bool keepRotation) {
  auto t = platform::Tween::create(seconds);
  t->setTarget(img.get());
  t->animate(img, &DisplayObject::scaleX, &DisplayObject::setScaleX, scale)
      .animate(img, &DisplayObject::scaleY, &DisplayObject::setScaleY, scale)
      .animate(img, &DisplayObject::x, &DisplayObject::setX, x)
      .animate(img, &DisplayObject::y, &DisplayObject::setY, y);
  // A kept property gets no animation at all, so the value passed for it is ignored.
  if (!keepAlpha) t->animate(img, &DisplayObject::alpha, &DisplayObject::setAlpha, alpha);
  if (!keepRotation) t->animate(img, &DisplayObject::rotation, &DisplayObject::setRotation, rotation);
  platform::Juggler::main().add(t);
}

void UpgradeEffect::setWord(int) {
  // The run number goes up before anything is scheduled, so the steps below belong to the new run.
  // The old tweens must go before the reset, or they would keep moving the images.
  ++run_;
  stopAll();
  refresh(word, "GeffectWord");
  refresh(echo1, "GeffectWord");
  refresh(echo2, "GeffectWord");
  echo1->setVisible(false);
  echo2->setVisible(false);
  word->setVisible(true);
  word->setScale(1.62);
  word->setPosition(0, 0);
  word->setAlpha(1);

  at(0.1, [this] { tweenTo(word, 0.22, 1.08, 1, 0, 0, -184, true, true); });
  at(0.32, [this] {
    ring->setVisible(true);
    ring->setScale(0.398);
    ring->setPosition(0, -184);
    ring->setAlpha(1);
    tweenTo(ring, 0.35, 1.19, 1, 0, 0, -184, true, true);
  });
  at(0.67, [this] {
    // The ring's tweens follow each other without a gap: 0.32 + 0.35 = 0.67 starts this one, and
    // 0.67 + 0.3 = 0.97 starts the fade to nothing.
    tweenTo(ring, 0.3, 2.2, 0.5, 0, 0, -184, false, true);
    for (auto* r : {&ray1, &ray2}) {
      (*r)->setVisible(true);
      (*r)->setScale(1);
      (*r)->setAlpha(0.6);
      (*r)->setRotation(0);
      (*r)->setPosition(0, -184);
    }
    tweenTo(ray1, 0.4, 2.1, 1, -0.595, 0, -184, false, false);
    tweenTo(ray2, 0.4, 2.1, 0.6, -0.595, 0, -184, true, false);
    echo1->setVisible(true);
    echo1->setScale(1.08);
    echo1->setAlpha(1);
    echo1->setPosition(0, -184);
    tweenTo(echo1, 0.36, 2.16, 0.3, 0, 0, -200, false, true);
  });
  at(0.97, [this] { tweenTo(ring, 0.8, 2.2, 0, 0, 0, -184, false, true); });
  // The first echo started at 0.67 and runs 0.36 s, so the second replaces it at 1.03 and is
  // itself hidden at 1.39.
  at(1.03, [this] {
    echo1->setVisible(false);
    echo2->setVisible(true);
    echo2->setScale(1.08);
    echo2->setAlpha(1);
    echo2->setPosition(0, -184);
    tweenTo(echo2, 0.36, 2.16, 0.3, 0, 0, -200, false, true);
  });
  at(1.07, [this] {
    tweenTo(ray1, 0.6, 4.07, 1, -2, 0, -184, false, false);
    tweenTo(ray2, 0.7, 4.07, 1, 2.07, 0, -184, false, false);
  });
  at(1.39, [this] { echo2->setVisible(false); });
  at(DURATION, [this] {
    auto self = shared();  // the callback may take the last owner away
    ray1->setVisible(false);
    ray2->setVisible(false);
    word->setVisible(false);
    callback_(*this);
  });
}

}  // namespace modules::common
