#pragma once
// A progress bar: a mirrored frame and a fill clipped to the fraction now / max.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class ExpBox : public platform::Sprite {
 public:
  static constexpr double FILL_W = 340;
  ExpBox();
  // A maximum of 0 shows the bar full.
  void setVal(double now, double max);
  // The width of the fill that shows.
  double shownWidth() const;

  std::shared_ptr<platform::Sprite> _clipLayer;
  platform::ImagePtr _fill;
};

}  // namespace modules::common
