#pragma once
// An event of the push wrapper: a type and the extension's level text as data.
#include <string>

#include "platform/display/Event.h"

namespace com {

class MyEvent : public platform::Event {
 public:
  static constexpr const char* ON_OPENED = "onOpened";
  static constexpr const char* ON_NOTIFY = "onNotify";
  static constexpr const char* ON_MSG = "onMsg";

  explicit MyEvent(std::string type, std::string data = "")
      : platform::Event(std::move(type), false, platform::Value(data)), text_(std::move(data)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace com
