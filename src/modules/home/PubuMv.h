#pragma once
// The town's waterfall: four pictures of its own, loaded into its own asset manager and looped at
// 12 frames a second once all have arrived. Leaving the stage ends it for good: the clip stops and
// the pictures are released. Missing pictures leave it empty.
#include <memory>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"

namespace modules::home {

class PubuMv : public platform::Sprite {
 public:
  static constexpr int FRAMES = 4;
  static constexpr double FPS = 12;

  PubuMv();
  ~PubuMv() override;
  void dispose() override;
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }

 private:
  void loaded();
  void onRemoved(platform::Event& e);
  void release();

  std::unique_ptr<platform::assets::AssetManager> assets_;
  std::shared_ptr<platform::MovieClip> clip_;
};

}  // namespace modules::home
