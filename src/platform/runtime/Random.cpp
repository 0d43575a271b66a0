#include "platform/runtime/Random.h"

namespace platform {

Random& Random::instance() {
  static Random r;
  return r;
}

Random::Random() {
  std::random_device dev;
  engine_.seed((static_cast<std::uint64_t>(dev()) << 32) ^ dev());
}

double Random::next() {
  // The top 53 bits make every double in [0, 1) equally spaced and 1 unreachable.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace platform
