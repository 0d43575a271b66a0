/*
 * Plays every kind of battle effect into one layer and checks the rendered picture by colour. Each
 * kind gets solid textures of its own colour, so a single pixel tells whether that effect stands
 * where its request put it. The requests go through one helper that fills in the layer and starts
 * the effect; the two cut-ins start half a second ahead of the others. After a last short step the
 * stage is captured once, and a table of points with colour tests is run over that capture.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/ResourceManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/model/FightData.h"
#include "platform/display/Stage.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"

using namespace modules::fight;

namespace {

// The textures go into the asset manager shared by all fights, so each added name is kept and
// removed again in TearDown; otherwise later tests would find them.
class EffectSheet : public testsupport::VirtualTimeTest {
 protected:
  void TearDown() override {
    for (const auto& n : added) Fight::assetManager().removeTexture(n);
    Effects::clearAll();
    core::ResourceManager::reset();
    VirtualTimeTest::TearDown();
  }
  void add(const std::string& name, int w, int h, std::uint32_t rgb) {
    Fight::assetManager().addTexture(name, testsupport::solidTexture(w, h, rgb));
    added.push_back(name);
  }
  std::vector<std::string> added;
};

// A minimal effect row: the resource id is the prefix of the texture names, so "sheetHit" finds
// sheetHit_01 to sheetHit_12.
std::shared_ptr<data::EffectVo> row(const std::string& id, int kind) {
  auto e = std::make_shared<data::EffectVo>();
  e->resId = id;
  e->ectType = kind;
  e->fps = 12;
  return e;
}

// One frame with every kind at mid-play: each shows its own colour at its place.
TEST_F(EffectSheet, EveryKindShowsAtItsPlaceMidPlay) {
  testsupport::RenderFixture fx;
  if (!fx.ok()) GTEST_SKIP() << "no offscreen renderer";
  core::ResourceManager::reset();
  FightData::FIGHT_ACCELERATE = 0.3;
  // The twelve pictures of one name share a colour, so a probe does not depend on which of them is
  // up at the capture.
  for (int i = 1; i <= 12; ++i) {
    char n[32];
    std::snprintf(n, sizeof n, "%02d", i);
    add(std::string("sheetHit_") + n, 40, 40, 0xFF0000);
    add(std::string("sheetFlash_") + n, 40, 40, 0x0000FF);
    add(std::string("sheetSide_") + n, 40, 40, 0xFFFF00);
  }
  add("sheetFly_01", 40, 20, 0x00FF00);
  for (const auto& [prefix, rgb] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"hurtHp", 0xFF4040}, {"angerD", 0xFF9000}, {"addHp", 0x00C000}})
    for (char c : std::string("xj0123456789")) add(prefix + c, 43, 40, rgb);
  add("critWord", 96, 48, 0x00FFFF);
  add("daozhaTop", 660, 16, 0xD0A040);
  add("dazhaoBottom", 660, 16, 0xD0A040);
  add("heroNameBg", 68, 150, 0xFF00FF);

  auto layer = std::make_shared<platform::Sprite>();
  fx.stage().addChild(layer);
  // Each call makes its own request, so nothing set for one effect leaks into the next.
  auto play = [&](int kind, auto fill) {
    EffectRequest r;
    r.parent = layer;
    fill(r);
    Effects::createEffect(kind)->play(r);
  };
  // The cut-ins run longest: started first, they are mid-play when the rest are.
  play(Effects::DA_ZHAO, [](EffectRequest& r) { r.heroId = "h1"; r.skillId = "s1"; });
  play(Effects::XIAO_ZHAO, [](EffectRequest& r) { r.skillName = "飞仙"; r.x = 500; r.y = 600; });
  frames(30);  // 0.5 s
  play(Effects::GENERAL_EFFECT, [](EffectRequest& r) { r.ect = row("sheetHit", 501); r.targetX = 100; r.targetY = 100; });
  play(Effects::THROWFLY_EFFECT, [](EffectRequest& r) {
    r.ect = row("sheetFly", 502);
    r.startX = 300; r.startY = 100; r.targetX = 500; r.targetY = 100;
  });
  play(Effects::ROTATION_GENERAL, [](EffectRequest& r) {
    r.ect = row("sheetFlash", 503);
    r.startX = 100; r.startY = 250; r.targetX = 300; r.targetY = 250;
  });
  play(Effects::FULL_SCREEN, [](EffectRequest& r) { r.ect = row("sheetSide", 505); });
  // The types 1, 2 and 3 go to x 100, 300 and 500 in turn: damage, anger and healing.
  int t = 1;
  for (double x : {100.0, 300.0, 500.0})
    play(Effects::DROP_BLOOD, [&](EffectRequest& r) { r.type = t++; r.hurt = 120; r.startX = x; r.startY = 800; });
  play(Effects::EVENT_WORD, [](EffectRequest& r) { r.word = 3; r.startX = 320; r.startY = 920; });
  // frame() takes milliseconds, where frames() takes a count. The step must stay short: at a speed
  // of 0.3 a number lasts about 375 ms and a word about 291 ms.
  frame(40);

  auto snap = fx.snap();
  ASSERT_TRUE(snap && snap->ok());
  fx.stage().savePng(testsupport::outputPath("effects_contact_sheet.png"));
  struct Probe {
    const char* what;
    int x, y;
    bool (*is)(const testsupport::Rgba&);
  };
  // The limits for the numbers are loose because they start half transparent: damage red 255 over
  // black gives about 127, still above 100. The points follow from the layout too: "x120" is
  // 43+21+38+31 = 133 wide, so centred on 100 it starts at 34, and x 45 falls on its first glyph.
  const Probe probes[] = {
      {"501 red at the target", 120, 120, [](const testsupport::Rgba& c) { return c.r > 200 && c.g < 40 && c.b < 40; }},
      {"502 green in flight", 340, 110, [](const testsupport::Rgba& c) { return c.g > 200 && c.r < 40; }},
      {"503 blue at the attacker", 120, 270, [](const testsupport::Rgba& c) { return c.b > 200 && c.r < 40; }},
      {"505 yellow enlarged", 380, 270, [](const testsupport::Rgba& c) { return c.r > 200 && c.g > 200 && c.b < 40; }},
      {"506 white band", 320, 420, [](const testsupport::Rgba& c) { return c.r > 150 && c.g > 150 && c.b > 150; }},
      {"506 border", 320, 292, [](const testsupport::Rgba& c) { return c.r > 180 && c.g > 130 && c.b < 100; }},
      {"507 plate", 450, 600, [](const testsupport::Rgba& c) { return c.r > 200 && c.b > 200 && c.g < 40; }},
      {"500 damage", 45, 800, [](const testsupport::Rgba& c) { return c.r > 100 && c.g < c.r / 2 && c.b < c.r / 2; }},
      {"500 anger", 245, 800, [](const testsupport::Rgba& c) { return c.r > 100 && c.g > c.r / 3 && c.b < 30; }},
      {"500 heal", 445, 800, [](const testsupport::Rgba& c) { return c.g > 60 && c.r < 30; }},
      {"504 word", 320, 870, [](const testsupport::Rgba& c) { return c.g > 100 && c.b > 100 && c.r < 40; }},
  };
  for (const Probe& p : probes) {
    const auto c = snap->at(p.x, p.y);
    EXPECT_TRUE(p.is(c)) << p.what << ": " << c.r << "," << c.g << "," << c.b;
  }
  EXPECT_FALSE(snap->at(5, 5).r == snap->at(120, 120).r && snap->at(5, 5).g == snap->at(120, 120).g)
      << "the frame is not uniform";
  // The two seconds that follow let the running effects end while the layer and the renderer still
  // exist.
  fx.stage().removeChild(layer);
  frames(120);
}

}  // namespace
