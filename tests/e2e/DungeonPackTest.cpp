// The dungeon's files in the generated pack: the group "Fuben2", the chapter map's buildings, the
// floor atlas in both trees, the floor backgrounds, particles and music; and the dungeon's
// preload on the pack, which awaits the atlas "fuben" and announces "82002" once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/fuben/Fuben.h"
#include "modules/start/Start.h"
#include "shell/AppShell.h"
#include "support/data/BusRecorder.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Gathers the name attribute of the atlas's SubTexture children. A file that fails to load is
// recorded as a failure but does not stop the caller: the document stays empty, so the set comes
// back empty and the lookups made on it fail too.
std::set<std::string> subTextures(const fs::path& xml) {
  std::set<std::string> names;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) names.insert(t.attribute("name").as_string());
  return names;
}

class DungeonPack : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips instead of failing where the pack has not been generated; after a skip in SetUp, gtest
    // does not run the test body.
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  }
};

TEST_F(DungeonPack, TheGroupNamesTheCompressedAtlasWithItsArrows) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  // pugixml answers a failed search with a null node, so the assertion below is what keeps the
  // loop from passing over nothing.
  auto group = doc.child("root").find_child_by_attribute("Module", "name", "Fuben2");
  ASSERT_TRUE(group);
  std::set<std::string> paths;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    // The text is kept as written, with its leading "./", so the lookups after the loop must spell
    // it the same way; joined to the pack directory, that prefix makes no difference.
    paths.insert(path);
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    if (path.ends_with(".atf")) {
      EXPECT_STREQ(r.attribute("type").as_string(), "atf");
    }
  }
  EXPECT_TRUE(paths.count("./atf_a/fuben/fuben.xml"));
  EXPECT_TRUE(paths.count("./atf_a/fuben/fuben.atf"));
  const auto arrows = subTextures(packDir() / "atf_a/fuben/fuben.xml");
  for (const char* n : {"pageArrow", "pageArrow1", "pageArrow2"}) EXPECT_TRUE(arrows.count(n)) << n;
}

TEST_F(DungeonPack, TheChapterMapFloorAndTheirExtrasAreThere) {
  const auto build = subTextures(packDir() / "Resource/fuben/build.xml");
  for (int i = 2; i <= 20; i += 2) {
    // Pads to two digits: 2 gives "map02", 8 gives "map08", 10 gives "map10". The even steps from
    // 2 to 20 make ten names.
    const std::string n = (i < 10 ? "map0" : "map") + std::to_string(i);
    EXPECT_TRUE(build.count(n)) << n;
  }
  for (const char* n : {"bigmap", "nameBg", "dot"}) EXPECT_TRUE(build.count(n)) << n;
  pugi::xml_document doc;
  // The file is parsed again because subTextures keeps names and drops the sizes. Were "bigmap"
  // missing, both attributes would read as 0 and the comparisons would fail without a crash.
  ASSERT_TRUE(doc.load_file((packDir() / "Resource/fuben/build.xml").c_str()));
  auto bigmap = doc.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "bigmap");
  EXPECT_EQ(bigmap.attribute("width").as_int(), 640);
  EXPECT_EQ(bigmap.attribute("height").as_int(), 699);
  EXPECT_TRUE(fs::exists(packDir() / "Resource/fuben/build.png"));

  for (const char* tree : {"atf_a", "atf"}) {
    const auto grid = subTextures(packDir() / tree / "fuben/grid.xml");
    for (const char* n : {"exp", "moneyIco", "tili", "opengrid_1"}) EXPECT_TRUE(grid.count(n)) << tree << " " << n;
    EXPECT_TRUE(fs::exists(packDir() / tree / "fuben/grid.atf")) << tree;
  }
  for (int s = 1; s <= 3; ++s) {
    const std::string stem = "Resource/fuben/gridBg" + std::to_string(s);
    EXPECT_TRUE(subTextures(packDir() / (stem + ".xml")).count("gridBg")) << stem;
    EXPECT_TRUE(fs::exists(packDir() / (stem + ".png"))) << stem;
    pugi::xml_document p;
    // ASSERT ends the whole test, so after a particle file that does not load, the remaining
    // floors, the npcmap background and the music go unchecked.
    ASSERT_TRUE(p.load_file((packDir() / ("Resource/fuben/particle/particle" + std::to_string(s) + ".xml")).c_str()));
    EXPECT_TRUE(p.child("particleSystem")) << s;
  }
  EXPECT_TRUE(fs::exists(packDir() / "Resource/fuben/npcmapBg.png"));
  // file_size throws when the file is missing, and gtest by default reports the exception as a
  // failure. The bound of 1000 bytes also rejects an empty file.
  EXPECT_GT(fs::file_size(packDir() / "sound/gridMusic.mp3"), 1000u);
}

TEST_F(DungeonPack, TheMapScreensFindTheirPiecesAndFiles) {
  const auto names = subTextures(packDir() / "atf_a/fuben/fuben.xml");
  for (const char* n :
       {"gobackBigmap", "pageArrow3", "pageArrow4", "pageArrow_1", "mapnameBg", "saodangBtn1", "saodangBtn2", "box01",
        "box02", "perfectAward", "headBg", "headBox", "headBox1", "star0", "star1", "star2", "word0", "word1", "saodan",
        "simple1", "simple2", "hard1", "hard2", "gold", "prevPage", "nextPage", "heroBox0", "bossBox", "blackbox",
        "redFlag", "arrow", "arrow1", "shadow", "cdDetailClose"})
    EXPECT_TRUE(names.count(n)) << n;
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(fs::exists(packDir() / ("Resource/fuben/npcmap" + std::to_string(i) + ".png"))) << i;
  for (const char* f : {"Resource/fuben/map1.png", "Resource/fuben/saodangWord.png", "Resource/fuben/fubenoverBg.png",
                        "Resource/fuben/eword.png", "sound/gridVictory.mp3", "atf_a/headImg/1.atf"})
    EXPECT_TRUE(fs::exists(packDir() / f)) << f;
  const auto words = subTextures(packDir() / "Resource/fuben/eword.xml");
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(words.count("eword" + std::to_string(i))) << i;
}

class DungeonPreloadOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    shell::AppShell::parseResConfig();
  }
  void TearDown() override {
    // The manager is reached through a static accessor and is not owned by the fixture, so what
    // the preload put in it is dropped here, before the base tears down.
    modules::fuben::Fuben::assetManager().purge();
    OnThePackTest::TearDown();
  }
};

TEST_F(DungeonPreloadOnThePack, ThePreloadAwaitsTheAtlasAndAnnouncesItOnce) {
  modules::fuben::Fuben::registerFactory();
  // Listens before the preload starts, so an early announcement is counted too.
  testsupport::BusRecorder rec({"82002"});
  auto& am = modules::fuben::Fuben::assetManager();
  ASSERT_TRUE(modules::start::Start::fubenPreloadRes);
  modules::start::Start::fubenPreloadRes();
  EXPECT_TRUE(core::ModuleManager::getModule(core::ModuleName::FUBEN, false)) << "made by the preload";
  EXPECT_TRUE(am.hasWaitRes());
  // Both conditions are needed: the announcement alone does not prove that the manager has
  // finished, and the lookups that follow need the grid atlas and the particle as well.
  ASSERT_TRUE(pumpUntil([&] { return rec.count("82002") > 0 && !am.isLoading(); }));
  EXPECT_TRUE(am.getTextureAtlas("fuben"));
  EXPECT_TRUE(am.getTextureAtlas("grid"));
  EXPECT_TRUE(am.getXml("particle1"));
  // Gives a repeated announcement five more frames to arrive before the count must be exactly 1.
  frames(5);
  EXPECT_EQ(rec.count("82002"), 1);
  // Loaded: a second preload does nothing.
  modules::start::Start::fubenPreloadRes();
  EXPECT_FALSE(am.isLoading());
  EXPECT_EQ(core::ModuleManager::modules().count(core::ModuleName::FUBEN), 1u);
}

}  // namespace
