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
// Whole file, or nullopt when it is missing or unreadable. Only a regular file is read: a symbolic
// link, a FIFO, a device or a directory is refused with a trace, without touching what it names.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);
// Opens a regular file for reading without following a symbolic link (and without blocking on a
// FIFO); -1 for anything else. The caller closes the descriptor.
int openRegularFile(const std::filesystem::path& file);
// Removes what interrupted atomic writes left in dir ("name.tmp-PID-…" of a process that no
// longer runs). Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& dir);

}  // namespace platform
