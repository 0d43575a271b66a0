// ZIP reader on arbitrary bytes as an archive: never crashes, leaks or allocates past its caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/formats/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Small caps keep a lying header from costing the fuzzer memory.
  const platform::zip::Limits limits{1u << 20, 4u << 20, 256};
  auto r = platform::zip::read(platform::ByteView(data, size), limits);
  if (!r.ok) return 0;
  std::size_t total = 0;
  for (const auto& e : r.entries) {
    if (e.bytes.size() > limits.maxEntryBytes) std::abort();
    total += e.bytes.size();
  }
  if (total > limits.maxTotalBytes || r.entries.size() > limits.maxEntries) std::abort();
  return 0;
}
