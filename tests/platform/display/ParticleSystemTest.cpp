// Particle systems on the virtual clock with a seeded random source: births, deaths, motion,
// the per-life ramps, drawing in one batch, and documents that are wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/ParticleSystem.h"
#include "platform/runtime/Random.h"
#include "platform/util/Trace.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"

using namespace platform;
using testsupport::RenderFixture;
using testsupport::solidTexture;

namespace {

// load_string copies its input, so the text may be a temporary. The parse result is not checked
// here, and the caller must keep the returned pointer for as long as the document is read.
std::shared_ptr<pugi::xml_document> doc(const std::string& xml) {
  auto d = std::make_shared<pugi::xml_document>();
  d->load_string(xml.c_str());
  return d;
}

// A system of a white 4 x 4 texture from the given attributes of the root element.
ParticleSystemPtr systemOf(const std::string& attributes, TexturePtr texture = solidTexture(4, 4, 0xFFFFFF)) {
  // The attributes are pasted into the root element as they are, which is why callers quote values
  // with single quotes. The document is freed on return, so a system can only work from what its
  // constructor took out of it.
  auto d = doc("<particleSystem " + attributes + "/>");
  auto ps = std::make_shared<ParticleSystem>(d.get(), std::move(texture));
  Juggler::main().add(ps);
  return ps;
}

// Runs each test on virtual time with the same random seed, so births, positions and counts repeat
// from run to run.
class ParticleSystemTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    Random::instance().seed(7);
  }
  void TearDown() override {
    // The main juggler is shared by the whole process, so a system left in it would go on being
    // stepped in the next test.
    Juggler::main().purge();
    VirtualTimeTest::TearDown();
  }
  // Turns seconds into frames at 60 per second. Rounding, not truncating, keeps a product just
  // below a whole number from losing a frame.
  static void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
};

// An empty attribute list leaves the defaults, which show in the counts: ten births a second and a
// life of one second.
TEST_F(ParticleSystemTest, BirthsFollowTheRateAndDeathsTheLifespan) {
  auto ps = systemOf("");
  ps->start();
  EXPECT_TRUE(ps->isEmitting());
  seconds(0.5);
  EXPECT_EQ(ps->numParticles(), 5);
  seconds(0.5);
  // Once the first particles reach the end of their life, deaths and births balance within each
  // frame, so the count must hold at 10 on every one of the 120 frames, not just on average.
  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(ps->numParticles(), 10) << "frame " << i << " after 1 s";
    frame();
  }
  // A plain stop ends the births only. Particles already out live on, so half remain after half a
  // second and none after a full one.
  ps->stop();
  EXPECT_FALSE(ps->isEmitting());
  seconds(0.5);
  EXPECT_EQ(ps->numParticles(), 5);
  seconds(0.5);
  EXPECT_EQ(ps->numParticles(), 0);
}

TEST_F(ParticleSystemTest, StopWithClearEmptiesAtOnceAndTimedStartEnds) {
  // A life of 5 s outlasts each run in this test, so the counts change by births and clearing
  // alone.
  auto ps = systemOf("lifespan='5'");
  ps->start();
  seconds(1);
  ASSERT_EQ(ps->numParticles(), 10);
  ps->stop(true);
  EXPECT_EQ(ps->numParticles(), 0);

  // Emission ends by itself after 0.5 s, which at ten a second makes 5 particles. They are still
  // alive when the full second is over.
  ps->start(0.5);
  seconds(1);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->numParticles(), 5);
}

TEST_F(ParticleSystemTest, CapHoldsTheLiveCount) {
  auto ps = systemOf("maxParticles='3' emissionRate='100' lifespan='2'");
  ps->start();
  seconds(0.1);
  EXPECT_EQ(ps->numParticles(), 3);
  seconds(2);  // the first three have died and three more were born
  EXPECT_EQ(ps->numParticles(), 3);
  // By now 126 frames have run. The first particle was born in frame 1 and died in frame 121,
  // where its successor was born with age 0. That one is five frames old: 5/60 = 0.1 - 1/60.
  EXPECT_NEAR(ps->particles().front().age, 0.1 - 1.0 / 60, 1e-6);
}

TEST_F(ParticleSystemTest, GravityAcceleratesAParticle) {
  auto ps = systemOf("lifespan='2' gravityY='100'");
  ps->start();
  while (ps->numParticles() == 0) frame();
  seconds(0.9);
  const auto& p = ps->particles().front();
  EXPECT_NEAR(p.age, 0.9, 1e-6);
  // Half of 100 times 0.9 squared is 40.5. Moving in 54 separate steps lands about 0.75 to one
  // side or the other, depending on whether speed or position is updated first, hence the wide
  // tolerance.
  EXPECT_NEAR(p.y, 40.5, 2);
  EXPECT_DOUBLE_EQ(p.x, 0);
}

TEST_F(ParticleSystemTest, ScaleColourAndAlphaAreHalfwayAtHalfLife) {
  auto ps = systemOf("endScale='0' startColor='#ff0000' endColor='#0000ff' startAlpha='1' endAlpha='0'");
  ps->start();
  while (ps->numParticles() == 0) frame();
  // Half of the default one-second life. The tolerance of 0.02 is a little more than the 1/60 by
  // which a ramp from 0 to 1 moves in one frame.
  seconds(0.5);
  const auto& p = ps->particles().front();
  EXPECT_NEAR(p.scale, 0.5, 0.02);
  EXPECT_NEAR(p.r, 0.5, 0.02);
  EXPECT_NEAR(p.g, 0, 0.02);
  EXPECT_NEAR(p.b, 0.5, 0.02);
  EXPECT_NEAR(p.alpha, 0.5, 0.02);
}

TEST_F(ParticleSystemTest, AnglesAndVariancesStayInTheirRanges) {
  struct Case {
    // Angles are in degrees and y grows downwards, so 90 points down the screen and the default
    // gives a negative vy.
    const char* attributes;
    double vx, vy;  // expected velocity without variance
  } cases[] = {
      {"speed='50' angle='0'", 50, 0},
      {"speed='50' angle='90'", 0, 50},
      {"speed='50'", 0, -50},  // the default points up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    auto ps = systemOf(c.attributes);
    ps->start();
    while (ps->numParticles() == 0) frame();
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.vx, c.vx, 1e-9);
    EXPECT_NEAR(p.vy, c.vy, 1e-9);
  }

  auto ps = systemOf(
      "emissionRate='600' maxParticles='1000' lifespan='2' lifespanVariance='0.5' speed='0' "
      "sourceVarianceX='10' sourceVarianceY='4' startScale='1' startScaleVariance='0.25'");
  // One frame at 600 a second gives 600 / 60 = 10 births. With speed 0 the particles stay where
  // they were born, so their positions show the source variance alone. A variance reaches to both
  // sides of its base value: a life of 2 with 0.5 lies within 1.5 to 2.5.
  ps->start();
  frame();
  ASSERT_EQ(ps->numParticles(), 10);
  double minX = 1e9, maxX = -1e9;
  for (const auto& p : ps->particles()) {
    EXPECT_LE(std::fabs(p.x), 10);
    EXPECT_LE(std::fabs(p.y), 4);
    EXPECT_GE(p.life, 1.5);
    EXPECT_LE(p.life, 2.5);
    EXPECT_GE(p.startScale, 0.75);
    EXPECT_LE(p.startScale, 1.25);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_GT(maxX - minX, 1);  // spread, not all at one place
}

TEST_F(ParticleSystemTest, BoundsAreTheBoxOfTheLiveQuads) {
  auto parent = std::make_shared<Sprite>();
  auto ps = systemOf("lifespan='5' sourceVarianceX='20'", solidTexture(10, 6, 0xFFFFFF));
  ps->setPosition(50, 60);
  parent->addChild(ps);
  // Without particles the bounds are an empty box at the system's own position, not at the
  // parent's origin.
  EXPECT_EQ(ps->getBounds(parent.get()), (Rectangle{50, 60, 0, 0}));
  EXPECT_FALSE(ps->touchable());
  ps->start();
  seconds(1);
  double l = 1e9, r = -1e9;
  for (const auto& p : ps->particles()) l = std::min(l, p.x), r = std::max(r, p.x);
  const Rectangle b = ps->getBounds(parent.get());
  // Quads are centred on their particles, so a 10 x 6 texture reaches 5 beyond the outermost ones
  // to each side. Nothing moves them vertically, so the box runs from 60 - 3 = 57 with a height of
  // 6.
  EXPECT_NEAR(b.x, 50 + l - 5, 1e-9);
  EXPECT_NEAR(b.right(), 50 + r + 5, 1e-9);
  EXPECT_NEAR(b.y, 57, 1e-9);
  EXPECT_NEAR(b.height, 6, 1e-9);
}

TEST_F(ParticleSystemTest, TwoHundredParticlesAreOneDrawCall) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  auto ps = systemOf("maxParticles='200' emissionRate='6000' lifespan='10' endAlpha='1'",
                     solidTexture(8, 8, 0xFF0000));
  ps->setPosition(300, 300);
  fx.stage().addChild(ps);
  // The baseline is drawn with the empty system already on the stage, so the difference in draw
  // calls comes from the particles alone.
  fx.renderer().renderFrame(fx.stage());
  const int without = fx.renderer().lastDrawCalls();
  ps->start();
  // 6000 a second for 0.1 s would make 600 births, so the cap of 200 is surely reached.
  seconds(0.1);
  ASSERT_EQ(ps->numParticles(), 200);
  auto shot = fx.snap();
  EXPECT_EQ(fx.renderer().lastDrawCalls(), without + 1);
  EXPECT_TRUE(shot->at(300, 300).near(0xFF0000)) << shot->at(300, 300).text();
  // The unmoving 8 x 8 quads cover 296 to 304, so this point stays background.
  EXPECT_TRUE(shot->at(310, 300).near(0x000000));
}

TEST_F(ParticleSystemTest, TintAndTheSystemsAlphaApply) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  auto ps = systemOf("maxParticles='1' lifespan='10' startColor='#00ff00' endColor='#00ff00' endAlpha='1'", solidTexture(8, 8, 0xFFFFFF));
  ps->setPosition(100, 100);
  ps->setScale(2);  // the quad covers 92..108
  fx.stage().addChild(ps);
  ps->start();
  seconds(0.2);
  // Without the scale of 2 the quad would end at 104, so this pixel also shows that the system's
  // scale reaches its particles.
  EXPECT_TRUE(fx.snap()->at(106, 106).near(0x00FF00));
  ps->setAlpha(0.5);
  auto half = fx.snap();
  // Green at half alpha over black gives about 128, or 0x80. The tolerance of 4 allows for
  // rounding in blending.
  EXPECT_TRUE(half->at(106, 106).near(0x008000, 4)) << half->at(106, 106).text();
}

TEST_F(ParticleSystemTest, BadDocumentsRunWithoutEmittingOrTakeDefaults) {
  const bool wasOn = Trace::enabled();
  Trace::setEnabled(true);
  std::string traced;
  // The sink writes to a local string by reference, so it has to be taken out again before this
  // test returns.
  Trace::setSink([&](std::string_view, std::string_view m) { (traced += m) += "\n"; });
  struct Case {
    const char* what;
    std::shared_ptr<pugi::xml_document> d;
    bool texture;
    int afterHalfASecond;
    const char* trace;
  } cases[] = {
      {"another root element", doc("<particles emissionRate='10'/>"), true, 0, "root element"},
      {"no document", nullptr, true, 0, "no document"},
      {"no texture", doc("<particleSystem/>"), false, 0, "no texture"},
      {"rate that does not parse", doc("<particleSystem emissionRate='abc' maxParticles='x1'/>"), true, 5,
       "emissionRate"},
      {"negative rate", doc("<particleSystem emissionRate='-4'/>"), true, 5, "emissionRate"},
      {"bad colour and blend", doc("<particleSystem startColor='red' blend='screen'/>"), true, 5, "blend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    traced.clear();
    auto ps = std::make_shared<ParticleSystem>(c.d.get(), c.texture ? solidTexture(4, 4, 0xFFFFFF) : nullptr);
    Juggler::main().add(ps);
    ps->start();
    seconds(0.5);
    // A wrong root, a missing document or a missing texture gives no births at all. A bad
    // attribute only falls back to its default, so the usual rate of ten a second makes 5.
    EXPECT_EQ(ps->numParticles(), c.afterHalfASecond);
    EXPECT_NE(traced.find(c.trace), std::string::npos) << traced;
    // Disposal also takes the system out of the juggler, so it is not stepped along with the next
    // case.
    ps->dispose();
  }
  Trace::setSink({});
  Trace::setEnabled(wasOn);
}

TEST_F(ParticleSystemTest, MadeFromTheAssetsOfOneNameAndDisposedOutOfTheJuggler) {
  assets::AssetManager assets;
  assets.addXml("particle1", doc("<particleSystem emissionRate='20' blend='add'/>"));
  auto texture = solidTexture(4, 4, 0xFFFFFF);
  assets.addTexture("particle1", texture);
  // One name finds both the document and the texture, which are stored separately under it.
  auto ps = ParticleSystem::fromAssets(assets, "particle1");
  ASSERT_TRUE(ps->config());
  EXPECT_TRUE(ps->config()->additive);
  EXPECT_EQ(ps->texture(), texture);
  Juggler::main().add(ps);
  ps->start();
  seconds(0.5);
  EXPECT_EQ(ps->numParticles(), 10);

  ps->dispose();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->numParticles(), 0);
  EXPECT_EQ(ps->texture(), nullptr);
  EXPECT_FALSE(Juggler::main().contains(ps.get()));
  // Starting a disposed system has no effect: it has lost its texture and its place in the
  // juggler.
  ps->start();
  frame();
  EXPECT_EQ(ps->numParticles(), 0);

  // An unknown name still gives an object, not a null pointer. The empty config is how a caller
  // can tell.
  EXPECT_FALSE(ParticleSystem::fromAssets(assets, "particle2")->config());
}

}  // namespace
