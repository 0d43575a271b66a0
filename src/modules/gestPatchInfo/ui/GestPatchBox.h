#pragma once
// The fragment box of the fragment page: the manual's icon in a frame with four points; each
// gathered fragment lights the next side (top right, bottom right, bottom left, top left) and puts
// a fire over the next point (top, right, bottom, left). Leaving the stage puts the fires out.
#include <array>
#include <memory>
#include <vector>

#include "modules/gestPatchInfo/ui/GestFire.h"
#include "platform/display/Image.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::gestPatchInfo {

class GestPatchBox : public platform::Sprite {
 public:
  static constexpr double ICON = 90, FIRE_RAISE = 10;

  explicit GestPatchBox(platform::Value recipe);

  // How many of the recipe's fragments the bag holds (0 to 4).
  static int litCount(const platform::Value& recipe);

  platform::Value _mergeData;
  int _lightNum = 0;
  const std::vector<platform::ImagePtr>& sides() const { return sides_; }
  const std::vector<GestFirePtr>& fires() const { return fires_; }
  const std::array<platform::ImagePtr, 4>& points() const { return points_; }

 private:
  void onRemoved(platform::Event& e);

  std::array<platform::ImagePtr, 4> points_;
  std::vector<platform::ImagePtr> sides_;
  std::vector<GestFirePtr> fires_;
};

using GestPatchBoxPtr = std::shared_ptr<GestPatchBox>;

}  // namespace modules::gestPatchInfo
