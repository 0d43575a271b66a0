#pragma once
// The executable's command line, and the check that the resource pack is there before any
// window opens. Both report one line a person can act on.
#include <filesystem>
#include <string>
#include <vector>

namespace shell {

struct RunOptions {
  std::string edition = "default";
  std::string appDir;
  std::string pngDir;
  double quitAfterMs = -1;
  bool forceOffscreen = false;
  bool exitAfterStartup = false;
  bool help = false;

  // Empty on success; otherwise the line that names the bad option.
  static std::string parse(const std::vector<std::string>& args, RunOptions& out);
  static const char* usage();
};

// Empty when dir holds a resource pack; otherwise "no resource pack at DIR: why".
std::string checkResourcePack(const std::filesystem::path& dir);

}  // namespace shell
