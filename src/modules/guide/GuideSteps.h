#pragma once
// The running state of the tutorial steps that the connection-lost watcher ends. Each kind keeps its
// running instance and step; ending one counts, so the watcher's roads can be checked.
#include <memory>

namespace modules::guide {

template <int N>
class GuideStep {
 public:
  static inline std::shared_ptr<GuideStep> mySp;
  static inline int step = 0;
  static inline int ended = 0;
  static void start(int at = 1) {
    mySp = std::make_shared<GuideStep>();
    step = at;
  }
  // Ends the running step (guideOver / distroy of the lesson).
  void guideOver() {
    ++ended;
    step = 0;
    mySp.reset();
  }
  void distroy() { guideOver(); }
  static void resetAll() {
    mySp.reset();
    step = 0;
    ended = 0;
  }
};

using Guide04 = GuideStep<4>;
using Guide05 = GuideStep<5>;
using Guide06 = GuideStep<6>;
using Guide10 = GuideStep<10>;
using Guide16 = GuideStep<16>;
using Guide17 = GuideStep<17>;

}  // namespace modules::guide
