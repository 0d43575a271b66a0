#pragma once
// What the benchmarks share to set themselves up: where the source tree and the resource pack
// are (given at compile time, so a build folder anywhere works), reading a file whole, the
// offscreen renderer.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/render/Renderer.h"

namespace benchsupport {

// The folder the build was configured from, unless JH_SOURCE_DIR names another.
inline std::filesystem::path sourceRoot() {
  if (const char* s = std::getenv("JH_SOURCE_DIR")) return s;
  return JH_SOURCE_ROOT;
}

// The stand-in's fixtures of one scenario ("default", "dungeon", ...).
inline std::filesystem::path fixtures(const std::string& scenario) {
  return sourceRoot() / "tools/standin/fixtures" / scenario;
}

// The build folder these benchmarks belong to (the client and the stand-in are built there).
inline std::filesystem::path buildDir() { return JH_BUILD_ROOT; }

// The resource pack the build made, unless JH_PACK_DIR (or the older JH_RES_DIR) names another.
inline std::filesystem::path packDir() {
  if (const char* p = std::getenv("JH_PACK_DIR")) return p;
  if (const char* p = std::getenv("JH_RES_DIR")) return p;
  return JH_PACK_ROOT;
}

// The whole file, or "" when it cannot be read.
inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An offscreen renderer on llvmpipe with the given number of threads unless LP_NUM_THREADS says
// otherwise; null when there is no video.
inline std::unique_ptr<platform::Renderer> offscreenRenderer(const char* threads) {
  setenv("LP_NUM_THREADS", threads, 0);
  platform::Renderer::Options o;
  o.mode = platform::Renderer::Mode::Offscreen;
  return platform::Renderer::create(o);
}

}  // namespace benchsupport
