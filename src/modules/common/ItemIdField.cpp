#include "modules/common/ItemIdField.h"

#include <cmath>

#include "platform/util/Trace.h"

namespace modules::common {

std::optional<platform::Value> itemIdField(const platform::Value& id, const char* channel) {
  const double n = id.toNumber();
  // Beyond 2^53 a double no longer holds every whole number.
  if (!std::isfinite(n) || n <= 0 || n != std::trunc(n) || n > 9007199254740992.0) {
    JH_TRACE(channel, "item id ", id.toText(), " is no whole positive number: request dropped");
    return std::nullopt;
  }
  return platform::Value(static_cast<long long>(n));
}

}  // namespace modules::common
