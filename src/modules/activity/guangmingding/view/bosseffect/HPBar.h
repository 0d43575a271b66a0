#pragma once
// The boss's layered health bar: "xuetiao1" behind one bar per layer, layer 1 lowest. The layer
// the health falls in is cut (not squeezed) at the shown fraction; lower layers show full and
// higher ones are hidden.
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::activity::guangmingding {

class HPBar : public platform::Sprite {
 public:
  // The layers are the model's hpLayer at construction (2 or 3, otherwise 1).
  HPBar();
  void setHP(int health);
  // The shown fraction of a layer's bar (1-based), 0 when hidden.
  double shown(int layer) const;
  int layers() const { return static_cast<int>(bars.size()); }

  // Where a fraction f of a layer lands on the bar: f - 0.06 above 0.93, 0.03 below 0.03.
  static double shownFraction(double f);

  platform::ImagePtr back;
  std::vector<platform::ImagePtr> bars;

 private:
  static void cut(const platform::ImagePtr& bar, double fraction);
};

}  // namespace modules::activity::guangmingding
