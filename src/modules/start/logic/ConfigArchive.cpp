/*
 * Gets a server's configuration archive from the local cache or over HTTP and routes its JSON
 * tables a few per frame. start leads to cacheTest, which goes straight to unpack or through fetch
 * and onFetched; onFrame then works through entries_. Two separate limits apply: rounds_ counts
 * fetches, while refetched_ allows one replacement for a bad archive. After fail nothing runs
 * until retry.
 */
#include "modules/start/logic/ConfigArchive.h"

#include <algorithm>
#include <cmath>

#include "core/LoopFrame.h"
#include "data/ClientDataManager.h"
#include "data/TableRouter.h"
#include "platform/runtime/Clock.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace modules::start::logic {

using data::ClientDataManager;
using platform::Value;

ConfigArchive::ConfigArchive(Value server, Hooks hooks) : server_(std::move(server)), hooks_(std::move(hooks)) {
  pause_.addCompleteListener(platform::Callback<>(this, &ConfigArchive::onPause));
}

// The shared frame loop must not keep a callback into a destroyed object.
ConfigArchive::~ConfigArchive() { stopFrames(); }

double ConfigArchive::pauseMs(int round) {
  // Rounds 1, 2 and 3 give 1000, 2000 and 4000 ms; round 6 would give 32000 and is cut to 30000.
  // Round 0 counts as round 1.
  const double ms = 1000.0 * std::pow(2.0, std::max(0, round - 1));
  return std::min(ms, MAX_PAUSE_MS);
}

void ConfigArchive::start() {
  if (hooks_.label) hooks_.label(true);
  ClientDataManager::setServerName(server_["server_name"].toText());
  archiveName_ = ClientDataManager::CONFIG_DATA;
  version_ = server_["baseVersion"].toText();
  cacheTest();
}

void ConfigArchive::retry() {
  // Only a failed job may restart, so a retry cannot start a second fetch beside a running one.
  if (!failed_) return;
  failed_ = false;
  rounds_ = 0;
  refetched_ = false;
  start();
}

void ConfigArchive::cacheTest() {
  if (ClientDataManager::isExistsConfigData(archiveName_, version_)) {
    auto bytes = ClientDataManager::getBinaryData(archiveName_);
    // A current version whose bytes cannot be read falls through to a fetch.
    if (bytes) {
      JH_TRACE("config", "archive current, no fetch");
      unpack(*bytes);
      return;
    }
  }
  fetch();
}

void ConfigArchive::fetch() {
  ++rounds_;
  // A fetch may start from inside the previous request's own result: that one is kept until the next.
  retired_ = std::move(http_);
  http_ = std::make_unique<core::net::HttpNet>(server_["baseUrl"].toText(), "GET", "binary");
  http_->onResult.add(platform::Callback<const core::net::HttpNetResult&>(this, &ConfigArchive::onFetched));
  const auto t = static_cast<long long>(platform::Clock::instance().nowMs());
  http_->sendMsg(Value("t=" + std::to_string(t)));
}

void ConfigArchive::onFetched(const core::net::HttpNetResult& r) {
  if (!r.status || r.data.empty()) {
    JH_TRACE("config", "archive fetch failed, round ", rounds_);
    // The third failure ends the job without a pause, so with three rounds only the 1 s and 2 s
    // pauses occur. A final result ends it at once, whatever the round.
    if (rounds_ >= FETCH_ROUNDS || r.final) {
      fail();
      return;
    }
    pause_.reset();
    pause_.setDelay(pauseMs(rounds_));
    pause_.start();
    return;
  }
  const platform::Bytes bytes = r.bytes();
  // Saved whole first, the version after: a failed save never marks a stale archive current.
  if (!ClientDataManager::saveConfigArchive(archiveName_, bytes, version_))
    JH_TRACE("config", "archive could not be saved; used from memory");
  unpack(bytes);
}

void ConfigArchive::onPause() { fetch(); }

void ConfigArchive::unpack(const platform::Bytes& bytes) {
  auto zip = platform::zip::read(bytes);
  if (!zip.ok) {
    badArchive("archive unreadable: " + zip.error);
    return;
  }
  if (hooks_.label) hooks_.label(false);
  entries_ = std::move(zip.entries);
  position_ = 0;
  unpacking_ = true;
  core::LoopFrame::instance().addFunction(platform::Callback<>(this, &ConfigArchive::onFrame));
}

void ConfigArchive::onFrame() {
  // Twelve entries take three frames, of 5, 5 and 2. The position moves on before an entry is
  // handled, so a skipped folder is not met again.
  for (int turn = 0; turn < ENTRIES_PER_FRAME && position_ < entries_.size(); ++turn) {
    const auto& entry = entries_[position_++];
    // A folder entry costs its turn but is no table.
    if (entry.folder || entry.name == "data/") continue;
    auto parsed = platform::json::parse(platform::bytesToText(entry.bytes));
    if (!parsed.ok || !parsed.value.isObject()) {
      badArchive("entry does not parse");
      return;
    }
    data::TableRouter::route(parsed.value);
    if (hooks_.step) hooks_.step();
    if (!unpacking_) return;  // a hook ended the job
  }
  if (position_ >= entries_.size()) {
    // The job is off the frame loop and marked finished before the hook runs, so the hook sees the
    // final state.
    stopFrames();
    entries_.clear();
    finished_ = true;
    if (hooks_.allHandled) hooks_.allHandled();
  }
}

void ConfigArchive::badArchive(const std::string& why) {
  JH_TRACE("config", why);
  stopFrames();
  entries_.clear();
  ClientDataManager::dropConfigArchive(archiveName_);
  if (committed_) {
    // The chain already runs on what was handed over; the next login fetches afresh.
    finished_ = true;
    return;
  }
  if (refetched_) {
    fail();
    return;
  }
  refetched_ = true;
  // The replacement gets its own three rounds, so up to six fetches can pass before the job fails.
  rounds_ = 0;
  // Runs before the new fetch, so steps from the bad archive are not added to those of its
  // replacement.
  if (hooks_.restart) hooks_.restart();
  if (hooks_.label) hooks_.label(true);
  fetch();
}

void ConfigArchive::fail() {
  // Set before the hook, because retry() does nothing unless the job is marked failed.
  failed_ = true;
  if (hooks_.failed) hooks_.failed();
}

void ConfigArchive::stopFrames() {
  if (!unpacking_) return;
  unpacking_ = false;
  core::LoopFrame::instance().removeFunction(platform::Callback<>(this, &ConfigArchive::onFrame));
}

}  // namespace modules::start::logic
