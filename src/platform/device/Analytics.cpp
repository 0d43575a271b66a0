/*
 * Records the client's analytics calls in order and reports readiness to the status listeners.
 * init() returns before initialised_ is set; the queued task sets it and then emits, so a listener
 * already finds initialised() true.
 */
#include "platform/device/Analytics.h"

#include "platform/assets/Later.h"
#include "platform/util/Trace.h"

namespace platform::device {

Analytics& Analytics::instance() {
  static Analytics a;
  return a;
}

void Analytics::init(const std::string& appKey, const std::string& channel, bool debug) {
  appKey_ = appKey;
  channel_ = channel;
  calls_.push_back("init " + channel);
  JH_TRACE("analytics", "init channel ", channel, debug ? " (debug)" : "");
  assets::runLater([this] {
    initialised_ = true;
    emitStatus("status_init");
  });
}

void Analytics::pause() {
  paused_ = true;
  calls_.push_back("pause");
}

void Analytics::resume() {
  paused_ = false;
  calls_.push_back("resume");
}

void Analytics::reset() {
  // The listeners of status_ stay registered.
  calls_.clear();
  appKey_.clear();
  channel_.clear();
  initialised_ = paused_ = false;
}

}  // namespace platform::device
