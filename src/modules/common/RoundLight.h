#pragma once
// The looping highlight ring: its own asset manager loads the atlas
// common/roundLight/roundLight.png/.xml; once loaded, "light1" to "light5" play at the clip's
// default 12 frames a second on the frame clock. Released before that, it never shows anything.
#include <memory>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace modules::common {

class RoundLight : public platform::Sprite {
 public:
  RoundLight();
  ~RoundLight() override;
  // Takes the clip off the frame clock, releases it and purges the manager.
  void dispose() override;
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
  platform::assets::AssetManager& assets() { return *assets_; }

 private:
  void loaded();
  std::unique_ptr<platform::assets::AssetManager> assets_;
  std::shared_ptr<platform::MovieClip> clip_;
};

}  // namespace modules::common
