// The generated pack's resource groups: every file a group names is there, and no texture name
// stands in two atlases of the shared store (the later one would silently replace the other).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "platform/text/Pixels.h"
#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

// Loads the pack's group list before each test and checks it against the files on disk. The
// helpers turn a group name into its XML node and that node into the texture names of its atlases,
// and the tests compare these with what the screens need. Without a pack SetUp skips the test, and
// a list that does not parse fails it before its body runs.
class PackGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  }
  // An unknown name gives an empty node, not an error. Looping over its children then does
  // nothing, so a test that relies on a group must assert the node first.
  pugi::xml_node group(const std::string& name) {
    return doc.child("root").find_child_by_attribute("Module", "name", name.c_str());
  }
  // The texture names of a group's atlas descriptions ("dat" entries ending in .xml).
  std::set<std::string> textures(const std::string& groupName, std::map<std::string, std::string>* owner = nullptr) {
    std::set<std::string> names;
    for (pugi::xml_node r : group(groupName).children("res")) {
      const std::string path = r.text().as_string();
      // The length is tested first because size() - 4 is unsigned: for a path of three characters
      // it would wrap round and substr would throw.
      if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
      pugi::xml_document atlas;
      // An atlas that cannot be read is passed over here; a missing file is reported by
      // EveryNamedFileExists. An XML without a TextureAtlas root, such as a font description, adds
      // no names.
      if (!atlas.load_file((packDir() / path).c_str())) continue;
      for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) {
        const std::string n = t.attribute("name").as_string();
        if (owner) {
          // emplace keeps the first owner. If a name comes from one atlas and then from a second,
          // fresh is false and it->second still holds the first path, so the message can name
          // both. A name repeated inside one atlas is reported too.
          auto [it, fresh] = owner->emplace(n, path);
          EXPECT_TRUE(fresh) << n << " stands in " << it->second << " and " << path;
        }
        names.insert(n);
      }
    }
    return names;
  }
  pugi::xml_document doc;
};

TEST_F(PackGroups, EveryNamedFileExists) {
  // Counted so that an empty list cannot pass: with no res entries the loop would check nothing.
  int entries = 0;
  for (pugi::xml_node m : doc.child("root").children("Module"))
    for (pugi::xml_node r : m.children("res")) {
      ++entries;
      EXPECT_TRUE(fs::exists(packDir() / r.text().as_string())) << m.attribute("name").as_string() << ": "
                                                                  << r.text().as_string();
    }
  EXPECT_GT(entries, 0);
}

TEST_F(PackGroups, SharedStoreNamesAreUnique) {
  std::map<std::string, std::string> owner;
  // The check happens inside textures, which reports each repeated name through owner; the
  // returned set is not needed.
  textures("Common2", &owner);
  // Guards against a hollow pass: if the atlases could not be read, no name would repeat because
  // there would be none.
  EXPECT_GT(owner.size(), 100u);
}

TEST_F(PackGroups, LobbyGroupsHoldWhatTheirScreensAsk) {
  struct Case {
    const char* group;
    std::set<std::string> names;
  } cases[] = {
      {"Home", {"bg_main"}},
      {"GameSet", {"listBg"}},
      {"HeroVisit", {"border0_1", "border0_2", "border0_3", "border3_1", "border3_2", "border3_3", "goTeam"}},
      {"Common2",
       {"proBgHome", "dragon", "expBar", "head1", "vip_ico", "monCard6", "taskBtn_3", "pk_role_8", "navBg", "navBtn0",
        "navBtn1", "windowCloseBtn", "top_bg", "commonBg1", "commonBg2", "choseBox0", "choseBox1", "globalBtn2",
        "plotNameBg", "xiaoquanquan"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // This ASSERT ends the whole test, so the groups after a missing one are not looked at in that
    // run.
    ASSERT_TRUE(group(c.group)) << "no group";
    const auto have = textures(c.group);
    // Only the listed names are required; further textures in the group are no failure.
    for (const auto& n : c.names) EXPECT_TRUE(have.count(n)) << n;
  }
}

TEST_F(PackGroups, BattleGroupHoldsItsAtlasBackdropAndFont) {
  auto fight2 = group("Fight2");
  ASSERT_TRUE(fight2) << "no group";
  std::map<std::string, std::string> types;
  for (pugi::xml_node r : fight2.children("res")) {
    const std::string path = r.text().as_string();
    // The path is kept exactly as written, with its leading "./", and the lookups below must spell
    // it the same way.
    types[path] = r.attribute("type").as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
  }
  // For a path that is not listed, operator[] yields an empty string, which differs from "dat", so
  // a missing entry and a wrong type both fail here.
  EXPECT_EQ(types["./atf_a/fight/fight.xml"], "dat");
  EXPECT_EQ(types["./atf_a/fight/fight.atf"], "atf");
  EXPECT_TRUE(types.count("./Resource/fight/fightoverBg.png"));
  EXPECT_TRUE(types.count("./Resource/fight/fightTop.xml"));
  EXPECT_TRUE(types.count("./Resource/fight/fontTop.png"));

  // The death and halo clips run with no move loaded; the halo's frames centre on its anchor.
  pugi::xml_document atlas;
  ASSERT_TRUE(atlas.load_file((packDir() / "atf_a/fight/fight.xml").c_str()));
  int dead = 0, anger = 0;
  for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) {
    const std::string n = t.attribute("name").as_string();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    if (n.rfind("deadEct_", 0) == 0) ++dead;
    if (n.rfind("angerEct_", 0) == 0) {
      ++anger;
      // Each halo frame must be 142 by 182, which puts its middle at 71, 91.
      EXPECT_EQ(t.attribute("width").as_int(), 2 * 71) << n;
      EXPECT_EQ(t.attribute("height").as_int(), 2 * 91) << n;
    }
  }
  // The size checks run only for names that were found, so the counts make sure that there are
  // frames of both clips.
  EXPECT_GT(dead, 0);
  EXPECT_GT(anger, 0);

  pugi::xml_document font;
  ASSERT_TRUE(font.load_file((packDir() / "Resource/fight/fightTop.xml").c_str()));
  EXPECT_STREQ(font.child("font").child("info").attribute("face").as_string(), "fontTop");
  // The description names its picture, so a renamed png has to be changed here as well as in the
  // group's entry.
  EXPECT_STREQ(font.child("font").child("pages").child("page").attribute("file").as_string(), "fontTop.png");
  std::set<unsigned> ids;
  for (pugi::xml_node c : font.child("font").child("chars").children("char")) ids.insert(c.attribute("id").as_uint());
  for (char32_t c : std::u32string(U"回合:/0123456789"))
    EXPECT_TRUE(ids.count(static_cast<unsigned>(c))) << "missing U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(PackGroups, BattleFixturesFindTheirPortraitsBodiesBackgroundsAndMusic) {
  std::ifstream in(packDir() / "atf_a/headImg/headOrgiWH.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto sizes = platform::json::parse(text.str());
  ASSERT_TRUE(sizes.ok);
  // The battle fixtures' fighters and the login fixtures' hero.
  for (const char* id : {"101", "102", "201", "202"}) {
    SCOPED_TRACE(id);
    // Every portrait is needed in both folders, atf_a and atf; one copy does not stand in for the
    // other.
    EXPECT_TRUE(fs::exists(packDir() / (std::string("atf_a/headImg/") + id + ".atf")));
    EXPECT_TRUE(fs::exists(packDir() / (std::string("atf/headImg/") + id + ".atf")));
    // The sizes come from the JSON table, not from the portrait files, so this also proves that
    // the table has an entry for each id.
    EXPECT_EQ(sizes.value[id]["w"].toInt(), 92);
    EXPECT_EQ(sizes.value[id]["h"].toInt(), 115);
  }
  EXPECT_TRUE(fs::exists(packDir() / "Resource/common/heroBody/b202.jpg"));
  // Runs over six backgrounds, 0.jpg to 5.jpg. They are loaded and measured, so a picture of the
  // wrong size fails even though its file exists.
  for (int i = 0; i <= 5; ++i) {
    const auto bg = platform::text::Pixels::loadFile((packDir() / ("Resource/fight/bg/" + std::to_string(i) + ".jpg")).string());
    EXPECT_EQ(bg.width(), 640) << i;
    EXPECT_EQ(bg.height(), 960) << i;
  }
  EXPECT_TRUE(fs::exists(packDir() / "sound/fightMusic.mp3"));
}

}  // namespace
