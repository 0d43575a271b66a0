/*
 * Counts down a server-timed span between replies and adds experience in five-second lumps; a rate
 * or amount that is not finite is read as 0.
 */
#include "modules/common/ExpEstimate.h"

#include <cmath>

namespace modules::common {

namespace {

double real(const platform::Value& v) {
  const double d = v.toNumber();
  return std::isfinite(d) ? d : 0;
}

}  // namespace

ExpEstimate ExpEstimate::read(const platform::Value& entry, const char* expField) {
  if (!entry.isObject()) return {};
  return {entry["need_time"].toInt64(), real(entry["sec_add"]), real(entry[expField])};
}

bool ExpEstimate::step(std::int64_t elapsed) {
  // A finished count gives false, so true comes only from the step that reaches 0.
  if (left_ <= 0) return false;
  left_ -= elapsed > 0 ? elapsed : 0;
  if (left_ < 0) left_ = 0;
  // From 12, an elapsed 2 lands on 10 and adds 5 * secAdd_; an elapsed 4 lands on 8 and adds
  // nothing.
  if (left_ % 5 == 0) exp_ += 5 * secAdd_;
  return left_ == 0;
}

std::string ExpEstimate::expText() const {
  const double whole = std::trunc(exp_);
  if (!std::isfinite(whole)) return "0";
  return platform::Value(whole).toText();
}

}  // namespace modules::common
