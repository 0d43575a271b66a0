// The loop drives the display: its render step draws the stage, its frame clock steps clips.
#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "platform/display/MovieClip.h"
#include "platform/render/RenderStep.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "support/display/RenderFixture.h"

using namespace platform;

namespace {

TEST(LoopIntegration, RenderStepDrawsTheStageAndClipsFollowTheFrameClock) {
  testsupport::RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  Clock::instance().useVirtual(0);
  Loop::instance().resync();
  auto red = testsupport::solidTexture(10, 10, 0xFF0000), blue = testsupport::solidTexture(10, 10, 0x0000FF);
  auto clip = std::make_shared<MovieClip>(std::vector<TexturePtr>{red, blue}, 10);
  fx.stage().addChild(clip);
  Juggler::main().add(clip);
  installRenderStep(fx.renderer(), fx.stagePtr());

  Loop::instance().step(50);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_GT(fx.renderer().lastQuads(), 0);
  Loop::instance().step(60);  // 0.11 s in: the second frame
  EXPECT_EQ(clip->currentFrame(), 1);
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(5, 5).near(0x0000FF));

  fx.renderer().setRendering(false);
  const int before = fx.renderer().lastQuads();
  fx.stage().addChild(std::make_shared<MovieClip>(std::vector<TexturePtr>{red}));
  Loop::instance().step(16);
  EXPECT_EQ(fx.renderer().lastQuads(), before);  // nothing drawn while rendering is off

  Juggler::main().remove(clip.get());
  uninstallRenderStep();
  Clock::instance().useReal();
}

}  // namespace
