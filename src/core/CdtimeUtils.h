#pragma once
#include <cstdint>

#include "core/Cdtime.h"
#include "platform/value/Value.h"

namespace core {

class CdtimeUtils {
 public:
  // Whole seconds left: cd - (clock - recordTime), truncated toward zero; negative from one second
  // after the end on.
  static std::int32_t cdInt(const Cdtime& t);
  static bool cdOver(const Cdtime& t) { return cdInt(t) < 0; }

  // Every countdown takes the server's seconds through here: NaN and negatives are 0, anything
  // past ten years is ten years, so later arithmetic never overflows.
  static constexpr std::int64_t MAX_SECONDS = 10LL * 365 * 24 * 3600;
  static std::int64_t clampSeconds(double seconds);
  // ToNumber first: "90" is 90, "abc" is 0.
  static std::int64_t clampSeconds(const platform::Value& seconds) { return clampSeconds(seconds.toNumber()); }
};

}  // namespace core
