/*
 * Runs a load from startLoad through fetch to its completion call. An error sends it back into
 * fetch until two retries are spent, three fetches at most.
 */
#include "core/loader/RetryingLoader.h"

#include <cmath>

#include "platform/runtime/Random.h"

namespace core::loader {

long long randomWhole(long long min, long long max) {
  const double span = static_cast<double>(max - min + 1);
  // For 10 to 100000 the span is 99991; a draw of 0.5 gives 49995 + 10 = 50005.
  return static_cast<long long>(std::floor(platform::Random::instance().next() * span)) + min;
}

void RetryingLoader::startLoad() {
  if (started_) return;
  started_ = true;
  address_ = firstAddress();
  fetch();
}

void RetryingLoader::fetch() {
  platform::assets::FileLoader::Listener l;
  l.progress = [this](double loaded, double total) {
    bytesLoaded_ = loaded;
    bytesTotal_ = total;
    if (progress_) {
      // The copy keeps the callable alive if it stops the loader, which empties progress_.
      auto p = progress_;
      p(loaded, total);
    }
  };
  l.complete = [this] {
    LoaderPtr keep = shared_from_this();  // the callable may let go of the loader
    auto done = std::move(complete_);
    dropCallables();
    started_ = false;
    if (done) done(keep);
  };
  l.error = [this](const std::string&) {
    LoaderPtr keep = shared_from_this();
    if (_nowRetryTimes < kRetryTimes) {
      ++_nowRetryTimes;
      address_ = retryAddress(address_);
      fetch();
      return;
    }
    // The order matters: the hook still sees the path, while the callable already gets "" from
    // getPathstr.
    onFinalFailure();
    _pathStr.clear();
    auto done = complete_;
    if (done) done(nullptr);
    stopLoad();
  };
  // The fetch holds its loader until it answers: a running load needs no other owner.
  file_.load(address_, std::move(l), shared_from_this());
}

void RetryingLoader::dropCallables() {
  complete_ = {};
  progress_ = {};
}

}  // namespace core::loader
