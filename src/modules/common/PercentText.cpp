/*
 * Turns a fraction into percentage text; infinities and NaN skip the rounding and go straight to
 * the number writer.
 */
#include "modules/common/PercentText.h"

#include <cmath>

#include "platform/value/Value.h"

namespace modules::common {

std::string percentText(double fraction) {
  const double p = fraction * 100;
  if (!std::isfinite(p)) return platform::numberToText(p);
  double r = std::round(p * 1e6) / 1e6;
  if (r == 0) r = 0;  // no "-0"
  return platform::numberToText(r);
}

}  // namespace modules::common
