// The drifting words on the virtual clock: nothing before the atlas, the first word's cycle,
// exactly ten tweens for as long as the layer runs, touches passing through, and a layer
// released before its atlas.
#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "support/chuangdang/StageFixture.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

class StageWordsTest : public testsupport::StageTest {};

TEST_F(StageWordsTest, EmptyUntilTheAtlasThenTheFirstWordsCycle) {
  holdFile("Resource/chuangdang/eword.png");
  auto words = std::make_shared<cd::WordEffect>();
  stage->addChild(words);
  settle();
  EXPECT_EQ(words->numChildren(), 0);
  EXPECT_FALSE(words->running());
  releaseFiles();
  ASSERT_TRUE(pumpUntil([&] {
    frame(0.001);
    return words->running();
  }));
  ASSERT_EQ(words->numChildren(), 10);
  auto w1 = words->words[0];
  EXPECT_DOUBLE_EQ(w1->alpha(), 0);
  EXPECT_DOUBLE_EQ(w1->y(), 130);
  frames(15, 20);  // 0.3 s: the delay
  EXPECT_NEAR(w1->alpha(), 0, 1e-4) << "invisible through its delay";
  frames(25, 20);  // 0.8 s: the first step done
  EXPECT_NEAR(w1->y(), 120, 1e-6);
  EXPECT_NEAR(w1->alpha(), 1, 1e-6);
  EXPECT_DOUBLE_EQ(words->words[4]->scaleX(), 0.7);
  EXPECT_DOUBLE_EQ(words->words[5]->scaleX(), 1.2);
  // One cycle of word 1 is 0.3 + 5.3 s: at each new start it stands invisible at its start point.
  bool sawRestart = false;
  for (int i = 0; i < 3000; ++i) {
    frame(20);
    if (w1->y() == 130) {
      EXPECT_NEAR(w1->alpha(), 0, 1e-9);
      sawRestart = true;
    }
    EXPECT_EQ(platform::Juggler::main().size(), 10u);
  }
  EXPECT_TRUE(sawRestart);
  words->dispose();
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

TEST_F(StageWordsTest, TouchesPassThroughToTheCarousel) {
  enter(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  ASSERT_TRUE(waitShown());
  settle(30);
  auto words = module()->view()->words;
  ASSERT_TRUE(words->running());
  EXPECT_EQ(words->y(), 550);
  EXPECT_EQ(words->hitTest({300, 100}), nullptr);
  // A drag across the words' band still moves the carousel.
  drag(320, {390}, 600);
  auto m = list().middle();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->nowData["node_id"].toInt(), 101);
}

TEST_F(StageWordsTest, ReleasedBeforeItsAtlasStartsNothing) {
  holdFile("Resource/chuangdang/eword.png");
  auto words = std::make_shared<cd::WordEffect>();
  stage->addChild(words);
  settle();
  words->removeFromParent();
  words->dispose();
  EXPECT_FALSE(words->assets().isLoading());
  EXPECT_EQ(words->assets().numQueuedAssets(), 0u);
  releaseFiles();
  settle(30);
  EXPECT_FALSE(words->running());
  EXPECT_EQ(words->numChildren(), 0);
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

}  // namespace
