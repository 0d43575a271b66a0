/*
 * Tries the screen check on a small stage built by hand, where the right answer is known
 * beforehand. The fixture's build() puts up the picture and the modules, passing() describes them
 * truthfully, and check() hands both to screenStep. The failure table then changes either the
 * screen or the description and looks for the message that must name the difference. Since clear()
 * and build() can run again and again, each table case starts from the same untouched screen. The
 * remaining tests cover limits: how little drawing counts as a frame, when a hidden current module
 * is accepted, and where a stage area ends.
 */
#include "support/screen/ScreenCheck.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/text/TextFixtures.h"

namespace {

using platform::Image;
using platform::Sprite;
using platform::TextField;
using testsupport::ScreenStep;

// A small screen: a patterned backdrop, a panel with a nine-slice frame and a clip, and a label
// in markup, with "home.Home" current and shown and "fight.Fight" entered over it.
class ScreenCheckTest : public ::testing::Test {
 public:
  // Order matters: build() sets text in the game face and adds to the stage owned by render, so
  // both must be ready first. A failed ASSERT returns before build().
  void SetUp() override {
    testsupport::registerGameFace();
    render = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render->ok());
    build();
  }
  // The stage is emptied while its renderer still exists. gtest runs this after a failed SetUp
  // too, which is why clear() asks whether render is set.
  void TearDown() override {
    clear();
    render.reset();
  }
  void build() {
    core::ModuleManager::reset();
    testsupport::StubModules::reset();
    testsupport::StubModules::registerNames({"home.Home", "fight.Fight", "bag.Bag"});
    core::ModuleManager::switchModule("home.Home");
    core::ModuleManager::enterModule("fight.Fight");

    own.addTexture("backdrop", testsupport::patternTexture(640, 960, [](int x, int y) {
                     // Squares of 40 pixels in two colours: (0,0) gives 0, the darker one, and
                     // (40,0) gives 1, the lighter. With two colours the frame cannot be taken for
                     // a uniform one.
                     return 0xFF000000u | (((x / 40 + y / 40) % 2) ? 0x406080u : 0x203040u);
                   }));
    own.addTexture("sheet", testsupport::solidTexture(64, 64, 0xC08040));
    // Both regions are cut from one plain sheet, so "frame" and "clipFrame" look alike and differ
    // only in their place on it.
    own.addTexture("frame", platform::Texture::fromTexture(own.getTexture("sheet"), {0, 0, 32, 32}));
    own.addTexture("clipFrame", platform::Texture::fromTexture(own.getTexture("sheet"), {32, 32, 32, 32}));
    // Known to the manager but not put on the stage by build(), so a case can tell "not on screen"
    // from "in none of the managers".
    own.addTexture("spare", testsupport::solidTexture(20, 20, 0x00FF00));

    stage().addChild(std::make_shared<Image>(own.getTexture("backdrop")));
    panel = std::make_shared<Sprite>();
    panel->setX(100);
    panel->setY(200);
    stage().addChild(panel);
    auto frame = std::make_shared<platform::NineSliceImage>(own.getTexture("frame"), platform::Rectangle{8, 8, 16, 16});
    frame->setSize(300, 200);
    panel->addChild(frame);
    // A region made again from the sheet: another texture object, the same pixels.
    auto clip = std::make_shared<platform::MovieClip>(std::vector<platform::TexturePtr>{
        platform::Texture::fromTexture(own.getTexture("sheet"), {32, 32, 32, 32})});
    clip->setX(20);
    panel->addChild(clip);
    label = std::make_shared<TextField>(260, 40);
    // The markup cuts the sentence into separately styled runs. passing() asks for the whole
    // sentence across those runs and for "欢迎", which is one run alone.
    label->setHtmlText("<font color='#ffcc00'>少侠</font>，<b>欢迎</b>回来");
    label->setY(100);
    panel->addChild(label);
  }
  // Takes down what build() made, the stage's children before the textures they draw. panel and
  // label keep pointing at the old objects until build() replaces them.
  void clear() {
    if (render) stage().removeChildren(0, -1, true);
    core::ModuleManager::reset();
    testsupport::StubModules::reset();
    own.purge();
    detached.reset();
  }
  platform::Stage& stage() { return render->stage(); }
  // Returns a new description on each call, so a test may spoil its own copy. It names own as the
  // manager because the fixture's textures are not in the shared one.
  ScreenStep passing() {
    ScreenStep s;
    s.module = "home.Home";
    s.shown = {"fight.Fight"};
    s.textures = {"backdrop", "frame", "clipFrame"};
    s.texts = {"少侠，欢迎回来", "欢迎"};
    s.managers = {&own};
    s.png = "screen-check-fixture.png";
    return s;
  }
  bool check(const ScreenStep& s) { return testsupport::screenStep(render->renderer(), stage(), s); }

  std::unique_ptr<testsupport::RenderFixture> render;
  platform::assets::AssetManager own;
  std::shared_ptr<Sprite> panel;
  std::shared_ptr<TextField> label;
  // Keeps a tree that is not on the stage alive while the check runs.
  std::shared_ptr<Sprite> detached;
};

TEST_F(ScreenCheckTest, PassesOnTheFixtureScreenAndWritesThePng) {
  const std::string path = testsupport::outputPath("screen-check-fixture.png");
  // A picture left by an earlier run would satisfy the exists() check below.
  std::remove(path.c_str());
  EXPECT_TRUE(check(passing()));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ScreenCheckTest, SharedManagerIsTheDefault) {
  ScreenStep s;
  EXPECT_EQ(s.managers, std::vector<const platform::assets::AssetManager*>{&core::Global::assetManager()});
}

// change may alter the screen through the fixture, the description, or both; reported is a part of
// the failure message that must appear.
struct Case {
  const char* what;
  std::function<void(ScreenCheckTest&, ScreenStep&)> change;
  const char* reported;
};

TEST_F(ScreenCheckTest, FailsNamingWhatIsMissing) {
  const Case cases[] = {
      {"blank stage", [](ScreenCheckTest& t, ScreenStep& s) {
         t.stage().removeChildren(0, -1, true);
         // Nothing can be found on an empty stage, so these expectations go and the uniform frame
         // is what remains to report.
         s.textures.clear();
         s.texts.clear();
       }, "the frame is uniform"},
      {"texture only on a hidden image", [](ScreenCheckTest& t, ScreenStep& s) {
         auto i = std::make_shared<Image>(t.own.getTexture("spare"));
         i->setVisible(false);
         t.stage().addChild(i);
         s.textures = {"spare"};
       }, "texture spare is not on screen"},
      {"texture only off the stage's area", [](ScreenCheckTest& t, ScreenStep& s) {
         auto i = std::make_shared<Image>(t.own.getTexture("spare"));
         // The stage is 640 wide and the image 20, so it covers 650 to 670, wholly past the right
         // edge.
         i->setX(650);
         t.stage().addChild(i);
         s.textures = {"spare"};
       }, "texture spare is not on screen"},
      {"texture only in a tree off the stage", [](ScreenCheckTest& t, ScreenStep& s) {
         t.detached = std::make_shared<Sprite>();
         t.detached->addChild(std::make_shared<Image>(t.own.getTexture("spare")));
         s.textures = {"spare"};
       }, "texture spare is not on screen"},
      {"texture under a transparent parent", [](ScreenCheckTest& t, ScreenStep& s) {
         // The images keep their own alpha; only the parent's is 0. The backdrop is not in the
         // panel and is still found.
         t.panel->setAlpha(0);
         s.texts.clear();
       }, "texture frame is not on screen"},
      {"texture in no manager", [](ScreenCheckTest&, ScreenStep& s) { s.textures = {"nosuch"}; },
       "texture nosuch is in none of the managers"},
      {"text inside an invisible parent", [](ScreenCheckTest& t, ScreenStep& s) {
         // Both expected texts sit in the panel's label, so two problems arise, and the single
         // failure must include the one about "欢迎".
         t.panel->setVisible(false);
         s.textures = {"backdrop"};
       }, "text \"欢迎\" is not on screen"},
      {"text that is not shown", [](ScreenCheckTest&, ScreenStep& s) { s.texts = {"再见"}; },
       "text \"再见\" is not on screen"},
      {"markup is no text", [](ScreenCheckTest&, ScreenStep& s) { s.texts = {"<b>"}; },
       "text \"<b>\" is not on screen"},
      {"another current module", [](ScreenCheckTest&, ScreenStep& s) { s.module = "bag.Bag"; },
       "the current module is home.Home, not bag.Bag"},
      {"current module hidden", [](ScreenCheckTest&, ScreenStep&) {
         core::ModuleManager::getModule("home.Home", false)->hide();
       }, "the current module home.Home is not shown"},
      {"module of shown that is hidden", [](ScreenCheckTest&, ScreenStep&) {
         core::ModuleManager::getModule("fight.Fight", false)->hide();
       }, "module fight.Fight is hidden, not shown"},
      {"module of shown that is not there", [](ScreenCheckTest&, ScreenStep& s) { s.shown = {"bag.Bag"}; },
       "module bag.Bag is not registered"},
      {"module of hidden that shows", [](ScreenCheckTest&, ScreenStep& s) {
         s.shown.clear();
         s.hidden = {"fight.Fight"};
       }, "module fight.Fight is shown, not hidden"},
      {"current module named hidden but shown", [](ScreenCheckTest&, ScreenStep& s) { s.hidden = {"home.Home"}; },
       "the current module home.Home is shown, not hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    build();
    ScreenStep s = passing();
    c.change(*this, s);
    // The macro demands exactly one non-fatal failure containing the text, so a check that passes,
    // or fails more than once, fails the case.
    EXPECT_NONFATAL_FAILURE(check(s), c.reported);
  }
}

// One percent of 614,400 is 6,144 pixels. The 70 by 70 spot falls short; widened to 90 by 70 it is
// just over.
TEST_F(ScreenCheckTest, FrameCountsAsDrawnFromOnePercentOfItsPixels) {
  stage().removeChildren(0, -1, true);
  ScreenStep s = passing();
  s.textures.clear();
  s.texts.clear();
  auto spot = std::make_shared<platform::Quad>(70, 70, 0xFFFFFF);  // 4,900 of 614,400 pixels
  stage().addChild(spot);
  EXPECT_NONFATAL_FAILURE(check(s), "the frame is uniform");
  spot->setWidth(90);  // 6,300: above 1 %
  EXPECT_TRUE(check(s));
}

TEST_F(ScreenCheckTest, CurrentModuleHiddenUnderABattlePasses) {
  core::ModuleManager::getModule("home.Home", false)->hide();
  ScreenStep s = passing();
  // Naming the current module as hidden is what makes its absence acceptable; without this line
  // the same screen is reported as "not shown".
  s.hidden = {"home.Home"};
  EXPECT_TRUE(check(s));
}

TEST_F(ScreenCheckTest, EveryProblemIsListed) {
  ScreenStep s = passing();
  s.module = "bag.Bag";
  s.texts = {"再见"};
  s.textures = {"spare"};
  // The comma operator draws the frame before the problems are gathered. The three are the wrong
  // current module, the missing text and the missing texture.
  const auto problems = (render->renderer().renderFrame(stage()), testsupport::screenProblems(render->renderer(), stage(), s));
  EXPECT_EQ(problems.size(), 3u);
}

TEST_F(ScreenCheckTest, ExpectInsideTakesTheEdgesAndNotOnePointMore) {
  auto q = std::make_shared<platform::Quad>(100, 50, 0xFFFFFF);
  q->setX(20);
  q->setY(30);
  panel->addChild(q);  // at (120, 230) on the stage
  EXPECT_EQ(testsupport::stageBounds(*q).x, 120);
  EXPECT_EQ(testsupport::stageBounds(*q).y, 230);
  EXPECT_TRUE(testsupport::expectInside(q, {120, 230, 100, 50}));
  // The quad spans 120 to 220 across and 230 to 280 down. This area starts one point too far
  // right; the next one ends at 279, one point too high.
  EXPECT_NONFATAL_FAILURE(testsupport::expectInside(q, {121, 230, 100, 50}), "is not inside");
  EXPECT_NONFATAL_FAILURE(testsupport::expectInside(q, {120, 230, 100, 49}), "is not inside");
}

}  // namespace
