#pragma once
// The read-only app directory: every shipped resource is read through here. A path is
// always relative to the app directory and never leaves it; a "?query" (cache-busting or
// version) on a local path is dropped before the file is opened.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform::fs {

class AppDir {
 public:
  // The setting "app.dir" (the working directory when unset).
  static const std::filesystem::path& root();
  static void setRoot(std::filesystem::path dir);

  // The absolute file of a relative path ("./Resource/a.png?v=3"), or nothing when the path
  // is absolute, climbs out with "..", or is empty.
  static std::optional<std::filesystem::path> resolve(std::string_view path);
  static std::optional<Bytes> read(std::string_view path);
  static bool exists(std::string_view path);
};

// Drops everything from the first "?" on.
std::string_view stripQuery(std::string_view path);

// Letters, digits, "_" and "-", at least one: the only text that may be glued into a path
// from server or table data.
bool isSafeSegment(std::string_view segment);

}  // namespace platform::fs
