// The waterfall: its four pictures loop at 12 frames a second once all have arrived; leaving the
// stage stops it and releases them; a missing picture leaves it empty.
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "core/Config.h"
#include "modules/home/PubuMv.h"
#include "platform/anim/Juggler.h"
#include "support/assets/TempAppDir.h"

using modules::home::PubuMv;

namespace {

class PubuMvTest : public hometest::HomeScreenTest {
 protected:
  static std::string path(int i) { return core::Config::RES_PATH + "UIHome/pubu" + std::to_string(i) + ".png"; }
  bool serve(int i) { return fetcher->succeed(path(i), testsupport::makePng(60, 200, 0xff80c0ffu - i * 0x100u)); }
  std::shared_ptr<PubuMv> placed() {
    auto p = std::make_shared<PubuMv>();
    layers.sceneLayer->addChild(p);
    return p;
  }
};

}  // namespace

TEST_F(PubuMvTest, LoopsItsFourPicturesOnceAllHaveArrived) {
  auto pubu = placed();
  EXPECT_FALSE(pubu->touchable());
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(serve(i)) << i;
  frame();
  EXPECT_FALSE(pubu->clip()) << "three of four";
  ASSERT_TRUE(serve(4));
  frame();
  auto clip = pubu->clip();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->numFrames(), 4);
  EXPECT_DOUBLE_EQ(clip->fps(), 12);
  EXPECT_TRUE(clip->loop());
  EXPECT_TRUE(platform::Juggler::main().contains(clip.get()));
  clip->setCurrentFrame(0);
  frame(200);  // 2.4 frames at 12 a second
  EXPECT_EQ(clip->currentFrame(), 2);
  frame(200);
  EXPECT_EQ(clip->currentFrame(), 0) << "wrapped after four";

  pubu->removeFromParent();
  EXPECT_FALSE(platform::Juggler::main().contains(clip.get()));
  EXPECT_FALSE(pubu->clip());
  EXPECT_EQ(pubu->numChildren(), 0);
  // Back on the stage it stays empty: its pictures are gone.
  layers.sceneLayer->addChild(pubu);
  frames(10);
  EXPECT_FALSE(pubu->clip());
  pubu->removeFromParent(true);
}

TEST_F(PubuMvTest, AMissingPictureShowsNothing) {
  auto pubu = placed();
  ASSERT_TRUE(serve(1));
  ASSERT_TRUE(fetcher->fail(path(2), "not found"));
  ASSERT_TRUE(serve(3));
  ASSERT_TRUE(serve(4));
  frames(3);
  EXPECT_FALSE(pubu->clip());
  EXPECT_EQ(pubu->numChildren(), 0);
  pubu->removeFromParent(true);
}

TEST_F(PubuMvTest, LeavingTheStageBeforeTheLoadCancelsIt) {
  auto pubu = placed();
  ASSERT_TRUE(serve(1));
  pubu->removeFromParent();
  for (int i = 2; i <= 4; ++i) EXPECT_FALSE(fetcher->isOpen(path(i))) << "abandoned: " << i;
  frames(3);
  EXPECT_FALSE(pubu->clip());
  EXPECT_EQ(pubu->numChildren(), 0);
}
