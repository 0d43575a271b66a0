#pragma once
// Whole seconds passed on the boot clock between two readings. The one-second ticks of the sect
// and disciple screens subtract what this says rather than one per tick, so a late tick costs no
// time and a sleeping device is counted. Virtual in tests, like the clock it reads.
#include <cstdint>

namespace modules::common {

class ElapsedSeconds {
 public:
  ElapsedSeconds();
  // Starts counting from now.
  void reset();
  // The seconds since the last reading (or reset), never below 0; the next one counts from now.
  std::int64_t take();

 private:
  std::int64_t last_;
};

}  // namespace modules::common
