#pragma once
// An item box with the glow of the precious kinds (manuals, gems, souls and the like): a looping
// frame clip over the icon. The owner calls clear() before it lets the box go.
#include <memory>

#include "modules/common/ItemBox.h"
#include "platform/display/MovieClip.h"
#include "platform/value/Value.h"

namespace modules::fight {

class ItemBoxBgEffect : public common::ItemBox {
 public:
  static constexpr double kGlowFps = 9;
  static constexpr double kGlowScale = 1.16;
  static constexpr double kGlowShift = -6.5;

  explicit ItemBoxBgEffect(platform::Value row, bool needNum = false, bool needLevel = false, bool needBorder = false);

  // Stops the glow and takes it away.
  void clear();
  void dispose() override;
  const std::shared_ptr<platform::MovieClip>& glow() const { return glow_; }

  // Whether items of this type glow.
  static bool glows(int type);
  // A new looping glow clip on the main juggler, placed over a 90-point icon; null when the type
  // does not glow or the shared store has no glow frames.
  static std::shared_ptr<platform::MovieClip> makeGlow(int type);
  // Stops and removes a glow made by makeGlow.
  static void dropGlow(std::shared_ptr<platform::MovieClip>& glow);

 private:
  std::shared_ptr<platform::MovieClip> glow_;
};

}  // namespace modules::fight
