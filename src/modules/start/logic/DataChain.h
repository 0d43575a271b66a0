#pragma once
// The start-up data chain on the connected socket: {2,6} -> {6,2} -> {3,2} -> {3,20}, each request
// sent only after the previous reply. Every wait gives up after STEP_TIMEOUT_MS.
#include <functional>
#include <string>

#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::start::logic {

class DataChain : public platform::HasLife {
 public:
  static constexpr double STEP_TIMEOUT_MS = 15000;

  DataChain();
  ~DataChain();
  // setBadges: the login screen's chain fills the badge flags; the re-login leaves them.
  void run(bool setBadges, std::function<void()> done, std::function<void()> timedOut);
  void cancel();
  bool running() const { return !waiting_.empty(); }
  const std::string& waitingFor() const { return waiting_; }

  // Waits for one reply id with the chain's time-out (also used for "02001").
  void wait(const std::string& id);
  void stopWaiting();

 private:
  void onReply(const platform::Args& a);
  void onTimeout();
  void send(int mod, int act, platform::Value extra = platform::Value());

  bool setBadges_ = false;
  std::string waiting_;
  std::function<void()> done_;
  std::function<void()> timedOut_;
  std::function<void(const platform::Value&)> onWaited_;
  platform::Timer timer_{STEP_TIMEOUT_MS, 1};

 public:
  // Used by wait(): what to do with the reply (set by the caller before wait()).
  void onWaited(std::function<void(const platform::Value&)> f) { onWaited_ = std::move(f); }
  void onTimedOut(std::function<void()> f) { timedOut_ = std::move(f); }
};

// After the chain: guide and guideOver of Global from the role record, and the tutorial
// textures queued when the tutorial is not over.
void applyGuide();
// A step gave up: the socket is closed and the connection-lost dialog comes up.
void fallIntoDropDialog();

}  // namespace modules::start::logic
