#pragma once
// The one uniform random source. Seeded from the device at start; tests seed it for repeatable runs.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static Random& instance();
  void seed(std::uint64_t s) { engine_.seed(s); }
  // Uniform in [0, 1).
  double next();

 private:
  Random();
  std::mt19937_64 engine_;
};

}  // namespace platform
