#pragma once
// What the frame kinds share: their rate, the frames of a resource in the battle's store, and the
// clips kept in the effects' cache between plays.
#include <memory>
#include <string>
#include <vector>

#include "core/animation/ScriptClip.h"
#include "modules/fight/effect/EffectRequest.h"
#include "platform/texture/Texture.h"

namespace modules::fight {

class FrameClips {
 public:
  // Frames per second of a row's sequence at the battle's time factor.
  static int rate(double fps, double accelerate);
  // Textures named resource + "_" in ascending name order.
  static std::vector<platform::TexturePtr> frames(const std::string& resource);
  // The last idle clip of the resource reset to its first frame and this rate, else a new one;
  // null when the resource has no frames.
  static std::shared_ptr<core::animation::ScriptClip> get(const std::string& resource, int rate);
  // Back into the cache, unless it was disposed meanwhile (its layer went with the battle).
  static void put(const std::string& resource, const std::shared_ptr<core::animation::ScriptClip>& clip);
  static bool mirrored(const EffectRequest& request) { return request.camp != 0 && request.isFlip; }
  // dx and dy cut to whole numbers, as the artwork is turned toward the target.
  static double angle(const EffectRequest& request);
};

}  // namespace modules::fight
