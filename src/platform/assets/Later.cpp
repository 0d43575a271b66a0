/*
 * Keeps posted steps with the number of the loop pass they were posted in, and runs them from a
 * poll step once that pass is over.
 */
#include "platform/assets/Later.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Loop.h"
#include "platform/runtime/PollRegistry.h"

namespace platform::assets {

namespace {
struct Queue {
  std::vector<std::pair<std::uint64_t, std::function<void()>>> steps;
  Queue() {
    PollRegistry::instance().add([this] { run(); });
  }
  void run() {
    const std::uint64_t pass = Loop::instance().passCount();
    std::vector<std::function<void()>> due;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> keep;
    for (auto& s : steps) {
      // A step posted in pass 7 stays while the count is 7 and is due from 8 on.
      if (s.first < pass)
        due.push_back(std::move(s.second));
      else
        keep.push_back(std::move(s));
    }
    steps.swap(keep);
    // A step may post another: that one goes into steps, not into the list being walked.
    for (auto& f : due) f();
  }
};
Queue& queue() {
  static Queue q;
  return q;
}
}  // namespace

void runLater(std::function<void()> step) { queue().steps.emplace_back(Loop::instance().passCount(), std::move(step)); }

std::size_t pendingLater() { return queue().steps.size(); }

}  // namespace platform::assets
