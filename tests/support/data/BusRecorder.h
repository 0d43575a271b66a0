/*
 * Listens on the message bus for a fixed set of keys as long as the object lives, and appends each
 * message to one list that names and count read. The listeners hold a pointer to the recorder, so
 * it cannot be copied and removes them when destroyed.
 */
#pragma once
// Records the bus messages of the given keys, in dispatch order, with their first value.
#include <string>
#include <utility>
#include <vector>

#include "core/MessageManager.h"
#include "platform/value/Value.h"

namespace testsupport {

class BusRecorder {
 public:
  explicit BusRecorder(std::vector<std::string> keys) : keys_(std::move(keys)) {
    for (const auto& key : keys_) {
      auto fn = core::MsgFunc::anonymous([this, key](const platform::Args& args) {
        // A message without arguments is recorded with a default Value.
        events.emplace_back(key, args.empty() ? platform::Value() : args.front());
      });
      // Kept at the same index as its key, because the destructor pairs the two lists by position.
      fns_.push_back(fn);
      core::MessageManager::addListener(key, fn);
    }
  }
  ~BusRecorder() {
    for (std::size_t i = 0; i < keys_.size(); ++i) core::MessageManager::removeListener(keys_[i], fns_[i]);
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  int count(const std::string& key) const {
    int n = 0;
    for (const auto& e : events) n += e.first == key;
    return n;
  }

  std::vector<std::pair<std::string, platform::Value>> events;

 private:
  std::vector<std::string> keys_;
  std::vector<core::MsgFunc> fns_;
};

}  // namespace testsupport
