#pragma once
// Leaves no live lesson or tour and every live step at 0, so one test's step never leaks into the next.
#include "modules/guide/GuideSteps.h"

namespace testsupport {

inline void resetLiveSteps() {
  modules::guide::endLiveLessons();
  modules::guide::Guide04::step = 0;
  modules::guide::Guide05::step = 0;
  modules::guide::Guide06::step = 0;
  modules::guide::Guide10::step = 0;
  modules::guide::Guide16::step = 0;
  modules::guide::Guide17::step = 0;
}

}  // namespace testsupport
