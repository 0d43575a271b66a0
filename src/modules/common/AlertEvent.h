#pragma once
// The answer of an Alert: "alertResult" with result 1 (OK) or 2 (Cancel).
#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace modules::common {

class AlertEvent : public platform::Event {
 public:
  static constexpr const char* ALERT_RESULT = "alertResult";
  AlertEvent(const std::string& type, std::uint32_t result, bool bubbles = false, bool /*cancelable*/ = false)
      : Event(type, bubbles), result(result) {}
  static const AlertEvent* cast(const platform::Event& e) { return dynamic_cast<const AlertEvent*>(&e); }
  std::uint32_t result;
};

}  // namespace modules::common
