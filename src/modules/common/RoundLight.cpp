/*
 * Loads an atlas on a private asset manager, then builds a clip from its "light" textures and puts
 * it both in the display tree and on the main juggler, which advances it.
 */
#include "modules/common/RoundLight.h"

#include "core/Config.h"
#include "platform/anim/Juggler.h"

namespace modules::common {

RoundLight::RoundLight() : assets_(std::make_unique<platform::assets::AssetManager>()) {
  assets_->enqueue(core::Config::RES_PATH + "common/roundLight/roundLight.png");
  assets_->enqueue(core::Config::RES_PATH + "common/roundLight/roundLight.xml");
  // The load may end after this object is gone, and the lambda holds a raw this, so the life token
  // is tested before loaded() runs.
  auto life = lifeToken().watch();
  assets_->loadQueue([this, life](double ratio) {
    if (ratio == 1 && !life.expired()) loaded();
  });
}

RoundLight::~RoundLight() {
  if (clip_) platform::Juggler::main().remove(clip_.get());
}

void RoundLight::loaded() {
  if (isDisposed()) return;
  auto frames = assets_->getTextures("light");
  if (frames.empty()) return;
  clip_ = std::make_shared<platform::MovieClip>(frames);
  addChild(clip_);
  platform::Juggler::main().add(clip_);
}

void RoundLight::dispose() {
  if (clip_) {
    platform::Juggler::main().remove(clip_.get());
    clip_->removeFromParent(true);
    clip_.reset();
  }
  if (assets_) assets_->purge();
  Sprite::dispose();
}

}  // namespace modules::common
