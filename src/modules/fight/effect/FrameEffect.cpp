/*
 * Carries a frame clip from the start of a play to its end for the kinds derived from it. A kind
 * calls beginRow, then placeClip, then startClock, because the last two need the clip that the
 * first one stores. Both the frame trigger and the clip driver lead to finish, and playing_ lets
 * only the first of them act.
 */
#include "modules/fight/effect/FrameEffect.h"

#include "modules/fight/effect/FrameClips.h"
#include "modules/fight/model/FightData.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"

namespace modules::fight {

bool FrameEffect::begin(const EffectRequest& request, const std::string& resource) {
  const double fps = request.ect ? request.ect->fps : 0;
  clip_ = FrameClips::get(resource, FrameClips::rate(fps, FightData::FIGHT_ACCELERATE));
  // Failure is reported before a field other than clip_ changes, so there is nothing to undo; the
  // effect does not go to the pool.
  if (!clip_) {
    request.callback(platform::Args{});
    return false;
  }
  request_ = request;
  resource_ = resource;
  playing_ = true;
  clip_->setCurrentFrame(0);
  clip_->setRotation(0);
  if (request_.parent) request_.parent->addChild(clip_);
  return true;
}

void FrameEffect::endOnNextToLast() {
  auto self = std::static_pointer_cast<FrameEffect>(shared_from_this());
  const int n = clip_->numFrames();
  if (n >= 2) {
    // With 8 frames the trigger sits on 7. A one-frame clip has no such frame and waits 1 / fps
    // instead, 0.05 seconds at 20.
    clip_->addFrameFunction(n - 1, [self] { self->finish(); });
  } else {
    platform::Juggler::main().delayedCall(platform::Callback<>::anonymous([self] { self->finish(); }),
                                          1.0 / clip_->fps());
  }
}

bool FrameEffect::beginRow(const EffectRequest& request) {
  if (!request.ect) {
    request.callback(platform::Args{});
    return false;
  }
  if (!begin(request, request.ect->resourceName())) return false;
  endOnNextToLast();
  return true;
}

void FrameEffect::placeClip(double pivotX, double pivotY, double scale, bool flip, double x, double y) {
  clip_->setPivotX(pivotX);
  clip_->setPivotY(pivotY);
  clip_->setScaleX(scale);
  // Only the vertical scale changes sign: 1.8 flipped gives 1.8 across and -1.8 down.
  clip_->setScaleY(flip ? -scale : scale);
  clip_->setPosition(x, y);
}

void FrameEffect::startClock() {
  auto self = std::static_pointer_cast<FrameEffect>(shared_from_this());
  driver_ = std::make_shared<ClipDriver>(clip_, [self] { self->finish(); });
  platform::Juggler::main().add(driver_);
}

void FrameEffect::finish() {
  if (!playing_) return;
  playing_ = false;
  if (driver_) {
    platform::Juggler::main().remove(driver_.get());
    driver_->detach();
    driver_ = nullptr;
  }
  // clip_ is already null when restore runs, while request_ is still filled.
  auto clip = std::move(clip_);
  clip_ = nullptr;
  if (!clip->isDisposed()) clip->removeFromParent();
  restore();
  if (!clip->isDisposed()) {
    // Other kinds take clips from the same cache, so scale and rotation return to neutral first.
    clip->setScale(1);
    clip->setRotation(0);
  }
  FrameClips::put(resource_, clip);
  // The callback is moved out because resetting request_ would destroy it. Pooling comes last, so
  // an effect created inside the callback cannot be this object.
  auto callback = std::move(request_.callback);
  request_ = EffectRequest{};
  callback(platform::Args{});
  toPool();
}

}  // namespace modules::fight
