#pragma once
// The manual's experience bar: 337 points of left cap, tiled middle and right cap, the current
// fill over a preview fill, and a centred "now/max" text ("升至顶级" when there is no next
// level). A preview that adds experience blinks from 1 to 0.5 every second until the next
// setData, a preview of 0, or the bar leaving the stage.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace modules::gestLearn {

class GestExpBar : public platform::Sprite {
 public:
  static constexpr double WIDTH = 337, CAP = 5, MIDDLE = 327;
  static constexpr const char* TOP = "升至顶级";

  GestExpBar();
  void setData(double now, double max);
  void preView(double addExp);
  void dispose() override;

  // Lays the pieces of a fill of f points (a fill that is not finite is the full bar).
  static void fill(platform::DisplayObjectContainer& layer, double f);
  bool blinking() const { return blinking_; }

  double _now = 0, _max = 0;
  std::shared_ptr<platform::Sprite> _curLayer, _preLayer;
  std::shared_ptr<platform::TextField> _text;

 private:
  void showText(double value);
  void stopBlink();
  void onRemoved(platform::Event& e);
  bool blinking_ = false;
};

}  // namespace modules::gestLearn
