/*
 * Supplies frame clips to the effects, taking an idle one from the shared cache when possible and
 * building one from textures otherwise. A clip obtained with get goes back through put under the
 * same resource name.
 */
#include "modules/fight/effect/FrameClips.h"

#include <cmath>

#include "modules/fight/Fight.h"
#include "core/CustomAssetManager.h"
#include "modules/fight/effect/Effects.h"

namespace modules::fight {

int FrameClips::rate(double fps, double accelerate) {
  const double f = fps != 0 ? std::trunc(fps) : 50;
  // The epsilon keeps 50 x 1.7 at 85 despite 1 - 0.3 not being exact.
  return static_cast<int>(std::floor(f + f * (1 - accelerate) + 1e-9));
}

std::vector<platform::TexturePtr> FrameClips::frames(const std::string& resource) {
  // The underscore ends the name: "hit" asks for "hit_", which does not match "hit2_1".
  if (resource.empty()) return {};
  return Fight::assetManager().getTextures(resource + "_");
}

std::shared_ptr<core::animation::ScriptClip> FrameClips::get(const std::string& resource, int rate) {
  while (auto item = Effects::takeCached(resource)) {
    auto clip = std::dynamic_pointer_cast<core::animation::ScriptClip>(item);
    // Unusable items are dropped for good, since takeCached has already removed them; each pass
    // shortens the list, so the loop ends.
    if (!clip || clip->isDisposed() || clip->numFrames() == 0) continue;
    clip->setCurrentFrame(0);
    clip->clearFrameFunction();
    clip->setFps(rate);
    clip->play();
    return clip;
  }
  auto textures = frames(resource);
  if (textures.empty()) return nullptr;
  return std::make_shared<core::animation::ScriptClip>(textures, rate);
}

void FrameClips::put(const std::string& resource, const std::shared_ptr<core::animation::ScriptClip>& clip) {
  if (!clip || clip->isDisposed()) return;
  // An end trigger holds its effect by shared pointer; clearing it here keeps an idle clip from
  // holding that effect.
  clip->clearFrameFunction();
  Effects::putCached(resource, clip);
}

double FrameClips::angle(const EffectRequest& request) {
  const double dx = std::trunc(request.targetX - request.startX);
  // From (100, 200) to (200.6, 300.9) both differences become 100, giving a quarter of pi in
  // radians.
  const double dy = std::trunc(request.targetY - request.startY);
  return std::atan2(dy, dx);
}

}  // namespace modules::fight
