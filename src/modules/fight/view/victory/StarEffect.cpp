/*
 * Pops the stars one at a time with a single tween that is reset for each: its completion raises
 * index_ and calls popNext again. Once index_ reaches count_, a delayed call runs the callback.
 * showStar may interrupt a row at any point, since it takes both animations off the juggler and
 * raises run_.
 */
#include "modules/fight/view/victory/StarEffect.h"

#include <algorithm>
#include <cmath>

#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"

namespace modules::fight {

using platform::DisplayObject;
using platform::Juggler;

StarEffect::StarEffect(platform::Callback<> callback) : callback_(std::move(callback)) {
  for (int i = 0; i < 3; ++i) {
    auto star = common::sharedImage("gateRed");
    // The pivot is the star's middle, so it shrinks from scale 3 without drifting sideways.
    star->setPivotX(std::floor(star->width() / 2));
    star->setPivotY(std::floor(star->height() / 2));
    star->setX(i * kGap);
    star->setVisible(false);
    addChild(star);
    stars_.push_back(star);
  }
  tween_ = std::make_shared<platform::Tween>(kPop, platform::Transitions::EASE_IN);
  after_ = std::make_shared<platform::DelayedCall>(platform::Callback<>(), kAfter);
}

StarEffect::~StarEffect() { stopAll(); }

void StarEffect::stopAll() {
  Juggler::main().remove(tween_.get());
  Juggler::main().remove(after_.get());
}

void StarEffect::showStar(int n) {
  stopAll();
  ++run_;
  for (auto& s : stars_) s->setVisible(false);
  // A count of 5 pops three stars, and a negative one none.
  count_ = std::clamp(n, 0, 3);
  index_ = 0;
  popNext();
}

void StarEffect::popNext() {
  const int run = run_;
  if (index_ < count_) {
    auto star = stars_[static_cast<std::size_t>(index_)];
    star->setVisible(true);
    star->setScale(3);
    star->setAlpha(0);
    tween_->reset(kPop, platform::Transitions::EASE_IN);
    tween_->animate(star, &DisplayObject::scaleX, &DisplayObject::setScaleX, 1);
    tween_->animate(star, &DisplayObject::scaleY, &DisplayObject::setScaleY, 1);
    tween_->animate(star, &DisplayObject::alpha, &DisplayObject::setAlpha, 1);
    tween_->onComplete(platform::Callback<>::bound(this, "pop", [this, run] {
      if (run != run_) return;
      ++index_;
      popNext();
    }));
    Juggler::main().add(tween_);
    return;
  }
  // A row of 0 stars arrives here at once, so its callback still runs after the delay.
  if (!callback_.valid()) return;
  after_->reset(platform::Callback<>::bound(this, "after", [this, run] {
                  if (run == run_ && callback_.valid()) callback_();
                }),
                kAfter);
  Juggler::main().add(after_);
}

void StarEffect::dispose() {
  stopAll();
  ++run_;
  platform::Sprite::dispose();
}

}  // namespace modules::fight
