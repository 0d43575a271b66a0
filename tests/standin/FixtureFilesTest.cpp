// Guards over the fixture folder, which later features keep extending.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/value/Json.h"
#include "standin/FixtureStore.h"

namespace fs = std::filesystem;

// Walks the fixture folder and opens it through the store, so that a badly named, unreadable or
// incomplete fixture is caught here and not in some socket test that happens to need it. Each
// folder directly under the root is a scenario, and the folder inside it decides which naming and
// content rules apply to a file. The default scenario must hold the full set of tables, and others
// can inherit from it.
TEST(FixtureFiles, EveryFileParsesAndIsNamedAsItsRoleSays) {
  const fs::path root(JH_STANDIN_FIXTURES);
  ASSERT_TRUE(fs::is_directory(root / "default"));
  // Fits 02006.json, 02006.norole.json and 02006.created.json, and ids made of letters as well,
  // such as heart.json.
  const std::regex socketName(R"([0-9a-z]{5}(\.norole|\.created)?\.json)");
  // Canned replies that tests queue by hand: <reply id>.<case>.json.
  const std::regex queuedName(R"([0-9]{5}\.[0-9a-z_]+\.json)");
  int files = 0;
  for (const auto& scenario : fs::directory_iterator(root)) {
    ASSERT_TRUE(scenario.is_directory()) << scenario.path();
    for (const auto& entry : fs::recursive_directory_iterator(scenario.path())) {
      if (!entry.is_regular_file()) continue;
      ++files;
      const fs::path rel = fs::relative(entry.path(), scenario.path());
      SCOPED_TRACE(scenario.path().filename().string() + "/" + rel.string());
      auto text = standin::readWholeFile(entry.path());
      ASSERT_TRUE(text);
      auto parsed = platform::json::parse(*text);
      EXPECT_TRUE(parsed.ok) << parsed.error;
      // Empty for files directly in the scenario folder. A file nested deeper, such as
      // socket/a/b.json, gives "socket/a", which matches no branch and fails as unknown.
      const std::string folder = rel.has_parent_path() ? rel.parent_path().string() : "";
      const std::string name = rel.filename().string();
      if (folder == "socket") {
        EXPECT_TRUE(std::regex_match(name, socketName));
      } else if (folder == "tables") {
        const int type = parsed.value["data"]["table_type"].toInt();
        EXPECT_TRUE(type >= 1 && type <= 35) << type;
        EXPECT_TRUE(parsed.value["data"]["table"].isArray());
      } else if (folder == "queued") {
        EXPECT_TRUE(std::regex_match(name, queuedName));
        EXPECT_TRUE(parsed.value.isObject());
      } else {
        EXPECT_TRUE(folder.empty() && (name == "accounts.json" || name == "serverList.json" || name == "scenario.json")) << "unknown file";
      }
    }
  }
  // Without this, a folder with no files would pass, since the loops would check nothing.
  EXPECT_GT(files, 0);
}

// A scenario whose layers or borrowed files do not resolve could not be chosen at all.
TEST(FixtureFiles, EveryScenarioFolderCanBeChosen) {
  standin::FixtureStore store(JH_STANDIN_FIXTURES);
  for (const auto& scenario : fs::directory_iterator(JH_STANDIN_FIXTURES))
    EXPECT_TRUE(store.setScenario(scenario.path().filename().string())) << scenario.path();
}

TEST(FixtureFiles, TheDefaultTablesCoverEachTypeOnce) {
  standin::FixtureStore store(JH_STANDIN_FIXTURES);
  // A multiset keeps duplicates. With a set, 36 files with one type twice would still look like
  // 35; here the size and the count for each type both have to be right.
  std::multiset<int> types;
  for (const auto& [name, content] : store.tableFiles())
    types.insert(platform::json::parse(content).value["data"]["table_type"].toInt());
  ASSERT_EQ(types.size(), 35u);
  for (int t = 1; t <= 35; ++t) EXPECT_EQ(types.count(t), 1u) << "table type " << t;
}

TEST(FixtureFiles, ReadsStayInsideTheScenarioFolders) {
  standin::FixtureStore store(JH_STANDIN_FIXTURES, "level30");
  EXPECT_TRUE(store.file("accounts.json"));  // inherited from default
  // The first path leads to a file that does exist, so it is the path itself that is refused and
  // not a missing file.
  for (const char* rel : {"../default/accounts.json", "/etc/passwd", "socket/../../default/accounts.json", "",
                          "socket/..", "a\\b"})
    EXPECT_FALSE(store.file(rel)) << rel;
  // Ids that are too short, too long or have other characters in them, next to the well-formed one
  // below that is found.
  for (const char* id : {"../02", "0200", "020066", "02 06", "0200/", "02006.json"})
    EXPECT_FALSE(store.socketBody(id, false)) << id;
  EXPECT_TRUE(store.socketBody("02006", false));
  EXPECT_FALSE(store.setScenario("../standin"));
  EXPECT_FALSE(store.setScenario(""));
  // The two failed changes above must leave the chosen scenario as it was.
  EXPECT_EQ(store.scenario(), "level30");
}
