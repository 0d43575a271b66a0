#pragma once
// The chosen server's configuration archive: cache test, fetch as bytes, unpack a few entries a frame
// and hand each table to its cache. The version file is written only once the archive is saved whole.
//
// Failures: a failed fetch round (HttpNet's own retries included) pauses 1 s, 2 s, 4 s ... (at most
// 30 s) before the next round; after three rounds `failed` runs and retry() starts over. An archive
// that does not open, or an entry that does not parse, drops the cached pair and fetches once more;
// a second bad archive is a failure too. An archive with fewer tables than the bar's maximum
// completes when all its entries are handled.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/HttpNet.h"
#include "platform/formats/Zip.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::start::logic {

class ConfigArchive : public platform::HasLife {
 public:
  static constexpr int ENTRIES_PER_FRAME = 5;
  static constexpr int FETCH_ROUNDS = 3;
  static constexpr double MAX_PAUSE_MS = 30000;

  struct Hooks {
    std::function<void(bool)> label;     // the "加载配置文件中..." label on or off
    std::function<void()> step;          // one table entry handled
    std::function<void()> restart;       // a bad archive is fetched again: the steps start over
    std::function<void()> allHandled;    // every entry handled
    std::function<void()> failed;        // could not be loaded; retry() tries again
  };

  ConfigArchive(platform::Value server, Hooks hooks);
  ~ConfigArchive();
  ConfigArchive(const ConfigArchive&) = delete;
  ConfigArchive& operator=(const ConfigArchive&) = delete;

  void start();
  void retry();

  // For the chain: whether the steps already counted are final (no refetch may start over).
  void setCommitted() { committed_ = true; }
  const std::string& archiveName() const { return archiveName_; }
  int fetchRounds() const { return rounds_; }
  bool unpacking() const { return unpacking_; }
  bool finished() const { return finished_; }
  bool hasFailed() const { return failed_; }
  // Pause before the next round after `round` failed rounds.
  static double pauseMs(int round);

 private:
  void cacheTest();
  void fetch();
  void onFetched(const core::net::HttpNetResult& r);
  void onPause();
  void unpack(const platform::Bytes& bytes);
  void onFrame();
  void badArchive(const std::string& why);
  void fail();
  void stopFrames();

  platform::Value server_;
  Hooks hooks_;
  std::string archiveName_;
  std::string version_;
  std::unique_ptr<core::net::HttpNet> http_;
  std::unique_ptr<core::net::HttpNet> retired_;
  platform::Timer pause_{1000, 1};
  int rounds_ = 0;
  bool refetched_ = false;
  bool committed_ = false;
  bool unpacking_ = false;
  bool finished_ = false;
  bool failed_ = false;
  std::vector<platform::zip::Entry> entries_;
  std::size_t position_ = 0;
};

}  // namespace modules::start::logic
