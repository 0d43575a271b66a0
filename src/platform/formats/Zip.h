#pragma once
// Reads a ZIP archive held in memory. Entries come in archive order with their bytes
// already inflated. Outside input is capped: entry size, total size and entry count are
// settings ("formats.zip_entry_cap", "formats.zip_total_cap", "formats.zip_max_entries").
// A damaged archive or entry (bad structure, CRC, encryption, a cap passed) refuses the
// whole archive. Entry names are reported as stored: a caller that makes paths of them
// must check them itself.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/formats/Bytes.h"

namespace platform::zip {

struct Entry {
  std::string name;  // UTF-8
  bool folder = false;
  Bytes bytes;
};

struct Limits {
  std::size_t maxEntryBytes;
  std::size_t maxTotalBytes;
  std::size_t maxEntries;
};

// Sized for the configuration archive: 35 tables, the largest a few megabytes (margins in the
// foundations page of the architecture notes).
inline constexpr Limits kDefaultLimits{16u * 1024u * 1024u, 64u * 1024u * 1024u, 10000};
// The limits from the settings, with kDefaultLimits where unset.
Limits limits();

struct ReadResult {
  bool ok = false;
  std::vector<Entry> entries;  // empty when !ok
  std::string error;
};

ReadResult read(ByteView archive);
ReadResult read(ByteView archive, const Limits& limits);

}  // namespace platform::zip
