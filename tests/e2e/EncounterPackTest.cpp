// The floor encounters' pictures in the generated pack: the log's pieces in the atlas "fuben", the
// answer skins in "widgets1", the word question's atlas beside its picture, and the portraits of
// the dungeon scenario's players with their size rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Collects the SubTexture names of one atlas. A load failure is recorded without stopping the
// test, and the empty set it leaves makes the lookups for that sheet fail as well.
std::set<std::string> names(const fs::path& xml) {
  std::set<std::string> out;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) out.insert(t.attribute("name").as_string());
  return out;
}

class EncounterPack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  }
};

TEST_F(EncounterPack, AtlasesHoldTheLogsTheAnswersAndTheWordQuestionsPieces) {
  // An atlas file with the names it must hold. The check is one-way: further names in the atlas
  // are accepted.
  struct Sheet {
    const char* xml;
    std::set<std::string> want;
  };
  for (const Sheet& s : {Sheet{"atf_a/fuben/fuben.xml", {"logWordBg", "fuchou", "heroBox0"}},
                         Sheet{"atf_a/common/widgets1.xml", {"disableBtn", "globalBtn21", "windowCloseBtn", "closeBtn"}},
                         Sheet{"Resource/fuben/wordEvent.xml", {"wordBg", "wordTop1", "wordTop2", "wordHead", "wordNameBg"}}}) {
    const auto got = names(packDir() / s.xml);
    for (const auto& n : s.want) EXPECT_TRUE(got.count(n)) << s.xml << " lacks " << n;
  }
  EXPECT_TRUE(fs::exists(packDir() / "Resource/fuben/wordEvent.png"));
}

// Heads are looked up by role as text: role "1" needs the file 1.atf and, in the size table, an
// object under the key "1".
TEST_F(EncounterPack, WordPictureOfTheScenariosRowAndTheFixturePlayersPortraitsAreShipped) {
  EXPECT_TRUE(fs::exists(packDir() / "Images/wordEvent/1.jpg"));
  std::ifstream in(packDir() / "atf_a/headImg/headOrgiWH.json");
  std::stringstream text;
  text << in.rdbuf();
  // The size rows are checked when this text parses; the portraits are checked either way.
  const auto sizes = platform::json::parse(text.str());
  for (const char* role : {"1", "2"}) {
    EXPECT_TRUE(fs::exists(packDir() / "atf_a/headImg" / (std::string(role) + ".atf"))) << role;
    // A role without a row fails here, since the lookup then gives no object.
    if (sizes.ok) { EXPECT_TRUE(sizes.value[role].isObject()) << "no size row for head " << role; }
  }
}

}  // namespace
