/*
 * Flies the last frame of the row's clip from the start point to the target point, then runs the
 * request's callback. The tween's completion holds the effect until arrive() removes the picture,
 * calls back and pools the object. Without a row or frames the callback runs inside play() and
 * nothing is shown.
 */
#include "modules/fight/effect/LongLine.h"

#include "modules/fight/effect/FrameClips.h"
#include "modules/fight/model/FightData.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/Tween.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

void LongLine::play(const EffectRequest& request) {
  auto frames = request.ect ? FrameClips::frames(request.ect->resourceName()) : std::vector<platform::TexturePtr>{};
  if (frames.empty()) {
    request.callback(platform::Args{});
    return;
  }
  request_ = request;
  const data::EffectVo& e = *request.ect;
  image_ = std::make_shared<platform::Image>(frames.back());
  image_->setPivotX(e.posX);
  image_->setPivotY(e.posY);
  image_->setPosition(request.startX, request.startY);
  image_->setRotation(FrameClips::angle(request));
  if (request_.parent) request_.parent->addChild(image_);
  auto self = std::static_pointer_cast<LongLine>(shared_from_this());
  // At the default time factor of 0.3 the flight lasts 0.3 * 0.3 = 0.09 s.
  auto tween = platform::Tween::create(0.3 * FightData::FIGHT_ACCELERATE, platform::Transitions::EASE_IN);
  tween->animate(image_, &platform::DisplayObject::x, &platform::DisplayObject::setX, request.targetX);
  tween->animate(image_, &platform::DisplayObject::y, &platform::DisplayObject::setY, request.targetY);
  tween->onComplete(platform::Callback<>::anonymous([self] { self->arrive(); }));
  platform::Juggler::main().add(tween);
}

void LongLine::arrive() {
  if (auto img = std::move(image_)) img->removeFromParent(true);
  image_ = nullptr;
  // Moved out first because the reset below would drop it; pooling waits until the callback has
  // returned.
  auto callback = std::move(request_.callback);
  request_ = EffectRequest{};
  callback(platform::Args{});
  utils::ObjectPoolMgr::addObject<LongLine>(shared_from_this(), OBJECTPOOL_GROUP);
}

}  // namespace modules::fight
