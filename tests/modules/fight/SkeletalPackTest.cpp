// The skeletal animations of the generated pack: every skeletal row of the effect table in both
// trees, the background animations, the item burst, the VIP button and the victory grades, each
// playing to its end through the player within its length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <set>
#include <pugixml.hpp>

#include "core/CustomAssetManager.h"
#include "data/EffectDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/effect/JsonAnimEffect.h"
#include "modules/fight/effect/SkeletalKind.h"
#include "platform/texture/TextureSource.h"
#include "support/display/RenderFixture.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace {

namespace fs = std::filesystem;
using modules::fight::JsonAnimEffect;
using platform::Value;

// Reads in binary mode so the bytes reach the parsers unchanged. A file that can't be opened gives
// an empty string, because the stream iterator is then at its end from the start; load relies on
// this for its empty check.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests share two steps: load fills a manager with a document and its atlas under one name,
// and framesToEnd plays that name and counts the player's frames until its callback comes. The
// first two tests use a fresh manager for each picture, so no resource from an earlier load can
// stand in for a bad one.
class SkeletalPack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip raised in SetUp keeps the test body from running, so a checkout without the generated
    // pack reports skips, not failures. TearDown still runs after it.
    if (!fs::exists(testsupport::packDir() / "Resource/fight/effect.xml")) GTEST_SKIP() << "no pack";
  }
  void TearDown() override {
    // The main juggler is shared by the whole process, so it is emptied here, before the base
    // class tears down; otherwise a player from this test could still be advanced in the next one.
    platform::Juggler::main().purge();
    OnThePackTest::TearDown();
  }

  // Document and atlas of res from dir into the manager; false when a file is missing or unusable.
  static bool load(platform::assets::AssetManager& m, const std::string& dir, const std::string& res,
                   const std::string& image) {
    // The caller passes the image ending with its dot, as the trees differ in format: "fg201" with
    // ".atf" reads fg201.ExportJson, fg201.atf and fg201.xml.
    const fs::path base = testsupport::packDir() / dir;
    auto doc = platform::json::parse(readText(base / (res + ".ExportJson")));
    auto tex = platform::Texture::fromFile((base / (res + image)).string());
    const std::string xml = readText(base / (res + ".xml"));
    // All three parts are checked before the first is added, so a false result leaves the manager
    // as it was.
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
    // The expected length in frames comes from the first movement of the first animation in the
    // document itself, so no table of lengths has to be kept here.
    const int dr = m.getObject(res)["animation_data"][0]["mov_data"][0]["dr"].toInt();
    EXPECT_GT(p->numChildren(), 2) << res << " shows its bones";
    // Each pass advances by one of the player's own frames, its seconds turned into milliseconds,
    // so fast and slow effects are measured alike. With dr 10 there are up to 11 passes: an end on
    // the 11th returns 11, a later one -1.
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
    // The comparison is with the text "1"; a row without the attribute reads as an empty string
    // and is passed over.
    if (std::string(row.attribute("newEct").as_string()) != "1") continue;
    const std::string id = row.attribute("id").as_string();
    ++rows;
    for (const char* tree : {"atf_a/fight/effect/", "atf/fight/effect/"}) {
      // The manager lives for one tree only. Both trees use the same names, so a shared one could
      // let the first tree's document hide a fault in the second's.
      platform::assets::AssetManager m;
      ASSERT_TRUE(load(m, tree, id, ".atf")) << tree << id;
      EXPECT_GT(framesToEnd(m, id), 0) << tree << id;
    }
  }
  // Without this count, a table that parses but holds no matching rows would skip the loop's
  // checks and pass. Adding or removing a skeletal row means changing the number.
  EXPECT_EQ(rows, 29);
}

TEST_F(SkeletalPack, BackgroundsBurstButtonAndGradesPlay) {
  pugi::xml_document bg;
  ASSERT_TRUE(bg.load_string(readText(testsupport::packDir() / "Resource/fight/FightBgEffect.xml").c_str()));
  std::vector<std::pair<std::string, std::string>> wanted;
  // The backgrounds are taken from their table, so a new row is covered without a change here; the
  // five pictures after them are named by hand and lie one folder higher.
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
    // Keeps the bones in place after the end, so there is a last pose to look at.
    p->setOverIsClear(false);
    bool ended = false;
    p->play({res, &m, false, platform::Callback<>::anonymous([&] { ended = true; })});
    // The loop stops at the callback or after 60 frames, whichever is first, and the next line
    // tells the two apart.
    for (int f = 0; f < 60 && !ended; ++f) frames(1);
    ASSERT_TRUE(ended) << res;
    int shown = 0;
    // Bones at alpha 0.3 or less count as faded out. At least two must stay above it, so an
    // animation that ends by fading everything away fails.
    for (const auto& c : p->children()) shown += c->alpha() > 0.3 ? 1 : 0;
    EXPECT_GE(shown, 2) << res;
  }
}

// The colour at the middle of an atlas picture.
std::uint32_t pictureColour(const platform::assets::AssetManager& m, const std::string& name) {
  auto t = m.getTexture(name);
  // Zero stands for "no picture", but pure black gives zero too, so a caller can only probe
  // pictures whose middle is not black.
  if (!t || !t->source() || !t->source()->surface()) return 0;
  SDL_Surface* s = t->source()->surface();
  // The region is the picture's place inside the whole sheet, so its offset is added: x 100 and
  // width 40 read column 120.
  const int x = static_cast<int>(t->region().x + t->region().width / 2);
  const int y = static_cast<int>(t->region().y + t->region().height / 2);
  Uint8 r, g, b, a;
  // SDL requires some surfaces to be locked before their pixels are read directly.
  SDL_LockSurface(s);
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  // Only BytesPerPixel bytes are copied, so the rest of px must start at zero for formats narrower
  // than four bytes. memcpy also avoids an unaligned read.
  Uint32 px = 0;
  std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
  // Alpha is dropped: red 0x12, green 0x34 and blue 0x56 give 0x123456.
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

TEST_F(SkeletalPack, ASheetOfTheKindsABackgroundAndAGrade) {
  testsupport::RenderFixture render;
  if (!render.ok()) GTEST_SKIP() << "no renderer";
  // This is the fight's own manager, not a local one, because the requests below carry no manager
  // for the created effects. It outlives the test, hence the purge at the end.
  auto& store = modules::fight::Fight::assetManager();
  for (const char* id : {"fg201", "fg2120", "fg220"}) ASSERT_TRUE(load(store, "atf_a/fight/effect/", id, ".atf"));
  ASSERT_TRUE(load(store, "Resource/fight/bg/", "fg500", ".png"));
  ASSERT_TRUE(load(store, "Resource/fight/", "fightvictory3", ".png"));
  auto& effects = data::EffectDB::getInstance();
  ASSERT_TRUE(effects.parseText(readText(testsupport::packDir() / "Resource/fight/effect.xml")));
  auto layer = std::make_shared<platform::Sprite>();
  render.stage().addChild(layer);

  // The grade first, to its last pose.
  auto grade = std::make_shared<JsonAnimEffect>();
  grade->setOverIsClear(false);
  grade->setPosition(520, 120);
  layer->addChild(grade);
  bool gradeOver = false;
  grade->play({"fightvictory3", &store, false, platform::Callback<>::anonymous([&] { gradeOver = true; })});
  // The grade must finish before the others start, so that the short mid-play step below finds it
  // resting in its last pose.
  frames(30);
  ASSERT_TRUE(gradeOver);

  auto bg = std::make_shared<JsonAnimEffect>();
  bg->setPosition(110, 150);
  layer->addChild(bg);
  bg->play({"fg500", &store, true, {}});
  std::vector<std::shared_ptr<modules::fight::SkeletalKind>> kinds;
  auto request = [&](const char* id) {
    modules::fight::EffectRequest r;
    r.ect = effects.get(id);
    r.parent = layer;
    r.callback = platform::Callback<const platform::Args&>::anonymous([](const platform::Args&) {});
    return r;
  };
  auto r508 = request("fg201");
  auto r509 = request("fg2120");
  r509.targetX = 150;
  r509.targetY = 700;
  auto r510 = request("fg220");
  // Start and target share x 480, so this effect travels straight up, from y 820 to 420.
  r510.startX = 480;
  r510.startY = 820;
  r510.targetX = 480;
  r510.targetY = 420;
  // The order fixes the indices used later: kinds[0] is fg201, kinds[1] fg2120 and kinds[2] fg220.
  for (auto* r : {&r508, &r509, &r510}) {
    auto e = std::dynamic_pointer_cast<modules::fight::SkeletalKind>(modules::fight::Effects::createEffect(r->ect->ectType));
    ASSERT_TRUE(e);
    e->play(*r);
    kinds.push_back(e);
  }
  // Mid-play, 0.117 s in: the effects' core bones show their first picture again (from frame 8 on:
  // 8.8 frames of 0.8 / 60 s, 13.8 of 0.51 / 60 s), the background's its second (7 frames of 1 / 60 s).
  frames(9, 13);
  auto snap = render.snap();
  ASSERT_TRUE(snap && snap->ok());
  EXPECT_TRUE(render.stage().savePng(testsupport::outputPath("skeletal_sheet.png")));

  struct Probe {
    std::shared_ptr<JsonAnimEffect> player;
    std::string picture;
  } probes[] = {{kinds[0]->player(), "fg201_core1"},
                {kinds[1]->player(), "fg2120_core1"},
                {kinds[2]->player(), "fg220_core1"},
                {bg, "fg500_core2"},
                {grade, "fightvictory3_core1"}};
  for (const auto& p : probes) {
    ASSERT_TRUE(p.player->stage()) << p.picture;
    // The point is given in the player's own coordinates and mapped to the stage, so the probe
    // follows wherever the effect has placed its player.
    const auto at = p.player->localToGlobal({5, 0});
    const std::uint32_t want = pictureColour(store, p.picture);
    ASSERT_NE(want, 0u) << p.picture;
    // The colour expected is read from the atlas itself, so repainting the pack needs no new
    // constants here. A difference of up to 6 is allowed for drawing.
    EXPECT_TRUE(snap->at(static_cast<int>(at.x), static_cast<int>(at.y)).near(want, 6))
        << p.picture << " at " << at.x << "," << at.y << ": " << snap->at(static_cast<int>(at.x), static_cast<int>(at.y)).text();
  }
  // The moving bone of the projectile has left the start, toward the target.
  auto head = kinds[2]->player()->getChildAt(0);
  // x is measured inside the player, so a value above zero shows travel along the effect's own
  // axis, whatever its direction on the stage.
  EXPECT_GT(head->x(), 0);
  std::set<std::uint32_t> seen;
  // Samples a 40 by 60 grid, 2400 points, over 640 by 960. More than five distinct colours rule
  // out a blank or nearly plain frame.
  for (int y = 0; y < 960; y += 16)
    for (int x = 0; x < 640; x += 16) {
      const auto c = snap->at(x, y);
      seen.insert((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b));
    }
  EXPECT_GT(seen.size(), 5u);
  // The effects leave the stage before the store drops the pictures they draw.
  layer->removeChildren(0, -1, true);
  store.purge();
}

}  // namespace
