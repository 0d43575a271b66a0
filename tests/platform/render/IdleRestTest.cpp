// An idle client rests: a frame that would draw what the last one drew is not drawn again, and
// every change of the stage (moves, tweens, colours, texts, visibility) is still drawn at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "support/display/RenderFixture.h"

namespace {

class IdleRest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render.ok());
    // A loaded machine may take over a second between two frames: that must not make them whole.
    render.renderer().setKeptFrameMaxAgeMs(UINT64_MAX);
    quad = std::make_shared<platform::Quad>(100, 100, 0x3366CC);
    render.stage().addChild(quad);
    render.renderer().frame(render.stage());
  }
  // Draws one loop frame; true when it was drawn.
  bool frame() {
    const auto before = render.renderer().framesDrawn();
    render.renderer().frame(render.stage());
    return render.renderer().framesDrawn() == before + 1;
  }

  testsupport::RenderFixture render;
  std::shared_ptr<platform::Quad> quad;
};

}  // namespace

TEST_F(IdleRest, AnUnchangedStageIsNotDrawnAgain) {
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frame());
  EXPECT_EQ(render.renderer().framesRested(), 2u);
  // Resting off: every frame draws.
  render.renderer().setRestWhenUnchanged(false);
  EXPECT_TRUE(frame());
  EXPECT_TRUE(frame());
}

TEST_F(IdleRest, EveryKindOfChangeIsDrawn) {
  auto text = std::make_shared<platform::TextField>(200, 40, "甲");
  render.stage().addChild(text);
  EXPECT_TRUE(frame()) << "a child added";
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved", [&] { quad->setX(10); }},
      {"scaled", [&] { quad->setScaleX(1.5); }},
      {"rotated", [&] { quad->setRotation(0.3); }},
      {"faded", [&] { quad->setAlpha(0.5); }},
      {"recoloured", [&] { quad->setColor(0xCC3333); }},
      {"hidden", [&] { quad->setVisible(false); }},
      {"shown", [&] { quad->setVisible(true); }},
      {"text changed", [&] { text->setText("乙"); }},
      {"removed", [&] { text->removeFromParent(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(frame()) << what;
    EXPECT_FALSE(frame()) << what << ", then nothing";
  }
}

TEST_F(IdleRest, ATweenOnTheStageDrawsEveryFrame) {
  auto tween = platform::Tween::create(1.0);
  tween->animate(quad, &platform::DisplayObject::x, &platform::DisplayObject::setX, 300.0);
  int drawn = 0;
  for (int i = 0; i < 30; ++i) {
    tween->advanceTime(1.0 / 60);
    drawn += frame();
  }
  EXPECT_EQ(drawn, 30);
  // Once it is over the stage rests again.
  tween->advanceTime(1.0);
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
}
