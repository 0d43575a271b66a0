// The result panel's art on the generated pack: its frames in the battle atlas, the backdrop at half
// the panel's size, the skeletal documents it plays (each ending on a visible pose), the fixtures'
// portrait, and the shared textures it borrows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "modules/fight/effect/JsonAnimDoc.h"
#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

// Zero in both fields is also what pngSize gives for a file it cannot read, so the size checks
// fail on a missing picture.
struct Size {
  int w = 0, h = 0;
};

// Maps each frame's name to its size. An atlas that cannot be loaded gives an empty map, so the
// caller's own check fails with the name of the frame it wanted.
std::map<std::string, Size> atlasFrames(const std::string& rel) {
  std::map<std::string, Size> out;
  pugi::xml_document d;
  if (!d.load_file((packDir() / rel).c_str())) return out;
  for (pugi::xml_node t : d.child("TextureAtlas").children("SubTexture"))
    out[t.attribute("name").as_string()] = {t.attribute("width").as_int(), t.attribute("height").as_int()};
  return out;
}

// Width and height from a PNG's header.
Size pngSize(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A PNG opens with an 8 byte signature, then the IHDR chunk's length and type. Width therefore
  // starts at byte 16 and height at byte 20, and 24 bytes are enough.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in) return {};
  // PNG numbers are big-endian: the bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

class ResultPack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  }
};

TEST_F(ResultPack, BattleAtlasHoldsThePanelsFrames) {
  const auto frames = atlasFrames("atf_a/fight/fight.xml");
  for (const char* n : {"fightoverExpBg", "fightoverExpFg"}) {
    // Has to be an ASSERT, because at() throws for a name that is not in the map.
    ASSERT_TRUE(frames.count(n)) << n;
    EXPECT_GE(frames.at(n).w, 450) << n;
    EXPECT_GE(frames.at(n).h, 31) << n;
  }
  for (const char* n : {"fightoverRs4", "fightoverRs5", "fightoverRs6", "bz", "qx", "yxl", "sx", "xq"}) {
    ASSERT_TRUE(frames.count(n)) << n;
    EXPECT_GT(frames.at(n).w, 0) << n;
  }
}

TEST_F(ResultPack, BackdropIsHalfThePanel) {
  // The picture must be exactly 320 by 480; an unreadable file gives 0 and fails.
  const Size s = pngSize(packDir() / "Resource/fight/fightoverBg.png");
  EXPECT_EQ(s.w * 2, 640);
  EXPECT_EQ(s.h * 2, 960);
}

TEST_F(ResultPack, SkeletalDocumentsEndOnAVisiblePose) {
  for (const char* res : {"UpgradeVipBtn", "fightvictory1", "fightvictory2", "fightvictory3", "EquipExplode"}) {
    SCOPED_TRACE(res);
    std::ifstream in(packDir() / "Resource/fight" / (std::string(res) + ".ExportJson"));
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = platform::json::parse(text.str());
    ASSERT_TRUE(parsed.ok);
    const auto doc = modules::fight::JsonAnimDoc::read(parsed.value);
    ASSERT_TRUE(doc);
    // The end frame is dr - 1, so a length of 0 would let a key on any frame count as the end.
    ASSERT_GT(doc->dr, 0);
    // Some bone that reaches the end frame is still seen there.
    bool seen = false;
    // Only a bone's last key is looked at. With dr 30 it must lie on frame 29 or later and have
    // alpha above 0; one such bone is enough.
    for (const auto& keys : doc->movBones)
      if (!keys.empty() && keys.back().fi >= doc->dr - 1 && keys.back().alpha > 0) seen = true;
    EXPECT_TRUE(seen);
    const auto frames = atlasFrames("Resource/fight/" + std::string(res) + ".xml");
    for (const auto& b : doc->bones)
      for (const auto& t : b.textureNames) EXPECT_TRUE(frames.count(t)) << t;
  }
}

TEST_F(ResultPack, PortraitOfTheFixturesMainHero) {
  const Size s = pngSize(packDir() / "Images/avatar/101.png");
  EXPECT_GT(s.w, 0);
  EXPECT_GT(s.h, 0);
}

TEST_F(ResultPack, SharedTexturesThePanelBorrows) {
  const auto global = atlasFrames("atf_a/common/global.xml");
  for (const char* n : {"gateRed", "globalBtn4", "globalBtn5"}) EXPECT_TRUE(global.count(n)) << n;
  const auto props = atlasFrames("Resource/common/PropsBoxEct.xml");
  int glow = 0;
  // rfind with position 0 matches only at the start of the name, and the comparison adds 1 or 0 to
  // the count.
  for (const auto& [n, s] : props) glow += n.rfind("propsect_", 0) == 0;
  EXPECT_GT(glow, 1);
}

}  // namespace
