#pragma once
// Where loaders get their bytes. The default fetcher reads the app directory and answers on
// a later loop pass (as a real load would); tests install a fetcher that records each
// address and answers when the test says so.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform::assets {

struct FetchResult {
  bool ok = false;
  std::string error;  // why, for the trace, when !ok
  std::shared_ptr<const Bytes> bytes;
};

struct FetchListener {
  std::function<void(double loaded, double total)> progress;
  std::function<void(const FetchResult&)> done;
};

// One fetch under way; cancelling it means no listener of it runs again.
class FetchHandle {
 public:
  virtual ~FetchHandle() = default;
  virtual void cancel() = 0;
};

class Fetcher {
 public:
  virtual ~Fetcher() = default;
  virtual std::shared_ptr<FetchHandle> fetch(const std::string& address, FetchListener listener) = 0;

  static Fetcher& current();
  // Null restores the app-directory fetcher.
  static void install(std::shared_ptr<Fetcher> fetcher);
};

// Reads "./path?query" from the app directory (the query is ignored); progress once, then done,
// both on the next loop pass.
class AppDirFetcher : public Fetcher {
 public:
  AppDirFetcher();
  ~AppDirFetcher() override;
  std::shared_ptr<FetchHandle> fetch(const std::string& address, FetchListener listener) override;

 private:
  struct Pending;
  void deliver();
  std::uint64_t pollId_ = 0;
  std::vector<std::shared_ptr<Pending>> pending_;
};

}  // namespace platform::assets
