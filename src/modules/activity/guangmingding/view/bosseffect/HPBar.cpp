/*
 * Draws health as up to three stacked bars that empty from the top one down. The constructor fixes
 * the number of bars from the model's hpLayer; setHP() finds the layer the health falls in, fills
 * the bars below it, cuts that one and hides those above.
 */
#include "modules/activity/guangmingding/view/bosseffect/HPBar.h"

#include <algorithm>

#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"

namespace modules::activity::guangmingding {

namespace {
constexpr const char* kLayerArt[] = {"xuetiao4", "xuetiao3", "xuetiao2"};
}

HPBar::HPBar() {
  back = gmdImage("xuetiao1");
  addChild(back);
  const int n = GMDModel::getInstance().hpLayer;
  const int count = (n == 2 || n == 3) ? n : 1;
  for (int i = 0; i < count; ++i) {
    auto bar = gmdImage(kLayerArt[i]);
    addChild(bar);
    bars.push_back(bar);
  }
}

// Trims the ends of the range: 1 is drawn as 0.94, 0.5 stays as it is, and 0 or less still leaves
// a sliver of 0.03.
double HPBar::shownFraction(double f) {
  if (f > 0.93) return f - 0.06;
  if (f < 0.03) return 0.03;
  return f;
}

// Moving the right-hand texture corners along with the scale crops the picture instead of
// squeezing it.
void HPBar::cut(const platform::ImagePtr& bar, double fraction) {
  bar->setScaleX(fraction);
  bar->setTexCoords(1, fraction, 0);
  bar->setTexCoords(3, fraction, 1);
}

void HPBar::setHP(int health) {
  const auto& m = GMDModel::getInstance();
  const int split = (m.hpLayer == 2 || m.hpLayer == 3) ? m.hpLayer : 1;
  // With maxHp 3000 in three layers cap is 1000, and health 2500 gives layer 3 at 0.5. Exactly
  // 1000 is a full layer 1, not an empty layer 2.
  const long long cap = split > 1 ? m.maxHp / split : m.maxHp;
  const long long h = health;
  int layer = 1;
  double f = 1;
  if (cap <= 0) {
    // A bar of no size shows full, as every empty maximum does.
    f = 1;
  } else if (h <= cap) {
    f = static_cast<double>(h) / cap;
  } else if (h <= 2 * cap) {
    layer = 2;
    f = static_cast<double>(h - cap) / cap;
  } else if (h <= 3 * cap) {
    layer = 3;
    f = static_cast<double>(h - 2 * cap) / cap;
  } else {
    layer = 3;
    f = 1;
  }
  if (layer > layers()) {
    // Beyond the layers the bar holds: the top one full.
    layer = layers();
    f = 1;
  }
  for (int i = 0; i < layers(); ++i) {
    const auto& bar = bars[static_cast<std::size_t>(i)];
    bar->setVisible(i < layer);
    // Restores a lower bar that an earlier call had cut.
    if (i + 1 < layer) cut(bar, 1);
  }
  cut(bars[static_cast<std::size_t>(layer - 1)], shownFraction(f));
}

// Returns the drawn scale, so a full top layer reads 0.94 and a hidden or unknown layer 0.
double HPBar::shown(int layer) const {
  if (layer < 1 || layer > layers()) return 0;
  const auto& bar = bars[static_cast<std::size_t>(layer - 1)];
  return bar->visible() ? bar->scaleX() : 0;
}

}  // namespace modules::activity::guangmingding
