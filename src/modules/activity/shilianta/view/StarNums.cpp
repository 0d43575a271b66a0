/*
 * Shows a star count as a row of up to three flags, all hidden until showNums() is given a valid
 * number.
 */
#include "modules/activity/shilianta/view/StarNums.h"

#include <cmath>

#include "modules/activity/shilianta/view/Art.h"
#include "platform/util/Trace.h"

namespace modules::activity::shilianta {

StarNums::StarNums() {
  for (std::size_t i = 0; i < flags.size(); ++i) {
    flags[i] = towerImage("redFlag", 26.0 * i, 0);
    flags[i]->setScale(0.6);
    flags[i]->setVisible(false);
    addChild(flags[i]);
  }
}

void StarNums::showNums(const platform::Value& stars) {
  const double n = stars.toNumber();
  // NaN fails every comparison, so it is refused here along with fractions such as 1.5.
  if (!(n == 0 || n == 1 || n == 2 || n == 3)) {
    JH_TRACE("shilianta", "star outside 0..3: flags left");
    return;
  }
  // For n = 2, flags 0 and 1 show and flag 2 hides.
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i]->setVisible(static_cast<double>(i) < n);
}

int StarNums::shown() const {
  int n = 0;
  for (const auto& f : flags) n += f->visible() ? 1 : 0;
  return n;
}

}  // namespace modules::activity::shilianta
