#pragma once
// Stand-in for the store edition's usage-analytics service: the calls the client makes, recorded,
// and the service's status events. After init it reports "status_init" on a later loop pass,
// as the real service does once it is ready.
#include <string>
#include <vector>

#include "platform/runtime/ListenerList.h"

namespace platform::device {

class Analytics {
 public:
  static Analytics& instance();

  void init(const std::string& appKey, const std::string& channel, bool debug);
  void pause();
  void resume();

  ListenerList<const std::string&>& status() { return status_; }
  // Sends a status code to the listeners (the service's own events; tests).
  void emitStatus(const std::string& code) { status_.dispatch(code); }

  // What was asked, in order: "init <channel>", "pause", "resume" (the key is never recorded).
  const std::vector<std::string>& calls() const { return calls_; }
  bool initialised() const { return initialised_; }
  bool paused() const { return paused_; }
  const std::string& channel() const { return channel_; }
  bool keyGiven() const { return !appKey_.empty(); }
  bool keyEquals(const std::string& k) const { return appKey_ == k; }
  void reset();

 private:
  Analytics() = default;
  ListenerList<const std::string&> status_;
  std::vector<std::string> calls_;
  std::string appKey_, channel_;
  bool initialised_ = false, paused_ = false;
};

}  // namespace platform::device
