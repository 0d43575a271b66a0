#pragma once
// The local guess at experience earned while a server-timed study or teaching runs: whole
// seconds left, the rate per second and the experience shown so far. The server speaks in
// five-second steps, so the estimate moves only when the count lands on a multiple of 5; every
// reply from the server replaces it.
#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace modules::common {

class ExpEstimate {
 public:
  ExpEstimate() = default;
  ExpEstimate(std::int64_t left, double secAdd, double exp) : left_(left), secAdd_(secAdd), exp_(exp) {}
  // From a reply entry, numbers read loosely: need_time as an integer, expField and sec_add as reals.
  static ExpEstimate read(const platform::Value& entry, const char* expField);

  bool running() const { return left_ > 0; }
  // Takes the elapsed whole seconds off a running count (never below 0) and adds five seconds'
  // worth of experience when the count lands on a multiple of 5 (0 included). True when this
  // step brought the count to 0.
  bool step(std::int64_t elapsed);

  std::int64_t left() const { return left_; }
  double secAdd() const { return secAdd_; }
  double exp() const { return exp_; }
  // The whole part of the experience, the fraction cut off.
  std::string expText() const;

 private:
  std::int64_t left_ = 0;
  double secAdd_ = 0;
  double exp_ = 0;
};

}  // namespace modules::common
