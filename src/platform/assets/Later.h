#pragma once
// Runs a step on a later pass of the loop (never inside the pass that posted it): how the
// runtime finishes "asynchronous" work that it actually does at once.
#include <functional>

namespace platform::assets {

void runLater(std::function<void()> step);
// Steps posted and not yet run.
std::size_t pendingLater();

}  // namespace platform::assets
