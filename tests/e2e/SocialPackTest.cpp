// The friends' and daily tasks' groups in the generated pack, and the pictures the social
// scenario names: every task icon in the group "Task", every item icon as a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"
#include "support/pack/PackGroups.h"

namespace fs = std::filesystem;
using testsupport::packDir;
using testsupport::groupTextureNames;

namespace {

// Reads a JSON fixture from the source tree that JH_SOURCE_DIR points to. An unset variable gives
// a default Value, and a file that cannot be opened gives empty text to the parser. Callers
// therefore assert isArray() before they loop; otherwise an absent fixture would mean a loop over
// nothing and a test that passes.
platform::Value scenarioFile(const std::string& rel) {
  const char* src = std::getenv("JH_SOURCE_DIR");
  if (!src) return platform::Value();
  std::ifstream in(fs::path(src) / "tools/standin/fixtures/social" / rel);
  std::stringstream text;
  text << in.rdbuf();
  return platform::json::parseOrUndefined(text.str());
}

class SocialPack : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running. No pack or no source tree is a skip, while a
  // ResPath.xml that exists but does not parse is a failure.
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    if (!std::getenv("JH_SOURCE_DIR")) GTEST_SKIP() << "JH_SOURCE_DIR is not set";
    ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  }
  pugi::xml_document doc;
};

}  // namespace

TEST_F(SocialPack, FriendAndTaskGroupsHoldWhatTheScreensDraw) {
  // The friends' group must match exactly, so an extra texture fails too. The task group is tested
  // for membership alone and may hold more.
  EXPECT_EQ(groupTextureNames(doc, "Friend"), (std::set<std::string>{"chatBtn", "inputBg"}));
  const auto task = groupTextureNames(doc, "Task");
  for (const char* name : {"taskBg", "prizeBg", "tierPlate", "reachStamp", "doneStamp", "goBtn", "tierMarker"})
    EXPECT_TRUE(task.count(name)) << name;
  const platform::Value list = scenarioFile("socket/07050.json").get("data").get("list");
  ASSERT_TRUE(list.isArray());
  for (const auto& t : list.items()) EXPECT_TRUE(task.count(t.get("task_ico").toText())) << t.get("task_ico").toText();
}

TEST_F(SocialPack, EveryItemOfTheScenarioHasItsIcon) {
  const platform::Value rows = scenarioFile("tables/t04_base_item.json").get("data").get("table");
  ASSERT_TRUE(rows.isArray());
  for (const auto& r : rows.items()) {
    const std::string ico = r.get("item_ico").toText();
    // The icon number is pasted into the file name: an item_ico of "12" needs
    // atf_a/item/item12.atf.
    EXPECT_TRUE(fs::exists(packDir() / ("atf_a/item/item" + ico + ".atf"))) << ico;
  }
}
