#pragma once
#include <cstdint>

#include "core/Cdtime.h"

namespace core {

class CdtimeUtils {
 public:
  // Whole seconds left: cd - (clock - recordTime), truncated toward zero; negative from one second
  // after the end on.
  static std::int32_t cdInt(const Cdtime& t);
  static bool cdOver(const Cdtime& t) { return cdInt(t) < 0; }
};

}  // namespace core
