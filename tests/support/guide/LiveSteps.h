#pragma once
// Leaves no live lesson or tour and every live step at 0, so one test's step never leaks into the next.
#include "modules/guide/EndLiveLessons.h"

namespace testsupport {

inline void resetLiveSteps() {
  modules::guide::endLiveLessons();
  modules::guide::resetLessonSteps();
}

}  // namespace testsupport
