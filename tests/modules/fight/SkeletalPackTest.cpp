// The skeletal animations of the generated pack: every skeletal row of the effect table in both
// trees, the background animations, the item burst, the VIP button and the victory grades, each
// playing to its end through the player within its length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "modules/fight/effect/JsonAnimEffect.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace {

namespace fs = std::filesystem;
using modules::fight::JsonAnimEffect;
using platform::Value;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SkeletalPack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (!fs::exists(testsupport::packDir() / "Resource/fight/effect.xml")) GTEST_SKIP() << "no pack";
  }
  void TearDown() override {
    platform::Juggler::main().purge();
    OnThePackTest::TearDown();
  }

  // Document and atlas of res from dir into the manager; false when a file is missing or unusable.
  static bool load(platform::assets::AssetManager& m, const std::string& dir, const std::string& res,
                   const std::string& image) {
    const fs::path base = testsupport::packDir() / dir;
    auto doc = platform::json::parse(readText(base / (res + ".ExportJson")));
    auto tex = platform::Texture::fromFile((base / (res + image)).string());
    const std::string xml = readText(base / (res + ".xml"));
    if (!doc.ok || !tex || xml.empty()) return false;
    m.addObject(res, doc.value);
    m.addTextureAtlas(res, std::make_shared<platform::TextureAtlas>(tex, xml));
    return true;
  }

  // Plays res once; the frames it took, or -1 when it did not end within its length and a frame.
  static int framesToEnd(platform::assets::AssetManager& m, const std::string& res) {
    auto p = std::make_shared<JsonAnimEffect>();
    bool ended = false;
    p->play({res, &m, false, platform::Callback<>::anonymous([&] { ended = true; })});
    const int dr = m.getObject(res)["animation_data"][0]["mov_data"][0]["dr"].toInt();
    EXPECT_GT(p->numChildren(), 2) << res << " shows its bones";
    for (int f = 1; f <= dr + 1; ++f) {
      frames(1, p->frameTime() * 1000);
      if (ended) return f;
    }
    return -1;
  }
};

TEST_F(SkeletalPack, EverySkeletalEffectRowPlaysFromBothTrees) {
  pugi::xml_document table;
  ASSERT_TRUE(table.load_string(readText(testsupport::packDir() / "Resource/fight/effect.xml").c_str()));
  int rows = 0;
  for (auto row : table.document_element().children("ect")) {
    if (std::string(row.attribute("newEct").as_string()) != "1") continue;
    const std::string id = row.attribute("id").as_string();
    ++rows;
    for (const char* tree : {"atf_a/fight/effect/", "atf/fight/effect/"}) {
      platform::assets::AssetManager m;
      ASSERT_TRUE(load(m, tree, id, ".atf")) << tree << id;
      EXPECT_GT(framesToEnd(m, id), 0) << tree << id;
    }
  }
  EXPECT_EQ(rows, 29);
}

TEST_F(SkeletalPack, BackgroundsBurstButtonAndGradesPlay) {
  pugi::xml_document bg;
  ASSERT_TRUE(bg.load_string(readText(testsupport::packDir() / "Resource/fight/FightBgEffect.xml").c_str()));
  std::vector<std::pair<std::string, std::string>> wanted;
  for (auto row : bg.document_element().children("ect")) wanted.emplace_back("Resource/fight/bg/", row.attribute("res").as_string());
  for (const char* r : {"EquipExplode", "UpgradeVipBtn", "fightvictory1", "fightvictory2", "fightvictory3"})
    wanted.emplace_back("Resource/fight/", r);
  for (const auto& [dir, res] : wanted) {
    platform::assets::AssetManager m;
    ASSERT_TRUE(load(m, dir, res, ".png")) << dir << res;
    EXPECT_GT(framesToEnd(m, res), 0) << res;
  }
}

TEST_F(SkeletalPack, TheGradesKeepAVisibleLastPose) {
  for (int g = 1; g <= 3; ++g) {
    const std::string res = "fightvictory" + std::to_string(g);
    platform::assets::AssetManager m;
    ASSERT_TRUE(load(m, "Resource/fight/", res, ".png"));
    auto p = std::make_shared<JsonAnimEffect>();
    p->setOverIsClear(false);
    bool ended = false;
    p->play({res, &m, false, platform::Callback<>::anonymous([&] { ended = true; })});
    for (int f = 0; f < 60 && !ended; ++f) frames(1);
    ASSERT_TRUE(ended) << res;
    int shown = 0;
    for (const auto& c : p->children()) shown += c->alpha() > 0.3 ? 1 : 0;
    EXPECT_GE(shown, 2) << res;
  }
}

}  // namespace
