// A scenario that stands on others' files: its layers are read in order before default, a named
// file is borrowed where it lies, tables merge row by row, and the served configuration version
// follows the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/value/Json.h"
#include "standin/FixtureStore.h"

namespace fs = std::filesystem;
using standin::FixtureStore;
using standin::RoleState;

namespace {

// Builds a small fixture tree on disk for each test. The same file name appears in several folders
// with a text that names its folder, so the body a store returns shows which folder won.
class Layered : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this class do not share a tree. The folder
    // is also removed before use, since leftovers of an interrupted run would add files to the
    // chain.
    root_ = fs::path(::testing::TempDir()) /
            ("layered_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    put("default/socket/02006.json", "default role");
    put("default/socket/04030.json", "default progress");
    put("default/tables/t01_a.json", table(1, R"({"id":"1","lv":"1","v":"default"})"));
    put("default/tables/t02_b.json", table(2, R"({"id":"1","lv":"1","v":"default"})"));
    put("one/socket/04030.json", "one progress");
    put("one/socket/04032.json", "one floor");
    put("one/queued/06011.single.json", "one item used");
    // The rows of "one" and "two" are chosen to overlap: one has id/lv 1/1 and 2/1, two has 2/1
    // and 2/2. The shared 2/1 shows which folder wins, and 2/2 shows that rows found only in a
    // later layer are kept.
    put("one/tables/t01_a.json", table(1, R"({"id":"1","lv":"1","v":"one"},{"id":"2","lv":"1","v":"one"})"));
    put("two/socket/04032.json", "two floor");
    put("two/socket/06051.json", "two goods");
    put("two/tables/t01_a.json", table(1, R"({"id":"2","lv":"1","v":"two"},{"id":"2","lv":"2","v":"two"})"));
    put("both/socket/02006.json", "both role");
    put("both/socket/02006.created.json", "both new role");
    put("both/scenario.json",
        R"({"layers": ["one", "two"], "files": {"socket/06011.json": "one/queued/06011.single.json"},)"
        R"( "follow": {"04034": ["08080", "08005"]}})");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Writes a file below the root, replacing any earlier content. The stream is a temporary, so it
  // is closed by the end of the statement and a store can read the whole file straight after the
  // call.
  void put(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  static std::string table(int type, const std::string& rows) {
    return R"({"data": {"table_type": )" + std::to_string(type) + R"(, "table": [)" + rows + "]}}";
  }
  fs::path root_;
};

std::string body(const FixtureStore& s, const std::string& id, RoleState r = RoleState::Plain) {
  return s.socketBody(id, r).value_or("<none>");
}

}  // namespace

TEST_F(Layered, TheScenarioThenItsLayersInOrderThenDefault) {
  FixtureStore s(root_, "both");
  ASSERT_EQ(s.scenario(), "both");
  EXPECT_EQ(s.chain(), (std::vector<std::string>{"both", "one", "two", "default"}));
  EXPECT_EQ(body(s, "02006"), "both role");
  EXPECT_EQ(body(s, "04030"), "one progress");
  EXPECT_EQ(body(s, "04032"), "one floor") << "the first layer wins";
  EXPECT_EQ(body(s, "06051"), "two goods");
  EXPECT_EQ(body(s, "06011"), "one item used") << "borrowed from another folder";
  EXPECT_EQ(body(s, "06099"), "<none>");
  // A role made in this run, and a plain one.
  EXPECT_EQ(body(s, "02006", RoleState::Created), "both new role");
  // No folder has a created variant of 04030, so the plain file found through the layers is used
  // instead.
  EXPECT_EQ(body(s, "04030", RoleState::Created), "one progress");
  // The variant made for a created role must not be given to an account without one.
  EXPECT_EQ(body(s, "02006", RoleState::NoRole), "both role");
  EXPECT_EQ(s.followUps("04034"), (std::vector<std::string>{"08080", "08005"}));
  EXPECT_TRUE(s.followUps("04035").empty());
}

TEST_F(Layered, TablesMergeByTheirFirstTwoFieldsTheEarlierFolderWinning) {
  FixtureStore s(root_, "both");
  const auto files = s.tableFiles();
  // The merged t01_a.json counts once although three folders hold it; t02_b.json comes from
  // default alone.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].first, "t01_a.json");
  const auto a = platform::json::parse(files[0].second).value["data"];
  EXPECT_EQ(a["table_type"].toInt(), 1);
  std::vector<std::string> rows;
  // Flattens a row to "id/lv:v", for example "2/1:one", so key, winner and row order are checked
  // in one comparison.
  for (const auto& r : a["table"].items()) rows.push_back(r["id"].toText() + "/" + r["lv"].toText() + ":" + r["v"].toText());
  // Default's copy is left out where a layer has the file.
  EXPECT_EQ(rows, (std::vector<std::string>{"1/1:one", "2/1:one", "2/2:two"}));
  EXPECT_EQ(platform::json::parse(files[1].second).value["data"]["table"][0]["v"].toText(), "default");
}

TEST_F(Layered, APlainScenarioKeepsReplacingDefaultsFilesWhole) {
  FixtureStore s(root_, "two");
  EXPECT_EQ(s.chain(), (std::vector<std::string>{"two", "default"}));
  const auto files = s.tableFiles();
  ASSERT_EQ(files.size(), 2u);
  // The folder "two" has no scenario.json, so its table is served as the exact text written in
  // SetUp. Default's row 1/1 is not merged in.
  EXPECT_EQ(files[0].second, table(1, R"({"id":"2","lv":"1","v":"two"},{"id":"2","lv":"2","v":"two"})"));
}

TEST_F(Layered, ABrokenScenarioFileLeavesTheScenarioAsItWas) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "{"},
      {"a layer that is not there", R"({"layers": ["one", "three"]})"},
      {"a layer that climbs out", R"({"layers": ["../one"]})"},
      {"itself as a layer", R"({"layers": ["bad"]})"},
      {"a borrowed file that is not there", R"({"files": {"socket/06011.json": "one/queued/nothing.json"}})"},
      {"a borrowed file outside the root", R"({"files": {"socket/06011.json": "../secret.json"}})"},
      {"a follow-up that is not a list", R"({"follow": {"04034": "08080"}})"},
      {"a follow-up that is no reply id", R"({"follow": {"04034": ["../x"]}})"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    put("bad/scenario.json", text);
    // A fresh store per case, starting from "one", so one refused file cannot influence the next.
    // The scenario.json of "bad" is overwritten each time round.
    FixtureStore s(root_, "one");
    EXPECT_FALSE(s.setScenario("bad"));
    EXPECT_EQ(s.scenario(), "one");
    // Checking a body as well as the name shows that the old layers still answer, not just that
    // the name was kept.
    EXPECT_EQ(body(s, "04030"), "one progress");
  }
}

TEST_F(Layered, TheConfigurationVersionFollowsTheTables) {
  FixtureStore a(root_, "one"), b(root_, "two"), c(root_, "both"), d(root_, "default");
  // A second store over the same files must give the same version, so the value depends on the
  // content and not on the instance.
  EXPECT_EQ(a.baseVersion(), FixtureStore(root_, "one").baseVersion());
  EXPECT_NE(a.baseVersion(), b.baseVersion());
  EXPECT_NE(a.baseVersion(), c.baseVersion());
  EXPECT_NE(a.baseVersion(), d.baseVersion());
  const std::string before = b.baseVersion();
  put("two/tables/t01_a.json", table(1, R"({"id":"2","lv":"1","v":"changed"})"));
  // The same store object is asked again after the edit, so a version remembered from the first
  // call would fail here.
  EXPECT_NE(b.baseVersion(), before) << "an edited table is a new version";
}
