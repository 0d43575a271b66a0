// The two floor events' atlases in the generated pack: "fuben/dice" and "fuben/wine" beside their
// pictures, holding every picture the dice game and the wine contest ask for, the frame clips
// with frames enough to move.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Checks that the dice and wine atlases in the pack name the pictures wanted and have a picture
// file beside them. One helper reads an atlas into a set of names, another counts the names
// sharing a prefix, and the two tests run both over their own atlas. The fixture skips them when
// there is no pack.
std::set<std::string> names(const fs::path& xml) {
  std::set<std::string> out;
  pugi::xml_document doc;
  // After a failed load the document is empty, so the set is empty as well and the caller's name
  // checks fail one by one.
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) out.insert(t.attribute("name").as_string());
  return out;
}

int framesOf(const std::set<std::string>& got, const std::string& prefix) {
  int n = 0;
  // The comparison adds 1 or 0. Names are counted, not their numbering, so a gap in the frames
  // goes unnoticed.
  for (const auto& name : got) n += name.starts_with(prefix);
  return n;
}

class DiceWinePack : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies need no check of their own.
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  }
};

TEST_F(DiceWinePack, TheDiceAtlasHoldsTheTableTheStakesTheSidesTheDieAndTheButton) {
  ASSERT_TRUE(fs::exists(packDir() / "Resource/fuben/dice.png"));
  const auto got = names(packDir() / "Resource/fuben/dice.xml");
  for (const char* n : {"diceBg1", "diceBg2", "diceBg3", "diceBg5", "diceBg6", "diceBg7", "diceBg8", "dice1", "dice2",
                        "dice3", "dice4", "diceBig1", "diceBig2", "diceSmall1", "diceSmall2", "dianshu_1", "dianshu_2",
                        "dianshu_3", "dianshu_4", "dianshu_5", "dianshu_6", "startBtn1", "startBtn2"})
    EXPECT_TRUE(got.count(n)) << "dice lacks " << n;
  EXPECT_GE(framesOf(got, "diceleft_"), 4);
}

TEST_F(DiceWinePack, TheWineAtlasHoldsTheHostessTheCupsThePourAndTheBubble) {
  ASSERT_TRUE(fs::exists(packDir() / "Resource/fuben/wine.png"));
  const auto got = names(packDir() / "Resource/fuben/wine.xml");
  for (const char* n : {"p1", "p2", "p3", "p4", "wineTimes", "wineUnkonw", "wineTalk1", "wineTalk2"})
    EXPECT_TRUE(got.count(n)) << "wine lacks " << n;
  EXPECT_GE(framesOf(got, "yingjiu_"), 4);
}

}  // namespace
