// The tutorial's art in the generated pack: the atlas "guide" with every picture the tip box, the
// dialogue box and the hand take, loaded the way the login chain loads it; the tip's arrow touching
// the tip's position in both directions (pixel probes on the real pictures); the formation
// lessons' hand picture; and the highlight ring's 183-point frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/common/guide/GuideAtlas.h"
#include "modules/common/guide/GuideTalk.h"
#include "support/display/RenderFixture.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using modules::common::guide::GuideArrow;
using modules::common::guide::GuideAtlas;
using testsupport::packDir;

namespace {

class TutorialPack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    GuideAtlas::reset();
  }
  void TearDown() override {
    GuideAtlas::reset();
    OnThePackTest::TearDown();
  }
  // As the login chain does, and as a widget built without the atlas does.
  void loadAtlas() {
    auto& am = core::Global::assetManager();
    am.enqueueWithNameByATF(GuideAtlas::ATF, std::nullopt, true, true);
    am.enqueue(GuideAtlas::XML);
    am.loadQueue([](double) {});
    ASSERT_TRUE(pumpUntil([] { return GuideAtlas::ready() && !core::Global::assetManager().hasWaitRes(); }));
  }
};

TEST_F(TutorialPack, TheAtlasHoldsEveryPictureOfTheWidgets) {
  loadAtlas();
  if (HasFatalFailure()) return;
  for (const char* n : {"guideTipsBg", "guideTipsArrow1", "guideTipsArrow2", "guideBg", "guidePepole", "guidePepole1"})
    EXPECT_TRUE(GuideAtlas::texture(n)) << n;
  EXPECT_GE(GuideAtlas::textures("shou_").size(), 2u);
  // The dialogue box stretches from a slice at (40, 42).
  const auto bg = GuideAtlas::texture("guideBg");
  ASSERT_TRUE(bg);
  EXPECT_GT(bg->width(), 41);
  EXPECT_GT(bg->height(), 43);
  EXPECT_TRUE(fs::exists(packDir() / "Resource/common/guide/hand.png"));
}

TEST_F(TutorialPack, TheArrowTouchesTheTipsPositionInBothDirections) {
  loadAtlas();
  if (HasFatalFailure()) return;
  testsupport::RenderFixture render;
  ASSERT_TRUE(render.ok());
  auto up = std::make_shared<GuideArrow>("进入冲穴", "top");
  up->setPosition(200, 300);
  auto down = std::make_shared<GuideArrow>("    点此进入排行榜", "bottom");
  down->setPosition(420, 700);
  render.stage().addChild(up);
  render.stage().addChild(down);
  auto snap = render.snap();
  ASSERT_TRUE(snap && snap->ok());
  const std::uint32_t gold = 0xF1DF1C;
  // The point's own pixel is the arrow's; the pixel just past it is not.
  EXPECT_TRUE(snap->at(200, 300).near(gold, 8)) << snap->at(200, 300).text();
  EXPECT_FALSE(snap->at(200, 298).near(gold, 40)) << snap->at(200, 298).text();
  EXPECT_FALSE(snap->at(198, 301).near(gold, 40)) << snap->at(198, 301).text();
  EXPECT_TRUE(snap->at(420, 699).near(gold, 8)) << snap->at(420, 699).text();
  EXPECT_FALSE(snap->at(420, 701).near(gold, 40)) << snap->at(420, 701).text();
  EXPECT_EQ(down->label()->text(), "    点此进入排行榜");
  render.stage().removeChildren(0, -1, true);
}

TEST_F(TutorialPack, TheRingsFramesAre183Points) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Resource/common/roundLight/roundLight.xml").c_str()));
  std::set<std::string> seen;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) {
    const std::string name = t.attribute("name").as_string();
    if (!name.starts_with("light")) continue;
    seen.insert(name);
    EXPECT_EQ(t.attribute("width").as_int(), 183) << name;
    EXPECT_EQ(t.attribute("height").as_int(), 183) << name;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"light1", "light2", "light3", "light4", "light5"}));
}

}  // namespace
