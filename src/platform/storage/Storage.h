#pragma once
// The app's private storage directory: small device files, read and written by name.
// The directory is the setting "storage.dir" (default: the user's data directory for the app,
// $XDG_DATA_HOME/jianghu or ~/.local/share/jianghu). Every write is atomic: a reader sees the
// old content or the new, never a torn file. Only regular files are read (a symbolic link or a
// FIFO under a storage name reads as absent); the first use of a directory removes the
// temporary files that interrupted writes left in it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform {

class Storage {
 public:
  // The directory in use, created on first need.
  static std::filesystem::path directory();
  // Overrides the setting (tests point this at a temporary directory); empty returns to the setting.
  static void setDirectory(const std::filesystem::path& dir);

  // A file name is one path segment: no separators, not "." or "..", no NUL.
  static bool isSafeName(std::string_view name);
  static std::filesystem::path pathOf(std::string_view name);

  static bool exists(std::string_view name);
  static std::optional<std::string> readText(std::string_view name);
  static std::optional<Bytes> readBytes(std::string_view name);
  static bool writeText(std::string_view name, std::string_view text);
  static bool writeBytes(std::string_view name, const Bytes& bytes);
  static bool remove(std::string_view name);
};

}  // namespace platform
