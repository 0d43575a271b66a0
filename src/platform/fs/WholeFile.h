#pragma once
// Every loader of a local file reads it through here, so a missing file, a directory or a
// file that cannot be read all come back the same way: nothing, and a trace saying which.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/formats/Bytes.h"

namespace platform::fs {

inline constexpr std::uintmax_t kNoSizeLimit = std::numeric_limits<std::uintmax_t>::max();

// The whole of a regular file; nothing when it is missing, not a regular file, unreadable, or
// larger than `limit` bytes (refused before anything is read).
std::optional<Bytes> readWholeFile(const std::filesystem::path& file, std::uintmax_t limit = kNoSizeLimit);

}  // namespace platform::fs
