#pragma once
// Whole-file writes that survive a crash: temporary file beside the target, write, fsync,
// rename over the target, fsync the directory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// mode applies to a newly written file (the temporary file is created with it).
bool writeFileAtomic(const std::filesystem::path& target, const void* data, std::size_t size,
                     unsigned mode = 0644);
// Whole file, or nullopt when it is missing or unreadable.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace platform
