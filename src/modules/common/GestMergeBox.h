#pragma once
// One manual recipe of the merge screen: the manual's icon in a frame with a light for each
// of its four fragments that the bag holds.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::common {

class GestMergeBox : public platform::Sprite {
 public:
  static constexpr double CELL_W = 170, FRAME_SCALE = 0.8;
  // A recipe: `gest_id` and `material_1` .. `material_4`.
  explicit GestMergeBox(platform::Value recipe);

  platform::Value _mergeData;
  int _lightNum = 0;
  // Layers of the frame (the only part that takes touches), for hosts and tests.
  std::shared_ptr<platform::Sprite> frame, lightLayer, cornerLayer;
};

}  // namespace modules::common
