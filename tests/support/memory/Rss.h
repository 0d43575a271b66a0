#pragma once
// Resident memory of this process, for the tests that check what hostile input may make us keep.
// Under AddressSanitizer freed memory stays quarantined, so those checks do not apply there.
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace testsupport {

inline std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRssMeaningful = false;
#else
inline constexpr bool kRssMeaningful = true;
#endif

inline constexpr std::size_t kMiB = 1024u * 1024u;

}  // namespace testsupport
