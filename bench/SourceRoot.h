#pragma once
// Where the source tree is, for benchmarks that read the stand-in's fixtures: the folder the build
// was configured from (so a build folder anywhere works), unless JH_SOURCE_DIR names another.
#include <cstdlib>
#include <filesystem>

inline std::filesystem::path sourceRoot() {
  if (const char* s = std::getenv("JH_SOURCE_DIR")) return s;
  return JH_SOURCE_ROOT;
}
