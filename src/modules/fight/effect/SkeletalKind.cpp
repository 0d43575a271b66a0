#include "modules/fight/effect/SkeletalKind.h"

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"
#include "platform/util/Trace.h"

namespace modules::fight {

bool SkeletalKind::start(const EffectRequest& request, int flyLen) {
  request_ = request;
  over_ = false;
  if (!request.ect) {
    JH_TRACE("fight", "skeletal effect without its row");
    end();
    return false;
  }
  player_ = std::make_shared<JsonAnimEffect>();
  // The battle's time factor does not reach skeletal effects: only the row's time scale does.
  player_->setAccelerateTime(request.ect->fps);
  player_->setFlyLen(flyLen);
  // The player holds its callback until it ends or goes, which keeps this effect alive meanwhile.
  auto self = std::static_pointer_cast<SkeletalKind>(shared_from_this());
  player_->play({request.ect->resourceName(), &Fight::assetManager(), false,
                 platform::Callback<>::anonymous([self] { self->end(); })});
  return true;
}

void SkeletalKind::addToLayer(bool beneath) {
  if (!request_.parent || !player_ || over_) return;
  if (beneath)
    request_.parent->addChildAt(player_, 0);
  else
    request_.parent->addChild(player_);
}

void SkeletalKind::end() {
  if (over_) return;
  over_ = true;
  if (player_) player_->removeFromParent(true);
  auto callback = std::exchange(request_.callback, {});
  request_ = EffectRequest();
  if (callback.valid()) callback(platform::Args{});
}

}  // namespace modules::fight
