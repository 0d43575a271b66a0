// The skeletal player on small documents and the virtual clock: frame time, start delays, poses,
// picture switches, stacking, the stretched bone, ending, looping and documents it cannot play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "modules/fight/effect/JsonAnimEffect.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Trace.h"
#include "support/data/Json.h"
#include "support/display/RenderFixture.h"
#include "support/fight/SkeletalDoc.h"
#include "support/runtime/VirtualTime.h"

namespace {

using modules::fight::JsonAnimDoc;
using modules::fight::JsonAnimEffect;
using modules::fight::JsonAnimEffectPtr;
using modules::fight::JsonAnimRequest;
using platform::Value;
using testsupport::SkelBone;
using testsupport::SkelKey;
using testsupport::skeletalDoc;

// Holds three textures of different sizes and colours, a root sprite to play under, and a count of
// end callbacks. Tests start a document with play(), move the virtual clock with steps() and read
// poses straight from the player's children. Time runs through the shared main juggler, so many
// tests end by checking that it is empty.
class SkeletalPlayer : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    assets.addTexture("a", testsupport::solidTexture(21, 11, 0xFF0000));
    assets.addTexture("b", testsupport::solidTexture(40, 30, 0x00FF00));
    assets.addTexture("c", testsupport::solidTexture(8, 8, 0x0000FF));
  }
  void TearDown() override {
    root->removeChildren(0, -1, true);
    // The main juggler outlives the fixture; purging it keeps an unfinished play from running on
    // into the next test.
    platform::Juggler::main().purge();
    VirtualTimeTest::TearDown();
  }

  // Time scale and fly length are set before play(), which builds the bones from them. The
  // callback adds to calls, so a test with several plays sets calls back to 0 between them.
  JsonAnimEffectPtr play(const Value& doc, double accel = 1, bool loop = false, int flyLen = 0) {
    assets.addObject("doc", doc);
    auto p = std::make_shared<JsonAnimEffect>();
    p->setAccelerateTime(accel);
    p->setFlyLen(flyLen);
    root->addChild(p);
    p->play({"doc", &assets, loop, platform::Callback<>::anonymous([this] { ++calls; })});
    return p;
  }
  // Bone i of a player whose bones all show (bone 0 is the top child).
  static platform::Image& bone(const JsonAnimEffectPtr& p, int i) {
    return static_cast<platform::Image&>(*p->getChildAt(p->numChildren() - 1 - i));
  }
  // Frames of exactly t seconds.
  static void steps(int n, double t) { frames(n, t * 1000); }

  platform::assets::AssetManager assets;
  platform::SpritePtr root = std::make_shared<platform::Sprite>();
  int calls = 0;
};

// One bone from frame 0 to frame last, ending the document of length last + 1.
Value straight(int last, double sc = 1) {
  return skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = last, .x = 100}}}}, last + 1, sc);
}

// The frame time is the time scale divided by 60 times the document's own speed sc. At 0.8, ten
// document frames take 8 clock frames; at 1 they take 10; with sc 2 a frame lasts 1 / 120 s.
TEST_F(SkeletalPlayer, FrameTimeIsTheTimeScaleOverSixtyTimesTheSpeed) {
  auto fast = play(straight(10), 0.8);
  EXPECT_DOUBLE_EQ(fast->frameTime(), 0.8 / 60);
  EXPECT_EQ(fast->endFrame(), 10);
  steps(7, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1) << "10 frames at 0.8 / 60 s end after 8 / 60 s";

  calls = 0;
  auto normal = play(straight(10), 1);
  steps(9, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1) << "a quarter longer at time scale 1";

  EXPECT_DOUBLE_EQ(play(straight(10, 2))->frameTime(), 1.0 / 120);
}

TEST_F(SkeletalPlayer, FramesOutOfStepWithTheDocumentDoNotDelayItsChain) {
  // Four segments of 3 frames: 0.2 s in all, reached in the 16th frame of 13 ms (0.208 s),
  // however much each segment's last frame overshoots.
  play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 3}, {.fi = 6}, {.fi = 9}, {.fi = 12}}}}, 13));
  // 15 frames of 13 ms make 195 ms, just short of the 200 ms the twelve document frames need.
  frames(15, 13);
  EXPECT_EQ(calls, 0);
  frames(1, 13);
  EXPECT_EQ(calls, 1);
}

// Zero, negative and not-a-number time scales all fall back to 1, and so does a document speed of
// zero or less. Otherwise the frame time would be zero, negative or undefined and the play could
// not advance.
TEST_F(SkeletalPlayer, AFrameTimeOfNothingCountsAsOne) {
  for (double accel : {0.0, -2.0, std::nan("")}) EXPECT_DOUBLE_EQ(play(straight(4), accel)->frameTime(), 1.0 / 60) << accel;
  EXPECT_DOUBLE_EQ(play(straight(4, 0))->frameTime(), 1.0 / 60);
  EXPECT_DOUBLE_EQ(play(straight(4, -1))->frameTime(), 1.0 / 60);
}

// Bone 1 has its first key frame at 6, so it stays at alpha 0 for six frames and then appears in
// that key frame's pose. Several plays of one document run together to show that each counts its
// own wait.
TEST_F(SkeletalPlayer, ALateFirstKeyFrameWaitsOnEveryConcurrentPlay) {
  const Value doc = skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 12}}},
                                 {.pictures = {"b.png"}, .keys = {{.fi = 6, .x = 30}, {.fi = 12, .x = 60}}}},
                                13);
  JsonAnimEffectPtr p[3] = {play(doc), play(doc), play(doc)};
  const double T = 1.0 / 60;
  steps(5, T);
  for (auto& x : p) EXPECT_EQ(bone(x, 1).alpha(), 0) << "still waiting";
  // A fourth play started now waits its own six frames.
  auto late = play(doc);
  // The sixth frame for the first three plays is only the first for the late one, which needs five
  // more.
  steps(1, T);
  for (auto& x : p) {
    EXPECT_EQ(bone(x, 1).alpha(), 1);
    EXPECT_EQ(bone(x, 1).x(), 30);
  }
  EXPECT_EQ(bone(late, 1).alpha(), 0);
  steps(4, T);
  EXPECT_EQ(bone(late, 1).alpha(), 0);
  steps(1, T);
  EXPECT_EQ(bone(late, 1).alpha(), 1);
}

// A rest scale of 1 or more counts less one before the key frame's scale is added, while a smaller
// one is added whole. So 1.2 with key 1 shows 0.2 + 1 = 1.2, but 0.5 with key 1 shows 1.5.
TEST_F(SkeletalPlayer, RestScaleCountsLessOneFromOneOn) {
  struct Case {
    double rest, key, shown;
  } cases[] = {{1, 1, 1}, {1.2, 1, 1.2}, {0.5, 1, 1.5}, {2, 0.5, 1.5}, {0.5, 0.5, 1}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(JsonAnimDoc::countedScale(c.rest) + c.key, c.shown);
    auto p = play(skeletalDoc({{.cX = c.rest, .cY = c.rest, .pictures = {"a.png"}, .keys = {{.fi = 0, .cX = c.key, .cY = c.key}, {.fi = 9}}}}, 10));
    EXPECT_DOUBLE_EQ(bone(p, 0).scaleX(), c.shown) << c.rest << " / " << c.key;
    EXPECT_DOUBLE_EQ(bone(p, 0).scaleY(), c.shown) << c.rest << " / " << c.key;
  }
}

// Rest and key values are summed: x is 10 + 5, rotation 0.5 + 0.25, and y is 20 + 7 with its sign
// turned, as the document's y axis points the other way from the display's. The pivot is half the
// 21 by 11 texture in whole numbers.
TEST_F(SkeletalPlayer, PoseFlipsYAddsRestValuesAndCentresOnWholeHalves) {
  auto p = play(skeletalDoc(
      {{.x = 10, .y = 20, .kX = 0.5, .pictures = {"a.png"}, .keys = {{.fi = 0, .x = 5, .y = 7, .kX = 0.25}, {.fi = 9}}}},
      10));
  auto& b = bone(p, 0);
  EXPECT_EQ(b.x(), 15);
  EXPECT_EQ(b.y(), -27);
  EXPECT_DOUBLE_EQ(b.rotation(), 0.75);
  EXPECT_EQ(b.pivotX(), 10) << "21 / 2 cut to a whole number";
  EXPECT_EQ(b.pivotY(), 5);
  EXPECT_FALSE(p->touchable());
}

// Alpha is the colour's a over 255, so 51 gives 0.2. The key frame at 10 has no colour and counts
// as 1, which puts frame 5 at 0.6. From there it falls to 0 at frame 20, so frame 15 shows 0.5.
TEST_F(SkeletalPlayer, AKeyFrameWithoutColourTweensBackToOpaque) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0, .a = 51}, {.fi = 10}, {.fi = 20, .a = 0}}}}, 21));
  EXPECT_NEAR(bone(p, 0).alpha(), 0.2, 1e-9);
  steps(5, 1.0 / 60);
  EXPECT_NEAR(bone(p, 0).alpha(), 0.6, 1e-6);
  steps(5, 1.0 / 60);
  EXPECT_NEAR(bone(p, 0).alpha(), 1, 1e-9);
  steps(5, 1.0 / 60);
  EXPECT_NEAR(bone(p, 0).alpha(), 0.5, 1e-6);
}

// With two pictures only the indexes 0 and 1 are valid; a negative index and ones past the end
// must fall back instead of reaching outside the list.
TEST_F(SkeletalPlayer, AnUnknownPictureIndexShowsTheFirstPicture) {
  for (int dI : {-1, 2, 7}) {
    auto p = play(skeletalDoc({{.pictures = {"a.png", "b.png"}, .keys = {{.fi = 0, .dI = dI}, {.fi = 9, .dI = dI}}}}, 10));
    EXPECT_EQ(bone(p, 0).texture(), assets.getTexture("a")) << dI;
  }
}

TEST_F(SkeletalPlayer, APictureShowsFromItsKeyFrameAndTheLastKeyFramesNeverShows) {
  auto p = play(skeletalDoc({{.pictures = {"a.png", "b.png", "c.png"},
                              .keys = {{.fi = 0, .dI = 0}, {.fi = 4, .x = 40, .dI = 1}, {.fi = 8, .x = 80, .dI = 1},
                                       {.fi = 12, .dI = 2}}}},
                            13));
  // Keeps the bone on the player after the end, so that b can still be read below.
  p->setOverIsClear(false);
  auto& b = bone(p, 0);
  const double T = 1.0 / 60;
  // The picture does not change ahead of its key frame: frame 3 still shows the first one, and
  // frame 4 switches.
  steps(3, T);
  EXPECT_EQ(b.texture(), assets.getTexture("a"));
  steps(1, T);
  EXPECT_EQ(b.texture(), assets.getTexture("b"));
  // A switch takes over the new texture's size and centre as well: 40 by 30 gives the pivot 20,
  // 15. A pivot kept from the 21 by 11 picture would place the bone off its point.
  EXPECT_EQ(b.width(), 40) << "the new texture's size";
  EXPECT_EQ(b.pivotX(), 20);
  EXPECT_EQ(b.pivotY(), 15);
  EXPECT_EQ(b.x(), 40);
  // The last key frame only gives the pose the final segment runs to, so its picture c is not
  // shown even at frame 12.
  steps(8, T);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(b.texture(), assets.getTexture("b")) << "the last key frame's picture";
}

// The middle bone starts late at frame 3 but has its place among the children from the beginning,
// so the stacking does not depend on when bones appear.
TEST_F(SkeletalPlayer, BoneZeroIsDrawnOnTop) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 9}}},
                             {.pictures = {"b.png"}, .keys = {{.fi = 3}, {.fi = 9}}},
                             {.pictures = {"c.png"}, .keys = {{.fi = 0}, {.fi = 9}}}},
                            10));
  ASSERT_EQ(p->numChildren(), 3) << "a waiting bone has its picture already";
  EXPECT_EQ(std::static_pointer_cast<platform::Image>(p->getChildAt(2))->texture(), assets.getTexture("a"));
  EXPECT_EQ(std::static_pointer_cast<platform::Image>(p->getChildAt(0))->texture(), assets.getTexture("c"));
}

// Length 11 makes 10 the end frame. Bone 0 stops at 4 without ending anything, bone 1 arrives at
// 10 and ends the play, and bone 2, authored up to 16, is cut off.
TEST_F(SkeletalPlayer, ThePlayEndsWhenTheFirstBoneReachesTheEndFrame) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 4}}},
                             {.pictures = {"b.png"}, .keys = {{.fi = 0}, {.fi = 10}}},
                             {.pictures = {"c.png"}, .keys = {{.fi = 0}, {.fi = 16}}}},
                            11));
  steps(9, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1) << "bone 1 reaches frame 10, the end frame";
  EXPECT_TRUE(p->isOver());
  EXPECT_EQ(p->parent(), nullptr) << "cleared at the end";
  EXPECT_EQ(p->numChildren(), 0);
  steps(30, 1.0 / 60);
  EXPECT_EQ(calls, 1);
  // Bone 2 still had six frames to run, so an empty juggler shows that ending the play took its
  // animation out too.
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

// Bone 0 reaches the end frame 10 and restarts the whole document, including bone 1, which had
// been resting since frame 4. The frame that reaches the end already shows the first poses again.
TEST_F(SkeletalPlayer, ALoopRestartsEveryBoneAtOnceWithoutCallback) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 10, .x = 100}}},
                             {.pictures = {"b.png"}, .keys = {{.fi = 0, .x = 5}, {.fi = 4, .x = 50}}}},
                            11),
                1, true);
  const double T = 1.0 / 60;
  steps(9, T);
  EXPECT_EQ(bone(p, 1).x(), 50) << "bone 1 keeps its last pose";
  steps(1, T);
  EXPECT_EQ(bone(p, 0).x(), 0);
  EXPECT_EQ(bone(p, 1).x(), 5);
  // Five more full cycles. The callback must stay silent and the children must not pile up, since
  // a loop ends only when it is cleared.
  steps(10 * 5, T);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(p->numChildren(), 2) << "pictures reused";
  EXPECT_EQ(p->parent(), root.get());
  // Clearing a loop takes it off its parent and out of the juggler without calling back.
  p->clear();
  EXPECT_EQ(p->parent(), nullptr);
  steps(20, T);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

// Bone 1 starts at frame 3. In the first cycle it is hidden while it waits; in later ones it stays
// visible where the last cycle left it, at x 70, and jumps to 7 when three frames of the new cycle
// have passed.
TEST_F(SkeletalPlayer, ALoopWaitsAgainKeepingTheEarlierPose) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 10}}},
                             {.pictures = {"b.png"}, .keys = {{.fi = 3, .x = 7}, {.fi = 6, .x = 70}}}},
                            11),
                1, true);
  const double T = 1.0 / 60;
  steps(10, T);  // the second cycle starts
  EXPECT_EQ(bone(p, 1).x(), 70);
  EXPECT_EQ(bone(p, 1).alpha(), 1);
  steps(2, T);
  EXPECT_EQ(bone(p, 1).x(), 70) << "the earlier pose until the wait is over";
  steps(1, T);
  EXPECT_EQ(bone(p, 1).x(), 7);
}

// With clearing at the end switched off, the callback still comes, but the player stays under its
// parent and its bone holds the last key frame's position and alpha.
TEST_F(SkeletalPlayer, KeepingTheLastPose) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 6, .x = 60, .a = 128}}}}, 7));
  p->setOverIsClear(false);
  steps(6, 1.0 / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(p->parent(), root.get());
  ASSERT_EQ(p->numChildren(), 1);
  EXPECT_EQ(bone(p, 0).x(), 60);
  EXPECT_NEAR(bone(p, 0).alpha(), 128 / 255.0, 1e-9);
}

// After two frames both bones are still waiting for their first key frames at 6 and 8. Clearing
// must drop these waits too, must not call back, and may be repeated.
TEST_F(SkeletalPlayer, ClearingDuringStartDelaysIsSafe) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 6}, {.fi = 9}}},
                             {.pictures = {"b.png"}, .keys = {{.fi = 8}, {.fi = 10}}}},
                            11));
  steps(2, 1.0 / 60);
  p->clear();
  p->clear();
  EXPECT_EQ(p->numChildren(), 0);
  steps(20, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

TEST_F(SkeletalPlayer, ThePlayerMayGoWhileItPlays) {
  {
    auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 3}, {.fi = 9}}}}, 10));
    // Takes the player out without disposing it. When the block ends the test holds no pointer to
    // it, while its wait for frame 3 is still running; nothing may call back later or stay in the
    // juggler.
    root->removeChildren(0, -1, false);
  }
  steps(20, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

// With a fly length above 0 the last bone becomes the mover. It goes from its rest x to rest x
// plus fly length, 20 + 425 = 445, and takes proportionally longer for it. Only its first segment
// counts: the key frame at x 300 is never flown to.
TEST_F(SkeletalPlayer, TheMovingBoneFliesToTheFlyLengthAndIsLowest) {
  // Bone x 20, authored end 120: the segment of 10 frames is stretched to 445 / 120 of its time.
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 40}}},
                             {.x = 20, .y = 33, .cX = 3, .pictures = {"b.png", "c.png"},
                              .keys = {{.fi = 5, .x = 0, .dI = 1, .kX = 0.3, .a = 10}, {.fi = 15, .x = 100}, {.fi = 20, .x = 300}}}},
                            41),
                1, false, 425);
  // Bone 0 ends the play at frame 40, shortly after the mover's arrival in frame 38, so the player
  // must be kept for the later checks.
  p->setOverIsClear(false);
  EXPECT_EQ(p->flyLen(), 425);
  auto& mover = static_cast<platform::Image&>(*p->getChildAt(0));
  EXPECT_EQ(mover.texture(), assets.getTexture("b")) << "its first picture, whatever dI says";
  EXPECT_EQ(mover.x(), 20);
  // The mover ignores much of what other bones read: rest y 33, scale 3, alpha 10 and the wait
  // until frame 5 all have no effect. Rotation is still taken from the key frame.
  EXPECT_EQ(mover.y(), 0);
  EXPECT_EQ(mover.alpha(), 1) << "shown from the start, colour not read";
  EXPECT_EQ(mover.scaleX(), 1);
  EXPECT_DOUBLE_EQ(mover.rotation(), 0.3);
  const double T = 1.0 / 60;
  // The stretched time is 10 * 445 / 120, about 37.08 frames, so the mover is still short of its
  // goal after 37 and arrives in the 38th.
  const int flight = static_cast<int>(std::ceil(10 * 445.0 / 120));  // 38 frames
  steps(flight - 1, T);
  EXPECT_LT(mover.x(), 445);
  steps(1, T);
  EXPECT_NEAR(mover.x(), 445, 1e-9);
  steps(10, T);
  EXPECT_NEAR(mover.x(), 445, 1e-9) << "stays at the fly length";
  EXPECT_EQ(mover.y(), 0);
}

// Rest x 20 and key x -20 put the authored end at 0, which cannot serve as the divisor of the
// stretch. The segment then keeps its 10 frames, and the bone still goes to 20 + 100 = 120.
TEST_F(SkeletalPlayer, AMovingSegmentAuthoredToZeroKeepsItsTime) {
  auto p = play(skeletalDoc({{.x = 20, .pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 10, .x = -20}}}}, 11), 1, false, 100);
  p->setOverIsClear(false);
  auto& mover = bone(p, 0);
  steps(10, 1.0 / 60);
  EXPECT_NEAR(mover.x(), 120, 1e-9);
  EXPECT_EQ(calls, 1);
}

// A fly length of 0 leaves the last bone an ordinary one: it ends at its authored 20 + 100, in its
// authored time.
TEST_F(SkeletalPlayer, WithoutAFlyLengthTheLastBonePlaysAsAuthored) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 10}}},
                             {.x = 20, .pictures = {"b.png"}, .keys = {{.fi = 0}, {.fi = 10, .x = 100}}}},
                            11),
                1, false, 0);
  p->setOverIsClear(false);
  steps(10, 1.0 / 60);
  EXPECT_EQ(bone(p, 1).x(), 120);
}

// The length 20 gives the end frame 19, but the bone stops at 4. The play then ends by time, after
// the full 20 frames and not at frame 19.
TEST_F(SkeletalPlayer, BonesThatNeverReachTheEndFrameEndAfterTheLength) {
  play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 4}}}}, 20));
  steps(19, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1);
}

// A bone needs a picture, key frames and a texture that the assets hold. The three lacking one of
// these get no child, and their key frames at 10 do not end the play either, so only the length of
// 11 frames does.
TEST_F(SkeletalPlayer, BonesThatCannotBeDrawnAreLeftOut) {
  auto p = play(skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 0}, {.fi = 8}}},
                             {.pictures = {}, .keys = {{.fi = 0}, {.fi = 10}}},
                             {.pictures = {"b.png"}, .keys = {}},
                             {.pictures = {"missing.png"}, .keys = {{.fi = 0}, {.fi = 10}}}},
                            11));
  EXPECT_EQ(p->numChildren(), 1);
  steps(10, 1.0 / 60);
  EXPECT_EQ(calls, 0);
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1) << "ended after the length, as no drawn bone reaches the end frame";
}

// The texts are well-formed JSON with the wrong shape, such as an object where a list belongs or
// text in place of a number. Each must show nothing and call back exactly once, one frame later,
// so that a caller has returned from play() before its callback runs.
TEST_F(SkeletalPlayer, ADocumentItCannotReadEndsOnTheNextFrame) {
  const char* bad[] = {
      R"([])",
      R"({"armature_data":{},"animation_data":[]})",
      R"({"armature_data":[],"animation_data":[]})",
      R"({"armature_data":[{"bone_data":[{"x":"1"}]}],"animation_data":[{"mov_data":[{"dr":5,"mov_bone_data":[]}]}]})",
      R"({"armature_data":[{"bone_data":[]}],"animation_data":[{"mov_data":[{"dr":"5","mov_bone_data":[]}]}]})",
      R"({"armature_data":[{"bone_data":[{}]}],"animation_data":[{"mov_data":[{"dr":5,"mov_bone_data":[{"frame_data":{}}]}]}]})",
      R"({"armature_data":[{"bone_data":[{"display_data":[{"name":"a.png"}]}]}],"animation_data":[{"mov_data":[{"dr":5,"mov_bone_data":[{"frame_data":[{"fi":0,"color":3}]}]}]}]})",
      R"({"armature_data":[{"bone_data":[{"display_data":{}}]}],"animation_data":[{"mov_data":[{"dr":5,"mov_bone_data":[]}]}]})",
  };
  std::string traced;
  // Tracing is global: its former state is kept for the end, and the sink must go before the local
  // string it writes to does.
  const bool wasOn = platform::Trace::enabled();
  platform::Trace::setEnabled(true);
  platform::Trace::setSink([&](std::string_view, std::string_view m) { traced += std::string(m) + "\n"; });
  for (const char* text : bad) {
    calls = 0;
    auto p = play(testsupport::J(text));
    EXPECT_EQ(p->numChildren(), 0) << text;
    EXPECT_EQ(calls, 0) << "never from inside play: " << text;
    steps(1, 1.0 / 60);
    EXPECT_EQ(calls, 1) << text;
    steps(3, 1.0 / 60);
    EXPECT_EQ(calls, 1) << text;
  }
  // Missing altogether, and looping.
  calls = 0;
  auto p = std::make_shared<JsonAnimEffect>();
  p->play({"nothing", &assets, false, platform::Callback<>::anonymous([this] { ++calls; })});
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1);
  auto looping = play(testsupport::J("{}"), 1, true);
  steps(5, 1.0 / 60);
  // The count is still that of the missing document before: an unreadable looping document is over
  // without a callback, and it does not start again every frame.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(looping->isOver());
  platform::Trace::setSink({});
  platform::Trace::setEnabled(wasOn);
  EXPECT_NE(traced.find("nothing"), std::string::npos) << traced;
}

// Huge but accepted numbers must still give a play that ends: with a negative length it is over
// within three frames although the key frames lie a billion frames apart. A coordinate of 1e308 is
// beyond what is accepted.
TEST_F(SkeletalPlayer, ExtremeNumbersPlayWithoutFault) {
  auto p = play(testsupport::J(
      R"({"armature_data":[{"bone_data":[{"display_data":[{"name":"a.png"}],"cX":1e9}]}],)"
      R"("animation_data":[{"mov_data":[{"dr":-5,"sc":1e-9,"mov_bone_data":[{"frame_data":[)"
      R"({"fi":1e9,"x":1e9},{"fi":-1e9,"x":-1e9,"dI":9e8}]}]}]}]})"));
  EXPECT_EQ(p->numChildren(), 1);
  steps(3, 1.0 / 60);
  EXPECT_EQ(calls, 1) << "no bone reaches the end frame of a movement without length";
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
  // Past the range a document means nothing: it ends as one that cannot be read.
  calls = 0;
  play(testsupport::J(
      R"({"armature_data":[{"bone_data":[{"display_data":[{"name":"a.png"}],"x":1e308}]}],)"
      R"("animation_data":[{"mov_data":[{"dr":5,"mov_bone_data":[{"frame_data":[{"fi":0},{"fi":4}]}]}]}]})"));
  steps(1, 1.0 / 60);
  EXPECT_EQ(calls, 1);
}

// The text of the document is taken before a looping play with a fly length and compared after
// clear(). The same document may serve several plays, so the player has to keep its stretched
// times and positions to itself.
TEST_F(SkeletalPlayer, TheDocumentIsNeverWritten) {
  const Value doc = skeletalDoc({{.pictures = {"a.png"}, .keys = {{.fi = 2}, {.fi = 9, .x = 5}}}}, 10);
  const std::string before = platform::json::stringify(doc);
  auto p = play(doc, 1, true, 30);
  steps(25, 1.0 / 60);
  p->clear();
  EXPECT_EQ(platform::json::stringify(doc), before);
}

}  // namespace
