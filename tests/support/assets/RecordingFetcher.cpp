/*
 * Lets a test play the server for asset loads: fetch files a request and returns a handle, and
 * succeed, fail or progress later call the listener of the first open request with that address.
 * The answered and cancelled flags decide what is open, so a request is finished at most once,
 * while its record stays in the list for addresses. The preloader recorder keeps the messages and
 * arguments it is sent.
 */
#include "support/assets/RecordingFetcher.h"

#include "platform/fs/AppDir.h"

namespace testsupport {

namespace {
// The weak reference lets a handle outlive the recorder, and cancel then does nothing. Dropping
// the listener also frees whatever its callbacks captured.
struct Handle : platform::assets::FetchHandle {
  std::weak_ptr<RecordingFetcher::Request> req;
  void cancel() override {
    if (auto r = req.lock()) {
      r->cancelled = true;
      r->listener = {};
    }
  }
};
}  // namespace

std::shared_ptr<RecordingFetcher> RecordingFetcher::install() {
  auto f = std::make_shared<RecordingFetcher>();
  platform::assets::Fetcher::install(f);
  return f;
}

std::shared_ptr<platform::assets::FetchHandle> RecordingFetcher::fetch(const std::string& address,
                                                                       platform::assets::FetchListener listener) {
  auto r = std::make_shared<Request>();
  r->address = address;
  r->listener = std::move(listener);
  requests_.push_back(r);
  auto h = std::make_shared<Handle>();
  h->req = r;
  auto it = served.find(std::string(platform::fs::stripQuery(address)));
  // The request must already be in the list, because succeed looks it up by address. The done
  // callback therefore runs before the caller has received its handle.
  if (it != served.end()) succeed(address, it->second);
  return h;
}

std::vector<std::string> RecordingFetcher::addresses() const {
  std::vector<std::string> out;
  for (auto& r : requests_) out.push_back(r->address);
  return out;
}

std::vector<std::string> RecordingFetcher::open() const {
  std::vector<std::string> out;
  for (auto& r : requests_)
    if (!r->cancelled && !r->answered) out.push_back(r->address);
  return out;
}

bool RecordingFetcher::isOpen(const std::string& address) const {
  for (auto& r : requests_)
    if (!r->cancelled && !r->answered && r->address == address) return true;
  return false;
}

RecordingFetcher::Request* RecordingFetcher::find(const std::string& address) {
  for (auto& r : requests_)
    if (!r->cancelled && !r->answered && r->address == address) return r.get();
  return nullptr;
}

bool RecordingFetcher::succeed(const std::string& address, const platform::Bytes& bytes) {
  Request* r = find(address);
  if (!r) return false;
  // Closed and emptied before the callbacks run, so a callback that fetches the same address again
  // or cancels this request cannot reach the listener in use.
  r->answered = true;
  auto l = std::move(r->listener);
  r->listener = {};
  const double n = static_cast<double>(bytes.size());
  if (l.progress) l.progress(n, n);
  platform::assets::FetchResult res;
  res.ok = true;
  res.bytes = std::make_shared<const platform::Bytes>(bytes);
  if (l.done) l.done(res);
  return true;
}

bool RecordingFetcher::fail(const std::string& address, const std::string& error) {
  Request* r = find(address);
  if (!r) return false;
  r->answered = true;
  auto l = std::move(r->listener);
  r->listener = {};
  platform::assets::FetchResult res;
  res.error = error;
  if (l.done) l.done(res);
  return true;
}

bool RecordingFetcher::progress(const std::string& address, double loaded, double total) {
  Request* r = find(address);
  if (!r || !r->listener.progress) return false;
  // A copy, since the callback may cancel the request, which would destroy the stored function
  // while it runs.
  auto p = r->listener.progress;
  p(loaded, total);
  return true;
}

std::shared_ptr<RecordingPreloader> RecordingPreloader::install() {
  auto c = std::make_shared<RecordingPreloader>();
  platform::assets::PreloaderChannel::install(c);
  return c;
}

void RecordingPreloader::send(std::string_view message, const platform::Args& a) {
  messages.emplace_back(message);
  args.push_back(a);
}

}  // namespace testsupport
