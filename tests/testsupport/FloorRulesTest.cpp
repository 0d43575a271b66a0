// The floors of src point down: the runtime knows no game, the game's lower floors know no
// feature, and the kit knows no other feature. A file that reaches up is named with the header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path sourceDir() {
  const char* s = std::getenv("JH_SOURCE_DIR");
  return s ? fs::path(s) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

struct Floor {
  const char* folder;  // under src/
  // True when a header at this path under src/ is above the floor.
  bool (*above)(const std::string& header);
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool notPlatform(const std::string& h) { return !startsWith(h, "platform/"); }
bool featureOrShell(const std::string& h) { return startsWith(h, "modules/") || startsWith(h, "shell/"); }
bool otherFeatureOrShell(const std::string& h) {
  return (startsWith(h, "modules/") && !startsWith(h, "modules/common/")) || startsWith(h, "shell/");
}

const Floor floors[] = {
    {"platform", notPlatform},          {"core", featureOrShell},  {"data", featureOrShell},
    {"utils", featureOrShell},          {"com", featureOrShell},   {"events", featureOrShell},
    {"conf", featureOrShell},           {"modules/common", otherFeatureOrShell},
};

// The quoted includes of a file, as paths under src/ (a relative one resolved against the file).
std::vector<std::string> includesOf(const fs::path& file, const fs::path& src) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_search(line, m, include)) continue;
    const fs::path named = m[1].str();
    const fs::path beside = (file.parent_path() / named).lexically_normal();
    const fs::path path = fs::exists(beside) ? beside : (src / named).lexically_normal();
    out.push_back(path.lexically_relative(src).generic_string());
  }
  return out;
}

TEST(FloorRules, NoLowerFloorIncludesAHeaderOfAFloorAboveIt) {
  const fs::path src = sourceDir() / "src";
  ASSERT_TRUE(fs::exists(src / "platform")) << src;
  int files = 0;
  for (const Floor& floor : floors) {
    for (const auto& e : fs::recursive_directory_iterator(src / floor.folder)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      for (const std::string& header : includesOf(e.path(), src))
        if (floor.above(header))
          ADD_FAILURE() << "src/" << fs::relative(e.path(), src).generic_string() << " includes " << header
                        << ", above its floor src/" << floor.folder
                        << ": reach it through the module registry, the bus or a seam the upper floor fills";
    }
  }
  EXPECT_GT(files, 100) << "the floors were found";
}

}  // namespace
