// The skeletal effect kinds on the battle's store: placement and mirroring over a side (508), at
// the target (509) and as a stretched projectile (510), the end step, and no pooling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/effect/SkeletalKind.h"
#include "platform/anim/Juggler.h"
#include "support/display/RenderFixture.h"
#include "support/fight/SkeletalDoc.h"
#include "support/runtime/VirtualTime.h"

namespace {

using modules::fight::EffectRequest;
using modules::fight::Effects;
using modules::fight::Fight;
using modules::fight::SkeletalKind;
using testsupport::SkelBone;
using testsupport::SkelKey;

// Plays rows of the skeletal kinds on the battle's shared asset store, in a layer that already
// holds a background child, so that drawing order and clean-up can be checked against it. The
// store and the main juggler outlive a test and are purged after it.
class SkeletalKinds : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    auto& store = Fight::assetManager();
    store.addTexture("core", testsupport::solidTexture(20, 20, 0xFF0000));
    store.addTexture("head", testsupport::solidTexture(10, 6, 0x00FF00));
    // Bone 0 reaches the end frame 79; the last bone flies over frames 0 to 10.
    store.addObject("fx", testsupport::skeletalDoc({{.pictures = {"core.png"}, .keys = {{.fi = 0}, {.fi = 79}}},
                                                    {.x = 20,
                                                     .pictures = {"head.png"},
                                                     .keys = {{.fi = 0}, {.fi = 10, .x = 100}, {.fi = 20, .x = 100}}}},
                                                   80));
    layer->addChild(background);
  }
  void TearDown() override {
    layer->removeChildren(0, -1, true);
    platform::Juggler::main().purge();
    Fight::assetManager().purge();
    VirtualTimeTest::TearDown();
  }

  // Builds an effect row from the arguments and fills in the request's row, parent and callback,
  // replacing what the caller set there; camp, flip, positions and zorder are the caller's. The
  // two offset pairs differ, so a result shows whether the plain or the flipped one was used.
  std::shared_ptr<SkeletalKind> play(int kind, EffectRequest r, int x = 30, int y = 40, int fx = 5, int fy = -6,
                                     int initDst = 0, double fps = 0.8) {
    auto row = std::make_shared<data::EffectVo>();
    row->resId = "fx";
    row->ectType = kind;
    row->fps = fps;
    row->posX = x;
    row->posY = y;
    row->flipPosX = fx;
    row->flipPoxY = fy;
    row->isNewEct = true;
    row->initDst = initDst;
    r.ect = row;
    r.parent = layer;
    r.callback = platform::Callback<const platform::Args&>::anonymous([this](const platform::Args& a) {
      ++calls;
      lastArgs = a.size();
    });
    auto e = std::dynamic_pointer_cast<SkeletalKind>(Effects::createEffect(kind));
    EXPECT_TRUE(e) << kind;
    if (e) e->play(r);
    return e;
  }

  platform::SpritePtr layer = std::make_shared<platform::Sprite>();
  platform::SpritePtr background = std::make_shared<platform::Sprite>();
  int calls = 0;
  // Starts at a value no callback here would pass, so a 0 proves that the callback ran without
  // arguments.
  std::size_t lastArgs = 99;
};

// Both differences are cut to whole numbers before use: 175.7 becomes 175 and -388.4 becomes -388.
// Their angle turns the player and their length, about 425.6, is cut to the fly length 425. The
// player sits on the start point itself, without the row's offsets of 30 and 40.
TEST_F(SkeletalKinds, AProjectileTurnsToTheTargetAndFliesTheDistance) {
  EffectRequest r;
  r.startX = 147;
  r.startY = 601;
  r.targetX = 322.7;
  r.targetY = 212.6;  // dy -388.4 cut to -388
  auto e = play(Effects::LongLineNew, r);
  const auto& p = e->player();
  EXPECT_DOUBLE_EQ(p->rotation(), std::atan2(-388, 175));
  EXPECT_EQ(p->flyLen(), 425) << "the distance 425.6 without its fraction";
  EXPECT_EQ(p->x(), 147);
  EXPECT_EQ(p->y(), 601);
  EXPECT_EQ(p->scaleY(), 1);
  EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), p) << "on top";
  auto mover = std::static_pointer_cast<platform::Image>(p->getChildAt(0));
  // The flight takes about 37.1 document frames, at 0.8 some 30 clock frames, so the head has
  // arrived by now, while the play itself runs until the 64th.
  frames(60);
  EXPECT_NEAR(mover->x(), 425 + 20, 1e-9);
  EXPECT_EQ(calls, 0);
}

// The row's initial distance is taken off the 425: 270 leaves 155 and 424 leaves 1. A larger one
// gives 0, never a negative length.
TEST_F(SkeletalKinds, TheInitialDistanceShortensTheFlight) {
  struct Case {
    int initDst, flyLen;
  } cases[] = {{270, 155}, {424, 1}, {425, 0}, {500, 0}};
  for (const auto& c : cases) {
    EffectRequest r;
    r.startX = 147;
    r.startY = 601;
    r.targetX = 322;
    r.targetY = 213;
    auto e = play(Effects::LongLineNew, r, 0, 0, 0, 0, c.initDst);
    EXPECT_EQ(e->player()->flyLen(), c.flyLen) << c.initDst;
  }
  // Nothing stretched: the last bone plays as authored.
  auto p = layer->getChildAt(layer->numChildren() - 1);
  auto& player = static_cast<modules::fight::JsonAnimEffect&>(*p);
  // Ten document frames at 0.8 / 60 s need 8 clock frames, so 12 are enough to reach the authored
  // 20 + 100.
  frames(12);
  EXPECT_NEAR(static_cast<platform::Image&>(*player.getChildAt(0)).x(), 120, 1e-9);
}

// The place depends on the side alone, and the target x of 999 must have no effect. Side 0 ignores
// the flip. Side 1 without it moves the pivot down by 150, from 40 to 190; with it, the flipped
// offsets 5 and -6 are used and the picture is mirrored vertically.
TEST_F(SkeletalKinds, OverASideTheAnchorFollowsSideAndMirror) {
  struct Case {
    int camp;
    bool flip;
    double pivotX, pivotY, scaleY, atX, atY;
  } cases[] = {
      {0, false, 30, 40, 1, 322, 213},
      {0, true, 30, 40, 1, 322, 213},
      {1, false, 30, 190, 1, 322, 743},
      {1, true, 5, -6, -1, 322, 743},
  };
  for (const auto& c : cases) {
    EffectRequest r;
    r.camp = c.camp;
    r.isFlip = c.flip;
    r.targetX = 999;
    auto p = play(Effects::FULL_SCREEN_NEW, r)->player();
    EXPECT_EQ(p->pivotX(), c.pivotX) << c.camp << c.flip;
    EXPECT_EQ(p->pivotY(), c.pivotY) << c.camp << c.flip;
    EXPECT_EQ(p->scaleY(), c.scaleY) << c.camp << c.flip;
    EXPECT_EQ(p->scaleX(), 1) << "no enlargement";
    EXPECT_EQ(p->x(), c.atX);
    EXPECT_EQ(p->y(), c.atY);
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), p);
  }
}

// Here the row's offsets are taken off the target: 300 - 30 and 500 - 40. In the mirrored case the
// flipped pair counts, giving 300 - 5 = 295 and 500 + 6 = 506.
TEST_F(SkeletalKinds, AtTheTargetZorderZeroDrawsBeneathTheRest) {
  EffectRequest r;
  r.targetX = 300;
  r.targetY = 500;
  r.zorder = 0;
  auto below = play(Effects::GENERAL_EFFECT_NEW, r)->player();
  // Zorder 0 goes under everything in the layer, even the background that was there first.
  EXPECT_EQ(layer->getChildAt(0), below);
  EXPECT_LT(layer->getChildIndex(below.get()), layer->getChildIndex(background.get()));
  EXPECT_EQ(below->x(), 270);
  EXPECT_EQ(below->y(), 460);
  EXPECT_EQ(below->scaleY(), 1);

  r.zorder = 1;
  r.camp = 1;
  r.isFlip = true;
  auto above = play(Effects::GENERAL_EFFECT_NEW, r)->player();
  EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), above);
  EXPECT_EQ(above->x(), 295);
  EXPECT_EQ(above->y(), 506);
  EXPECT_EQ(above->scaleY(), -1);
}

// The row's fps is used as a time scale and not as a rate: 0.51 makes a frame last 0.51 / 60 s, so
// a larger value plays slower.
TEST_F(SkeletalKinds, TheRowsTimeScaleAloneSetsTheFrameTime) {
  EffectRequest r;
  auto e = play(Effects::GENERAL_EFFECT_NEW, r, 0, 0, 0, 0, 0, 0.51);
  EXPECT_DOUBLE_EQ(e->player()->frameTime(), 0.51 / 60);
  auto zero = play(Effects::GENERAL_EFFECT_NEW, r, 0, 0, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(zero->player()->frameTime(), 1.0 / 60) << "fps 0 plays at time scale 1";
}

TEST_F(SkeletalKinds, TheEndCallsBackOnceWithoutArgumentsAndFreesTheLayer) {
  for (int kind : {Effects::FULL_SCREEN_NEW, Effects::GENERAL_EFFECT_NEW, Effects::LongLineNew}) {
    calls = 0;
    EffectRequest r;
    r.targetX = 100;
    // Only a weak pointer is kept, so the effect must be held by its own running play. It expires
    // once that play has ended, which shows that neither the layer nor a pool keeps it.
    std::weak_ptr<SkeletalKind> effect = play(kind, r);
    EXPECT_FALSE(effect.expired()) << "alive while it plays";
    frames(63);  // 79 frames of 0.8 / 60 s end in the 64th frame of 1 / 60 s
    EXPECT_EQ(calls, 0) << kind;
    frames(1);
    EXPECT_EQ(calls, 1) << kind;
    EXPECT_EQ(lastArgs, 0u);
    EXPECT_EQ(layer->numChildren(), 1) << "only the background left";
    EXPECT_TRUE(effect.expired()) << "nothing holds a finished effect";
  }
}

// The first effect is still held here after its play is long over, so its address cannot be given
// to a new object and the pointer comparison means what it says.
TEST_F(SkeletalKinds, EveryRequestGetsANewInstance) {
  for (int kind : {Effects::FULL_SCREEN_NEW, Effects::GENERAL_EFFECT_NEW, Effects::LongLineNew}) {
    EffectRequest r;
    auto first = play(kind, r);
    auto firstPlayer = first->player();
    frames(200);
    auto second = Effects::createEffect(kind);
    EXPECT_NE(second.get(), first.get()) << kind;
    auto third = Effects::createEffect(kind);
    EXPECT_NE(second.get(), third.get());
  }
}

// Without a row there is nothing to play and the callback comes from inside play(). With a row
// whose document is gone, the player ends it one frame later. Either way the caller gets its one
// callback, so a battle waiting for the effect can go on.
TEST_F(SkeletalKinds, WithoutRowOrDocumentTheEffectStillEnds) {
  EffectRequest r;
  r.parent = layer;
  r.callback = platform::Callback<const platform::Args&>::anonymous([this](const platform::Args&) { ++calls; });
  Effects::createEffect(Effects::GENERAL_EFFECT_NEW)->play(r);
  EXPECT_EQ(calls, 1) << "no row: at once";

  Fight::assetManager().removeObject("fx");
  EffectRequest missing;
  play(Effects::LongLineNew, missing);
  EXPECT_EQ(calls, 1);
  frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(layer->numChildren(), 1);
}

}  // namespace
