/*
 * Serves fetches from the app directory through one process-wide fetcher, made on first use and
 * replaceable. A fetch only queues a pending entry; the poll step later reads the file, reports
 * progress and then the result. Cancelling marks the entry and drops its callables, so the poll
 * step passes over it.
 */
#include "platform/assets/Fetcher.h"

#include <vector>

#include "platform/fs/AppDir.h"
#include "platform/runtime/PollRegistry.h"

namespace platform::assets {

namespace {
// Never destroyed: the fetcher's poll step must not outlive the poll registry at exit.
std::shared_ptr<Fetcher>& slot() {
  static auto* f = new std::shared_ptr<Fetcher>();
  return *f;
}
}  // namespace

Fetcher& Fetcher::current() {
  auto& f = slot();
  if (!f) f = std::make_shared<AppDirFetcher>();
  return *f;
}

void Fetcher::install(std::shared_ptr<Fetcher> fetcher) { slot() = std::move(fetcher); }

struct AppDirFetcher::Pending : FetchHandle {
  std::string address;
  FetchListener listener;
  bool cancelled = false;
  void cancel() override {
    cancelled = true;
    listener = {};
  }
};

AppDirFetcher::AppDirFetcher() {
  pollId_ = PollRegistry::instance().add([this] { deliver(); });
}

AppDirFetcher::~AppDirFetcher() {
  PollRegistry::instance().remove(pollId_);
  for (auto& p : pending_) p->cancel();  // listeners may hold their loaders
}

std::shared_ptr<FetchHandle> AppDirFetcher::fetch(const std::string& address, FetchListener listener) {
  auto p = std::make_shared<Pending>();
  p->address = address;
  p->listener = std::move(listener);
  pending_.push_back(p);
  return p;
}

void AppDirFetcher::deliver() {
  // Fetches asked for by a listener below wait for the next pass.
  std::vector<std::shared_ptr<Pending>> now;
  now.swap(pending_);
  for (auto& p : now) {
    // An earlier listener in this same pass may have cancelled this entry after the swap.
    if (p->cancelled) continue;
    FetchResult r;
    if (auto data = fs::AppDir::read(p->address)) {
      r.ok = true;
      r.bytes = std::make_shared<const Bytes>(std::move(*data));
      // The file is read in one go, so loaded equals total: 300 bytes report 300 of 300.
      const double n = static_cast<double>(r.bytes->size());
      if (p->listener.progress) p->listener.progress(n, n);
    } else {
      r.error = "cannot read " + p->address;
    }
    if (p->cancelled) continue;
    // Taken out of the entry first, so a cancel from inside done cannot destroy the callable while
    // it runs.
    auto done = std::move(p->listener.done);
    p->listener = {};
    if (done) done(r);
  }
}

}  // namespace platform::assets
