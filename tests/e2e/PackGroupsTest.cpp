// The generated pack's resource groups: every file a group names is there, and no texture name
// stands in two atlases of the shared store (the later one would silently replace the other).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

class PackGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  }
  pugi::xml_node group(const std::string& name) {
    return doc.child("root").find_child_by_attribute("Module", "name", name.c_str());
  }
  // The texture names of a group's atlas descriptions ("dat" entries ending in .xml).
  std::set<std::string> textures(const std::string& groupName, std::map<std::string, std::string>* owner = nullptr) {
    std::set<std::string> names;
    for (pugi::xml_node r : group(groupName).children("res")) {
      const std::string path = r.text().as_string();
      if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
      pugi::xml_document atlas;
      if (!atlas.load_file((packDir() / path).c_str())) continue;
      for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) {
        const std::string n = t.attribute("name").as_string();
        if (owner) {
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
  textures("Common2", &owner);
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
    ASSERT_TRUE(group(c.group)) << "no group";
    const auto have = textures(c.group);
    for (const auto& n : c.names) EXPECT_TRUE(have.count(n)) << n;
  }
}

}  // namespace
