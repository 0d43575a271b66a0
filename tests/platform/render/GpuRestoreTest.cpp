// A GPU reset: SDL reports it, the next frame uploads every texture again from its kept pixels.
#include <gtest/gtest.h>

#include <vector>

#include "core/CustomAssetManager.h"
#include "platform/display/Image.h"
#include "platform/texture/TextureSource.h"
#include "support/display/RenderFixture.h"

using testsupport::RenderFixture;

namespace {

// What a lost device leaves: the GPU copy no longer holds the picture.
void wipeGpuCopy(const platform::TexturePtr& t) {
  // Only the GPU texture is overwritten here; the pixels kept by the source stay as they were, and
  // a restore uploads from those.
  SDL_Texture* gpu = t->source()->bind();
  ASSERT_NE(gpu, nullptr);
  std::vector<std::uint32_t> black(static_cast<std::size_t>(t->source()->width() * t->source()->height()), 0xFF000000);
  // The pitch is in bytes, four to a pixel: 160 for a texture 40 wide.
  ASSERT_EQ(SDL_UpdateTexture(gpu, nullptr, black.data(), t->source()->width() * 4), 0) << SDL_GetError();
}

// Pushing an event runs SDL's event watches at once, and the flush then takes it off the queue.
// The report therefore reaches a watch but no later poll.
void reportReset(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
  SDL_FlushEvent(type);
}

class GpuRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.ok());
    a = testsupport::patternTexture(40, 40, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0xFF00FF00u; });
    b = testsupport::solidTexture(40, 40, 0x0000FF);
    auto ia = std::make_shared<platform::Image>(a);
    auto ib = std::make_shared<platform::Image>(b);
    ib->setX(100);
    fx.stage().addChild(ia);
    fx.stage().addChild(ib);
  }
  // The setting is static and would otherwise carry over into the next test.
  void TearDown() override { platform::Renderer::setRestoresLostTextures(false); }
  // Taking the snapshot draws a frame, so after a reported reset this is also the step that brings
  // the textures back.
  void expectPictures(const char* when) {
    auto s = fx.snap();
    ASSERT_TRUE(s->ok());
    EXPECT_TRUE(s->at(5, 5).near(0xFF0000)) << when << " " << s->at(5, 5).text();
    EXPECT_TRUE(s->at(35, 5).near(0x00FF00)) << when << " " << s->at(35, 5).text();
    EXPECT_TRUE(s->at(120, 20).near(0x0000FF)) << when << " " << s->at(120, 20).text();
  }
  RenderFixture fx;
  platform::TexturePtr a, b;
};

TEST_F(GpuRestore, AReportedResetRedrawsEveryTextureWithItsPixels) {
  // Each round switches restoring on, wipes both textures and expects them back, so the second
  // event type starts from intact pictures.
  for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
    SCOPED_TRACE(type);
    platform::Renderer::setRestoresLostTextures(true);
    expectPictures("before");
    wipeGpuCopy(a);
    wipeGpuCopy(b);
    EXPECT_TRUE(fx.snap()->at(5, 5).near(0x000000));  // the loss shows
    reportReset(type);
    expectPictures("after the reset");
  }
}

// Restoring is off here, so the wiped picture stays black even after the report.
TEST_F(GpuRestore, WithoutBeingAskedAResetIsOnlyTraced) {
  expectPictures("before");
  wipeGpuCopy(a);
  reportReset(SDL_RENDER_DEVICE_RESET);
  EXPECT_TRUE(fx.snap()->at(5, 5).near(0x000000));
}

TEST_F(GpuRestore, TheAssetManagerAnnouncesTheRestoreOnce) {
  platform::Renderer::setRestoresLostTextures(true);
  core::CustomAssetManager am;
  am.addTexture("a", a);
  am.addTexture("b", b);
  int restored = 0;
  am.addEventListener(core::CustomAssetManager::TEXTURES_RESTORED,
                      platform::EventListener::anonymous([&](platform::Event&) { ++restored; }));
  expectPictures("before");
  wipeGpuCopy(a);
  reportReset(SDL_RENDER_DEVICE_RESET);
  expectPictures("after the reset");
  // Two textures are restored, but the listener hears of it once.
  EXPECT_EQ(restored, 1);
  fx.snap();
  EXPECT_EQ(restored, 1);  // a frame without a reset restores nothing
  // A disposed texture is not brought back.
  b->dispose();
  // Only the first texture is left to restore. A direct call announces the restore too, hence the
  // second event.
  EXPECT_EQ(fx.renderer().restoreTextures(), 1 + 0);
  EXPECT_EQ(restored, 2);
}

}  // namespace
