#pragma once
// Shared by the fuzz programs: a private scratch folder, files written whole, JSON from bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/value/Json.h"

// Leaks inside SDL's own libraries are not ours (the test suites suppress the same).
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0\nleak:libSDL2_image\n"; }

namespace fuzzsupport {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Made once per process, under the system's temporary folder.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "jh-fuzz-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()) ? pattern : std::string("."));
  }();
  return dir;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The value the bytes hold as JSON, or undefined.
inline platform::Value json(std::string_view bytes) {
  auto r = platform::json::parse(bytes);
  return r.ok ? r.value : platform::Value();
}

}  // namespace fuzzsupport
