/*
 * Checks the two skill cut-ins, the big one and the small one, step by step on virtual time. The
 * fixture puts a layer on a screen, supplies the stock textures and records every address fetched,
 * and bigMove builds a request whose callback notes its count, time and arguments. The tests start
 * an effect, move the clock to chosen moments and read positions and opacity. They also ask
 * Effects for the same kind again: getting the same object back means that it has finished and is
 * idle.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/ResourceManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/DaZhaoEffect.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/effect/XiaoZhaoEffect.h"
#include "platform/assets/Fetcher.h"
#include "platform/texture/Texture.h"
#include "support/assets/RecordingFetcher.h"
#include "support/runtime/VirtualTime.h"
#include "utils/ObjectPoolMgr.h"

using namespace modules::fight;

namespace {

class CutIns : public testsupport::VirtualTimeTest {
 protected:
  // The layer hangs under a screen rather than standing alone so that a test can detach it, which
  // is how a closed battle looks to an effect.
  void SetUp() override {
    VirtualTimeTest::SetUp();
    core::ResourceManager::reset();
    fetcher = testsupport::RecordingFetcher::install();
    screen = std::make_shared<platform::Sprite>();
    layer = std::make_shared<platform::Sprite>();
    screen->addChild(layer);
    for (const char* n : {"daozhaTop", "dazhaoBottom", "heroNameBg"}) {
      std::vector<std::uint8_t> px(4 * 4 * 4, 255);
      Fight::assetManager().addTexture(n, platform::Texture::fromPixels(4, 4, px.data()));
    }
  }
  void TearDown() override {
    for (const char* n : {"daozhaTop", "dazhaoBottom", "heroNameBg"}) Fight::assetManager().removeTexture(n);
    core::ResourceManager::reset();
    platform::assets::Fetcher::install(nullptr);
    VirtualTimeTest::TearDown();
  }
  // The callback writes into the fixture, and its argument 3 lets a test see that the request's
  // arguments arrive unchanged.
  EffectRequest bigMove(int camp, std::string hero = "h301", std::string icon = "s12") {
    EffectRequest r;
    r.camp = camp;
    r.heroId = std::move(hero);
    r.skillId = std::move(icon);
    r.parent = layer;
    r.callbackArgs = {platform::Value(3)};
    r.callback = platform::Callback<const platform::Args&>::anonymous([this](const platform::Args& a) {
      ++calls;
      callMs = now();
      lastArgs = a;
    });
    return r;
  }
  // Matches only the end of an address, so whatever stands before the resource path does not
  // matter. The length is tested first because the subtraction would wrap on a shorter address.
  std::size_t asked(const std::string& end) const {
    std::size_t n = 0;
    for (const auto& a : fetcher->addresses()) n += a.size() >= end.size() && a.compare(a.size() - end.size(), end.size(), end) == 0;
    return n;
  }
  // Takes an absolute time, not a duration. The half millisecond of slack keeps a rounding error
  // in the clock from adding one step too many.
  void until(double ms) {
    while (now() < ms - 0.5) frame(1);
  }

  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
  platform::SpritePtr screen, layer;
  int calls = 0;
  double callMs = -1;
  platform::Args lastArgs;
};

TEST_F(CutIns, BigCutInFollowsItsSideTableAndCallsBackAt155Seconds) {
  struct Probe {
    double ms, splashX, nameX;
  };
  struct Case {
    int camp;
    double splashStart, nameStart;
    std::vector<Probe> probes;
  };
  // Side 0 slides the picture in from the right (640 to 0) and the name from the left (-300 to 0);
  // both drift 60 further by 1100 ms and then leave across the opposite edges. Side 1 runs the
  // other way round.
  for (const Case& c : std::vector<Case>{{0, 640, -300, {{100, 0, 0}, {1100, -60, 60}, {1350, -700, 640}}},
                                         {1, -700, 640, {{100, -60, 149}, {1100, 0, 89}, {1350, 640, -491}}}}) {
    // The probe times count from zero, so the clock has to restart for the second side.
    resetVirtualTime();
    calls = 0;
    auto fx = std::static_pointer_cast<DaZhaoEffect>(Effects::createEffect(Effects::DA_ZHAO));
    fx->play(bigMove(c.camp));
    auto splash = fx->splash(), name = fx->name();
    EXPECT_EQ(splash->x(), c.splashStart);
    EXPECT_EQ(name->x(), c.nameStart);
    EXPECT_EQ(splash->y(), 300);
    EXPECT_EQ(name->y(), 360);
    EXPECT_FALSE(fx->band()->visible());
    ASSERT_EQ(layer->numChildren(), 5);
    EXPECT_EQ(layer->getChildAt(2), fx->band()) << "the band over the pictures, the borders over the band";
    for (const Probe& p : c.probes) {
      until(p.ms);
      EXPECT_NEAR(splash->x(), p.splashX, 2) << c.camp << " at " << p.ms;
      EXPECT_NEAR(name->x(), p.nameX, 2) << c.camp << " at " << p.ms;
      if (p.ms == 1100) EXPECT_NEAR(fx->band()->alpha(), 0.2, 0.01);
    }
    // The pictures are gone by 1350 ms, but the callback waits until 1550 ms.
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(calls, 0);
    until(1560);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(callMs, 1550, 2);
    ASSERT_EQ(lastArgs.size(), 1u);
    EXPECT_EQ(lastArgs[0].toInt(), 3);
    EXPECT_EQ(Effects::createEffect(Effects::DA_ZHAO), fx) << "back in its pool";
  }
}

// The layer is detached and emptied half a second into play; the two seconds after that reach well
// past the 1550 ms at which the callback would have come.
TEST_F(CutIns, BigCutInOnAClosedBattleSkipsItsCallbackButReturnsToItsPool) {
  auto fx = Effects::createEffect(Effects::DA_ZHAO);
  fx->play(bigMove(0));
  frames(30);
  layer->removeFromParent();
  layer->removeChildren(0, -1, true);
  frames(120);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Effects::createEffect(Effects::DA_ZHAO), fx);
}

TEST_F(CutIns, BigCutInLoadsEachPictureOncePerInstanceAndDestroyReleasesAll) {
  auto fx = std::static_pointer_cast<DaZhaoEffect>(Effects::createEffect(Effects::DA_ZHAO));
  // The two plays differ only in side, so the second asks for the same two pictures and must find
  // them already loaded.
  for (int i = 0; i < 2; ++i) {
    fx->play(bigMove(i));
    frames(120);
    EXPECT_EQ(Effects::createEffect(Effects::DA_ZHAO), fx);
  }
  EXPECT_EQ(asked("Resource/fight/skillnamebg/h301.jpg"), 1u);
  EXPECT_EQ(asked("Resource/fight/skillname/s12.png"), 1u);
  fx->play(bigMove(0, "../x", "s12"));
  EXPECT_EQ(fx->loadsStarted(), 2) << "an unsafe id loads nothing";
  auto splash = fx->splash();
  auto band = fx->band();
  // Destroyed in the middle of its third play, so the count below stays at the two calls from the
  // finished plays.
  fx->destroy();
  EXPECT_TRUE(splash->isDisposed());
  EXPECT_TRUE(band->isDisposed());
  EXPECT_EQ(layer->numChildren(), 0);
  frames(120);
  EXPECT_EQ(calls, 2) << "no callback after destroy";
  // Put into the pool by hand, so that createEffect itself has to pass over a destroyed object.
  utils::ObjectPoolMgr::addObject<DaZhaoEffect>(fx, Effects::OBJECTPOOL_GROUP);
  EXPECT_NE(Effects::createEffect(Effects::DA_ZHAO), fx) << "a destroyed cut-in is never handed out";
}

TEST_F(CutIns, SmallCutInWritesTheNameDownwardsAndCallsBackWithinPlay) {
  auto fx = std::static_pointer_cast<XiaoZhaoEffect>(Effects::createEffect(Effects::XIAO_ZHAO));
  EffectRequest r = bigMove(0);
  r.skillName = "天外飞仙";
  r.x = 200;
  r.y = 600;
  fx->play(r);
  // No time has passed yet: this callback comes from inside play(), unlike the big cut-in's.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fx->label()->text(), "天\n外\n飞\n仙");
  // The plate sits 35 left of and 5 above the requested point: 200 - 35 = 165 and 600 - 5 = 595.
  EXPECT_EQ(fx->plate()->x(), 165);
  EXPECT_EQ(fx->plate()->y(), 595);
  EXPECT_EQ(fx->plate()->alpha(), 0);
  until(300);
  EXPECT_NEAR(fx->plate()->alpha(), 1, 0.02);
  until(995);
  EXPECT_EQ(fx->plate()->parent(), layer.get());
  // The plate leaves the layer at about 1000 ms, but the effect stays busy for another 100 ms, so
  // a request in between gets a different instance.
  until(1005);
  EXPECT_FALSE(fx->plate()->parent());
  EXPECT_NE(Effects::createEffect(Effects::XIAO_ZHAO), fx) << "not idle before 1.1 s";
  until(1105);
  EXPECT_EQ(Effects::createEffect(Effects::XIAO_ZHAO), fx);
}

}  // namespace
