#pragma once
// An event of the display list: a type, an optional bubbling phase up the parent chain, and data.
#include <string>

#include "platform/value/Value.h"

namespace platform {

class EventDispatcher;

class Event {
 public:
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* RESIZE = "resize";

  explicit Event(std::string type, bool bubbles = false, Value data = Value());
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  const Value& data() const { return data_; }
  Value& data() { return data_; }
  // The object the event was dispatched on, and the one whose listeners run now.
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // Listeners of the current object still run; no further object is reached.
  void stopPropagation() { stopsPropagation_ = true; }
  // Not even the remaining listeners of the current object run.
  void stopImmediatePropagation() {
    stopsPropagation_ = true;
    stopsImmediatePropagation_ = true;
  }
  bool stopsPropagation() const { return stopsPropagation_; }
  bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  Value data_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopsPropagation_ = false;
  bool stopsImmediatePropagation_ = false;
};

}  // namespace platform
