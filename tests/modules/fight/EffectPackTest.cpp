/*
 * Checks the shipped game pack on disk against what the fight code expects: the effect table
 * parses into the known rows, and the frame atlases and fight glyphs are there under the right
 * names and widths. The tests read whole files as text; the table goes through the real parser,
 * while the atlas files are searched as plain strings without building textures. The fixture skips
 * its tests where no pack is present and clears the shared effect table afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/EffectDB.h"
#include "modules/fight/view/digital/Digital.h"
#include "modules/fight/view/digital/EventDigital.h"
#include "support/pack/OnThePack.h"

namespace {

// A file that cannot be opened comes back as an empty string and not as an error, so it is up to
// the checks on the text to notice. Binary mode keeps the bytes as they are on disk.
std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class EffectPack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip raised in SetUp keeps the test body from running, but TearDown still runs.
    if (!std::filesystem::exists(testsupport::packDir() / "Resource/fight/effect.xml")) GTEST_SKIP() << "no pack";
  }
  void TearDown() override {
    data::EffectDB::getInstance().clear();
    OnThePackTest::TearDown();
  }
};

TEST_F(EffectPack, EffectTableHoldsTheShippedRowsAndTheirKinds) {
  auto& db = data::EffectDB::getInstance();
  db.clear();
  ASSERT_TRUE(db.parseText(readText(testsupport::packDir() / "Resource/fight/effect.xml")));
  EXPECT_EQ(db.db.size(), 73u);
  std::map<int, int> perKind;
  for (const auto& [id, e] : db.db) ++perKind[e->ectType];
  // The counts add up to the 73 rows above, and comparing the whole map also fails on a kind that
  // is not listed.
  EXPECT_EQ(perKind, (std::map<int, int>{{501, 10}, {502, 11}, {503, 11}, {505, 12}, {508, 12}, {509, 5}, {510, 12}}));
  struct Row {
    const char* id;
    int kind, x, y, fx, fy;
    double fps;
    const char* other;
  };
  for (const Row& r : std::vector<Row>{{"deadEct", 501, 99, 129, 103, -114, 15, ""},
                                       {"fg7", 501, 71, 176, 0, 0, 20, ""},
                                       {"angerEffect", 501, 71, 91, 0, 0, 8, ""},
                                       {"fg1001", 502, 0, 0, 0, 0, 12, "fg100"}}) {
    auto e = db.get(r.id);
    ASSERT_TRUE(e) << r.id;
    EXPECT_EQ(e->ectType, r.kind) << r.id;
    EXPECT_EQ(e->posX, r.x) << r.id;
    EXPECT_EQ(e->posY, r.y) << r.id;
    EXPECT_EQ(e->flipPosX, r.fx) << r.id;
    EXPECT_EQ(e->flipPoxY, r.fy) << r.id;
    EXPECT_EQ(e->fps, r.fps) << r.id;
    EXPECT_EQ(e->otherResId, r.other) << r.id;
    EXPECT_FALSE(e->isNewEct) << r.id;
  }
}

TEST_F(EffectPack, EveryFrameResourceHasItsAtlasInBothTreesAndTheGlyphsAreInTheFightAtlas) {
  std::vector<std::string> res = {"fg7", "fg11", "fg12", "fg15", "fg80", "fg81", "fg90", "fg91"};
  for (int i = 100; i <= 110; ++i) res.push_back("fg" + std::to_string(i));
  for (int i : {1, 2, 3, 4, 5, 6, 10, 13, 14, 16, 17, 18}) res.push_back("fg" + std::to_string(i));
  std::map<int, int> lengths;
  for (const auto& r : res) {
    for (const char* tree : {"atf_a", "atf"}) {
      const auto base = testsupport::packDir() / tree / "fight/effect" / r;
      ASSERT_TRUE(std::filesystem::exists(base.string() + ".atf")) << tree << " " << r;
      const std::string xml = readText(base.string() + ".xml");
      EXPECT_NE(xml.find("name=\"" + r + "_01\""), std::string::npos) << tree << " " << r;
      int n = 0;
      // One SubTexture element is one frame, and p + 1 moves the search past the match just
      // counted. Both trees add to the same tally of lengths.
      for (std::size_t p = xml.find("<SubTexture"); p != std::string::npos; p = xml.find("<SubTexture", p + 1)) ++n;
      ++lengths[n];
    }
  }
  // The subscript gives 0 for a length that was not seen, so a missing one fails here.
  for (int n : {2, 3, 5, 8}) EXPECT_GT(lengths[n], 0) << n << " frames";
  const std::string fight = readText(testsupport::packDir() / "atf_a/fight/fight.xml");
  std::vector<std::string> names = {"daozhaTop", "dazhaoBottom", "heroNameBg"};
  for (const auto& [prefix, adv] : std::vector<std::pair<std::string, std::map<char, int>>>{
           {"hurtHp", modules::fight::HurtHpDigital::advances()},
           {"angerD", modules::fight::AngerDigital::advances()},
           {"addHp", modules::fight::AddHpDigital::advances()}})
    for (const auto& [c, w] : adv) {
      const std::string name = prefix + c;
      const auto at = fight.find("name=\"" + name + "\"");
      ASSERT_NE(at, std::string::npos) << name;
      // The glyph's advance in the code has to equal its width in the atlas. The search starts at
      // the glyph's name because the entries before it have widths too.
      EXPECT_NE(fight.find("width=\"" + std::to_string(w) + "\"", at), std::string::npos) << name;
    }
  for (int w : {2, 3, 4, 5, 6, 81, 82, 83, 84}) names.push_back(modules::fight::EventDigital::textureOf(w));
  for (const auto& n : names) EXPECT_NE(fight.find("name=\"" + n + "\""), std::string::npos) << n;
}

}  // namespace
