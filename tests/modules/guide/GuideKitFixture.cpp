/*
 * Gives each tutorial-kit test a clean 640 x 960 stage on virtual time and lets the test decide
 * when the pictures exist. SetUp leaves no atlas registered, so a test that wants pictures calls
 * putAtlas before it builds widgets. TearDown empties the stage first and then clears what is
 * reached through globals.
 */
#include "modules/guide/GuideKitFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/guide/GuideAtlas.h"
#include "platform/anim/Juggler.h"
#include "platform/texture/TextureAtlas.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

namespace guidetest {

namespace {
struct Piece {
  const char* name;
  int x, y, w, h;
};
// Arrows 24 x 25, box 312 x 62, dialogue 80 x 90 (stretched), portraits 120 x 140, hand 60 x 70.
const Piece kPieces[] = {
    {"guideTipsArrow1", 0, 0, 24, 25},   {"guideTipsArrow2", 30, 0, 24, 25}, {"guideTipsBg", 0, 30, 312, 62},
    {"guideBg", 320, 0, 80, 90},          {"guidePepole", 0, 100, 120, 140}, {"guidePepole1", 130, 100, 120, 140},
    {"shou_1", 260, 100, 60, 70},         {"shou_2", 330, 100, 60, 70},
};
}  // namespace

void GuideKitTest::SetUp() {
  VirtualTimeTest::SetUp();
  testsupport::registerGameFace();
  modules::common::guide::GuideAtlas::reset();
  dropAtlas();
  stage = std::make_shared<platform::Stage>();
  stage->setStageSize(640, 960);
}

void GuideKitTest::TearDown() {
  if (stage) stage->removeChildren(0, -1, true);
  stage.reset();
  dropAtlas();
  modules::common::guide::GuideAtlas::reset();
  // The asset queue and the main juggler are shared, so loads or tweens left here would run on in
  // the next test.
  core::Global::assetManager().purgeQueue();
  platform::Juggler::main().purge();
  VirtualTimeTest::TearDown();
}

void GuideKitTest::putAtlas() {
  // Every region has to fit this sheet; the portraits reach lowest, at 100 + 140 = 240 of 256.
  auto sheet = testsupport::solidTexture(512, 256, 0x3080C0);
  auto atlas = std::make_shared<platform::TextureAtlas>(sheet);
  for (const auto& p : kPieces) atlas->addRegion(p.name, platform::Rectangle{double(p.x), double(p.y), double(p.w), double(p.h)});
  core::Global::assetManager().addTextureAtlas(modules::common::guide::GuideAtlas::NAME, atlas);
}

void GuideKitTest::dropAtlas() {
  core::Global::assetManager().removeTextureAtlas(modules::common::guide::GuideAtlas::NAME, false);
}

}  // namespace guidetest
