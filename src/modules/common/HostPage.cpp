/*
 * Turns a loosely typed page argument into an int, or into nothing.
 */
#include "modules/common/HostPage.h"

#include <cmath>

#include "platform/util/Trace.h"

namespace modules::common {

std::optional<int> hostPage(const platform::Value& page, const char* channel) {
  if (page.isNullish()) return 0;
  const double n = page.toNumber();
  // The 1e9 limit keeps the cast within int; 2.5, an empty text and infinity all fail here.
  const bool whole = (page.isNumber() || (page.isString() && !page.asString().empty())) && std::isfinite(n) &&
                     n == std::trunc(n) && std::abs(n) < 1e9;
  if (!whole) {
    JH_TRACE(channel, "no page ", page.toText());
    return std::nullopt;
  }
  return static_cast<int>(n);
}

}  // namespace modules::common
