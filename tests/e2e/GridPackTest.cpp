// The floor grid's pieces in the generated pack: the atlas "grid" in both trees holds every
// picture the grid and its contents ask for, and the tutorial atlas holds the hand's frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

std::set<std::string> names(const fs::path& xml) {
  std::set<std::string> out;
  pugi::xml_document doc;
  // EXPECT is used because an ASSERT cannot return from a function that yields a value. A file
  // that fails to load is reported here and then gives an empty set, so the callers' checks fail
  // as well.
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) out.insert(t.attribute("name").as_string());
  return out;
}

class GridPack : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so neither test needs its own
    // check for the pack.
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  }
};

TEST_F(GridPack, BothTreesOfTheGridAtlasHoldTheCellsContentsGlowAndParticles) {
  for (const char* tree : {"atf_a/fuben/grid.xml", "atf/fuben/grid.xml"}) {
    const auto got = names(packDir() / tree);
    for (const char* n : {"grid1", "grid2", "grid3", "grid4", "grid5", "grid6", "moneyGrid", "baoxiang", "gridMonster_1",
                          "gridMonster_2", "gridSmallMonster1", "gridSmallMonster2", "gridMonster1", "gridMonster2",
                          "gridPlayer1", "wine1", "wine2", "dice", "unknown1", "unknown2", "meng_1", "particle1",
                          "particle2", "particle3", "tili", "opengrid_1"})
      EXPECT_TRUE(got.count(n)) << tree << " lacks " << n;
  }
}

TEST_F(GridPack, TheTutorialAtlasHoldsTheHandsFrames) {
  // The frame names come from the xml alone, so the texture file beside it is checked separately.
  ASSERT_TRUE(fs::exists(packDir() / "atf_a/common/guide.atf"));
  const auto got = names(packDir() / "atf_a/common/guide.xml");
  int frames = 0;
  // Each comparison adds 1 or 0, and the set holds every name once, so this counts distinct
  // frames.
  for (const auto& n : got) frames += n.starts_with("shou_");
  EXPECT_GE(frames, 2);
}

}  // namespace
