/*
 * Plays fight effects on a virtual clock and checks their speed, place, mirroring, callback and
 * reuse. The fixture registers tiny numbered textures under made-up resource names; a test takes
 * an effect from Effects::createEffect, plays a request built from a table row and steps time
 * until the callback counter moves. Pools, clips and the time factor are shared static state, so
 * the fixture resets them before and after a test. A frame effect that has ended goes back to its
 * pool and its clip to a cache keyed by resource, which the later tests look at directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/effect/FrameClips.h"
#include "modules/fight/effect/FullScreenEffect.h"
#include "modules/fight/effect/GeneralEffect.h"
#include "modules/fight/effect/LongLine.h"
#include "modules/fight/effect/RotationGeneral.h"
#include "modules/fight/model/FightData.h"
#include "platform/texture/Texture.h"
#include "support/runtime/VirtualTime.h"
#include "utils/ObjectPoolMgr.h"

using modules::fight::EffectPtr;
using modules::fight::EffectRequest;
using modules::fight::Effects;
using modules::fight::FightData;
using modules::fight::FrameClips;
using modules::fight::FrameEffect;

namespace {

// The normal and flipped offsets differ in both numbers, so a wrong pick between the two pairs
// shows up in the clip's position.
std::shared_ptr<data::EffectVo> row(const std::string& id, int kind, double fps, std::string other = {}) {
  auto e = std::make_shared<data::EffectVo>();
  e->resId = id;
  e->otherResId = std::move(other);
  e->ectType = kind;
  e->fps = fps;
  e->posX = 10;
  e->posY = 20;
  e->flipPosX = 30;
  e->flipPoxY = -40;
  return e;
}

class FrameEffects : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    Effects::clearAll();
    FightData::FIGHT_ACCELERATE = 0.3;
    layer = std::make_shared<platform::Sprite>();
    addFrames("fgFive", 5);
    addFrames("fgTwo", 2);
    addFrames("fgOne", 1);
    addFrames("fgLong", 12);
  }
  void TearDown() override {
    // The textures sit in the fight's shared asset manager, so they have to be taken out by name
    // or the next test would find them.
    for (const auto& n : added) modules::fight::Fight::assetManager().removeTexture(n);
    Effects::clearAll();
    FightData::FIGHT_ACCELERATE = 0.3;
    VirtualTimeTest::TearDown();
  }
  void addFrames(const std::string& res, int n) {
    for (int i = 1; i <= n; ++i) {
      // Frames are numbered from _01 with two digits. The red value i * 20 tells them apart and
      // fits a byte up to frame 12 (240), the longest resource used here.
      const std::uint8_t px[4] = {static_cast<std::uint8_t>(i * 20), 0, 0, 255};
      char name[64];
      std::snprintf(name, sizeof name, "%s_%02d", res.c_str(), i);
      modules::fight::Fight::assetManager().addTexture(name, platform::Texture::fromPixels(1, 1, px));
      added.emplace_back(name);
    }
  }
  EffectRequest request(std::shared_ptr<data::EffectVo> e) {
    EffectRequest r;
    r.ect = std::move(e);
    r.parent = layer;
    r.targetX = 300;
    r.targetY = 400;
    r.startX = 100;
    r.startY = 700;
    r.callback = platform::Callback<const platform::Args&>::anonymous([this](const platform::Args&) { ++calls; });
    return r;
  }
  // Frames shown (1-based) in 1 ms steps until the effect calls back or `ms` pass.
  std::vector<int> shownUntilEnd(const std::shared_ptr<FrameEffect>& fx, double ms, double* endMs = nullptr) {
    std::vector<int> shown;
    const double t0 = now();
    // The frame is read before the clock moves, so one first reached in the step that calls back
    // is not recorded. calls must be 0 on entry, or the loop ends at once with an empty list.
    for (double t = 0; t < ms && calls == 0; ++t) {
      if (fx->clip() && (shown.empty() || shown.back() != fx->clip()->currentFrame() + 1))
        shown.push_back(fx->clip()->currentFrame() + 1);
      frame(1);
    }
    if (endMs) *endMs = now() - t0;
    return shown;
  }

  platform::SpritePtr layer;
  std::vector<std::string> added;
  int calls = 0;
};

TEST(FrameRate, SpeedsUpTheRowsRateByTheTimeFactor) {
  // The expected rates equal the whole part of fps times (2 - a), cut down again: 15 at 0.5 is
  // 22.5 and gives 22, and 12.9 counts as 12, giving 20 and not 21. An fps of 0 counts as 50,
  // hence 85 and 75.
  struct Case {
    double fps, a;
    int rate;
  };
  for (const Case& c : std::vector<Case>{{12, 0.3, 20}, {12, 0.5, 18}, {15, 0.3, 25}, {15, 0.5, 22}, {8, 0.3, 13},
                                        {12.9, 0.3, 20}, {0, 0.3, 85}, {0, 0.5, 75}})
    EXPECT_EQ(FrameClips::rate(c.fps, c.a), c.rate) << c.fps << " at " << c.a;
}

TEST_F(FrameEffects, FactoryGivesNothingOutsideTheKindsAndSkeletalKindsCallBackAtOnce) {
  EXPECT_EQ(Effects::createEffect(499), nullptr);
  EXPECT_EQ(Effects::createEffect(511), nullptr);
  for (int kind : {508, 509, 510}) {
    EffectPtr fx = Effects::createEffect(kind);
    ASSERT_TRUE(fx);
    calls = 0;
    fx->play(request(row("fg201", kind, 0.6)));
    EXPECT_EQ(calls, 1) << kind;
    EXPECT_EQ(layer->numChildren(), 0);
    // fx is still held here, so a new effect cannot happen to get the same address.
    EXPECT_NE(Effects::createEffect(kind), fx) << "skeletal kinds are never pooled";
  }
}

TEST_F(FrameEffects, EndTriggerSitsOnTheNextToLastFrame) {
  struct Case {
    const char* res;
    std::vector<int> shown;
    double endMs;  // at 20 frames a second
  };
  // A row of 12 at factor 0.3 runs at 20 a second, 50 ms a frame. Five frames end on reaching the
  // fourth, after 150 ms; the two shorter resources run their full 100 and 50 ms.
  for (const Case& c : std::vector<Case>{{"fgFive", {1, 2, 3}, 150}, {"fgTwo", {1, 2}, 100}, {"fgOne", {1}, 50}}) {
    calls = 0;
    auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::GENERAL_EFFECT));
    fx->play(request(row(c.res, 501, 12)));
    double endMs = 0;
    EXPECT_EQ(shownUntilEnd(fx, 1000, &endMs), c.shown) << c.res;
    EXPECT_EQ(calls, 1) << c.res;
    EXPECT_NEAR(endMs, c.endMs, 2) << c.res;
    EXPECT_EQ(layer->numChildren(), 0);
    frames(30);
    EXPECT_EQ(calls, 1) << "called back once";
  }
}

TEST_F(FrameEffects, ResourceWithoutFramesCallsBackAtOnceForEveryFrameKind) {
  for (int kind : {501, 502, 503, 505}) {
    calls = 0;
    Effects::createEffect(kind)->play(request(row("fgNone", kind, 12)));
    EXPECT_EQ(calls, 1) << kind;
    EXPECT_EQ(layer->numChildren(), 0) << kind;
  }
}

TEST_F(FrameEffects, ZeroFpsPlaysAtTheDefaultRateAlsoOnAReusedInstance) {
  // The last turn goes back to 0.3, so a rate that a pooled instance kept from the 0.5 turn would
  // show as 75 instead of 85.
  for (double a : {0.3, 0.5, 0.3}) {
    FightData::FIGHT_ACCELERATE = a;
    calls = 0;
    auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::GENERAL_EFFECT));
    fx->play(request(row("fgFive", 501, 0)));
    EXPECT_DOUBLE_EQ(fx->clip()->fps(), a == 0.3 ? 85 : 75);
    frames(30);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(FrameEffects, GeneralEffectMirrorsOnlyTheEnemysFlippedMoves) {
  struct Case {
    int camp;
    bool isFlip;
    double scaleY, x, y;
  };
  // The offsets are subtracted from the target 300, 400: 10 and 20 give 290, 380, while the
  // flipped 30 and -40 give 270, 440.
  for (const Case& c : std::vector<Case>{{0, false, 1, 290, 380},
                                         {0, true, 1, 290, 380},
                                         {1, false, 1, 290, 380},
                                         {1, true, -1, 270, 440}}) {
    auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::GENERAL_EFFECT));
    EffectRequest r = request(row("fgFive", 501, 12));
    r.camp = c.camp;
    r.isFlip = c.isFlip;
    fx->play(r);
    ASSERT_TRUE(fx->clip());
    EXPECT_EQ(fx->clip()->scaleY(), c.scaleY);
    EXPECT_EQ(fx->clip()->pivotY(), 0);
    EXPECT_EQ(fx->clip()->x(), c.x);
    EXPECT_EQ(fx->clip()->y(), c.y);
    frames(30);
  }
}

TEST_F(FrameEffects, FullScreenPlaysOverTheOpposingSideEnlarged) {
  struct Case {
    int camp;
    bool isFlip;
    double x, y, scaleY, pivotY;
  };
  // The row's vertical offset serves as the pivot here, 20 from posY or -40 from flipPoxY when
  // mirrored, and y differs by camp, 213 or 743.
  for (const Case& c : std::vector<Case>{
           {0, true, 322, 213, 1.8, 20}, {1, false, 322, 743, 1.8, 20}, {1, true, 322, 743, -1.8, -40}}) {
    auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::FULL_SCREEN));
    EffectRequest r = request(row("fgFive", 505, 12));
    r.camp = c.camp;
    r.isFlip = c.isFlip;
    fx->play(r);
    auto clip = fx->clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->x(), c.x);
    EXPECT_EQ(clip->y(), c.y);
    EXPECT_EQ(clip->scaleX(), 1.8);
    EXPECT_EQ(clip->scaleY(), c.scaleY);
    EXPECT_EQ(clip->pivotY(), c.pivotY);
    frames(30);
    // Clips are cached by resource and not by kind, so one left enlarged or mirrored would carry
    // that into the next effect that plays it.
    EXPECT_EQ(clip->scaleY(), 1) << "back to its natural size";
  }
}

TEST_F(FrameEffects, RotationFlashEndsAfterItsTimeWhateverItsLengthAndPointsAtTheTarget) {
  for (double a : {0.3, 0.5}) {
    FightData::FIGHT_ACCELERATE = a;
    for (const char* res : {"fgLong", "fgTwo"}) {
      calls = 0;
      auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::ROTATION_GENERAL));
      EffectRequest r = request(row(res, 503, 12, "fgOne"));
      r.targetX = 300.7;
      r.targetY = 400.9;
      fx->play(r);
      ASSERT_TRUE(fx->clip()) << "plays its own resource, not otherId";
      EXPECT_EQ(fx->clip()->numFrames(), std::string(res) == "fgLong" ? 12 : 2);
      // The differences are cut toward zero after the subtraction: 400.9 - 700 = -299.1 gives
      // -299, and 300.7 - 100 = 200.7 gives 200. Cutting the target first would give -300.
      EXPECT_DOUBLE_EQ(fx->clip()->rotation(), std::atan2(-299.0, 200.0));
      EXPECT_EQ(fx->clip()->x(), 100);
      double endMs = 0;
      shownUntilEnd(fx, 1000, &endMs);
      // Time alone decides the end: 60 ms at 0.3 and 100 ms at 0.5, while twelve frames at 20 a
      // second would need 600 ms.
      EXPECT_NEAR(endMs, 200 * a, 2) << res;
      EXPECT_EQ(calls, 1);
    }
  }
}

TEST_F(FrameEffects, ProjectileFliesTheOtherResourcesLastFrameWithAnEaseIn) {
  auto fx = std::static_pointer_cast<modules::fight::LongLine>(Effects::createEffect(Effects::THROWFLY_EFFECT));
  fx->play(request(row("fg1001", 502, 12, "fgFive")));
  auto img = fx->image();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->texture(), modules::fight::Fight::assetManager().getTexture("fgFive_05"));
  EXPECT_EQ(img->parent(), layer.get());
  EXPECT_EQ(img->x(), 100);
  frame(45);  // half of 0.09 s: an ease-in has covered an eighth
  // The eighth is 0.5 cubed, which puts the picture at 125 on its way from 100 to 300.
  EXPECT_NEAR(img->x(), 100 + 200 * 0.125, 1);
  frame(46);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(img->parent());
  EXPECT_TRUE(img->isDisposed());
  EXPECT_EQ(Effects::createEffect(Effects::THROWFLY_EFFECT), fx) << "back in its pool";
}

TEST_F(FrameEffects, OneResourceOnThreeTargetsBuildsThreeClipsReusedByTheNextMove) {
  std::set<const void*> firstClips;
  std::vector<std::shared_ptr<FrameEffect>> fxs;
  // Within a round the three effects run at the same time, so none can borrow another's clip.
  // After frames(30) all are idle, and the second round must get just those clips back.
  for (int round = 0; round < 2; ++round) {
    std::set<const void*> clips;
    std::set<const void*> instances;
    for (int i = 0; i < 3; ++i) {
      auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::GENERAL_EFFECT));
      fx->play(request(row("fgFive", 501, 12)));
      clips.insert(fx->clip().get());
      instances.insert(fx.get());
    }
    EXPECT_EQ(clips.size(), 3u);
    frames(30);
    EXPECT_EQ(Effects::cache()["fgFive"].size(), 3u);
    if (round == 0) firstClips = clips;
    else EXPECT_EQ(clips, firstClips);
  }
}

TEST_F(FrameEffects, ClearAllDisposesIdleClips) {
  auto fx = std::static_pointer_cast<FrameEffect>(Effects::createEffect(Effects::GENERAL_EFFECT));
  fx->play(request(row("fgFive", 501, 12)));
  // This pointer keeps the clip object alive after the cache lets go of it, so its disposed flag
  // can still be read.
  auto clip = fx->clip();
  frames(30);
  Effects::clearAll();
  EXPECT_TRUE(Effects::cache().empty());
  EXPECT_TRUE(clip->isDisposed());
}

TEST_F(FrameEffects, EffectWhoseLayerWasDisposedEndsQuietlyAndReturnsToItsPool) {
  for (int kind : {501, 503, 505, 502}) {
    calls = 0;
    EffectPtr fx = Effects::createEffect(kind);
    fx->play(request(row("fgFive", kind, 12)));
    // Removing the children with dispose set destroys a clip in mid-play. The callback still has
    // to come, so that whoever waits for the effect is not left waiting.
    layer->removeChildren(0, -1, true);
    frames(30);
    EXPECT_EQ(calls, 1) << kind;
    EXPECT_EQ(Effects::createEffect(kind), fx) << kind;
    EXPECT_TRUE(Effects::cache()["fgFive"].empty()) << "a disposed clip is not reused";
  }
}

}  // namespace
