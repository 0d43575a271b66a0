// The unlock showcase through the renderer: the hero card and its frame, pictures that fail or
// arrive after the showcase closed, the turning light and the caption.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "modules/common/kit1/Kit1Fixture.h"
#include "modules/guide/TourProbe.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/home/FeatureHooks.h"
#include "modules/home/GlobalShow.h"
#include "modules/home/ShowcaseRouter.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/Fetcher.h"
#include "platform/display/Image.h"
#include "platform/ui/Label.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

using modules::heroVisit::HeroVisit;
using modules::home::GlobalShow;
using modules::home::GlobalShowPtr;
using modules::home::ShowcaseRouter;
using platform::DisplayObject;
using platform::Value;

namespace {

// Colours are 0xRRGGBB without alpha. Each part of the card gets its own, so a pixel read back
// from the rendered frame tells which part lies on top at that point.
constexpr std::uint32_t kVeil = 0x000000;
constexpr std::uint32_t kBody = 0x3060C0;
constexpr std::uint32_t kSide = 0x20A040;
constexpr std::uint32_t kGoTeam = 0xE0C020;
// Corner tiles: the outer (left) half and the inner (right) half differ, so a mirrored tile shows.
constexpr std::uint32_t kOuter = 0xD02020;
constexpr std::uint32_t kInner = 0xF0F0F0;
// The side tile is 40 high but has to fill the gap between two corners, so a tile drawn at its own
// size is told apart from a stretched one: in the first test the gap is 320, eight times the
// texture.
constexpr int kCornerW = 60, kCornerH = 50, kSideW = 20, kSideH = 40;
constexpr int kBodyW = 288, kBodyH = 400;

// Opaque tile split at x = 30. The colour constants carry no alpha, so it is added here.
platform::TexturePtr corner() {
  return testsupport::patternTexture(kCornerW, kCornerH, [](int x, int) {
    return 0xFF000000u | (x < kCornerW / 2 ? kOuter : kInner);
  });
}

class GlobalShowTest : public kit1::Kit1Test {
 protected:
  // The modules, stubs, hooks, config tables and the hero-visit store are static and outlive a
  // test, so each test starts by clearing what an earlier one may have left. The base fixture goes
  // first, and the stub names are registered before the switch to one of them.
  void SetUp() override {
    Kit1Test::SetUp();
    core::ModuleManager::reset();
    testsupport::StubModules::reset();
    modules::home::FeatureHooks::reset();
    testsupport::StubModules::registerNames({"home.Home", "hero.Hero"});
    core::Global::setGuide("0,0,0,0,0,0,0,0");
    core::ModuleManager::switchModule("home.Home");
    // Hero 7 has its rank as text and hero 8 as a number, so both forms pass through the lookup.
    // Hero 9 has no row on purpose: the test of the bare picture relies on that.
    data::DataManager::setConfigData("hero", Value::array({Value::object({{"id", 7}, {"rank", "3"}}),
                                                           Value::object({{"id", 8}, {"rank", 4}})}));
    HeroVisit::assetManager().purge();
  }
  // Runs in reverse of the setup: tours and the router's listening end first, while modules and
  // layers still exist, and the base fixture goes last. The config tables are emptied rather than
  // restored, so a test that needs rows has to put them in itself.
  void TearDown() override {
    testsupport::endTours();
    router.detach();
    HeroVisit::assetManager().purge();
    data::DataManager::setConfigData("hero", Value::array());
    data::DataManager::setConfigData("base_item", Value::array());
    platform::assets::Fetcher::install(nullptr);
    core::ModuleManager::reset();
    Kit1Test::TearDown();
  }

  // The hero-visit screen's frame tiles for a rank, and a decoy set for another rank.
  static void loadVisitTiles(int rank) {
    // Texture names count ranks from zero: rank 3 loads border2_1 (top corner), border2_2 (side)
    // and border2_3 (bottom corner).
    auto& am = HeroVisit::assetManager();
    const std::string p = "border" + std::to_string(rank - 1) + "_";
    am.addTexture(p + "1", corner());
    am.addTexture(p + "2", testsupport::solidTexture(kSideW, kSideH, kSide));
    am.addTexture(p + "3", corner());
    // The decoy takes border0_, or border1_ when rank 1 itself uses border0_, so it never
    // overwrites the real set. Its 90 x 90 magenta tiles would show up in both the size and the
    // colour checks if the wrong rank were picked.
    const std::string decoy = "border" + std::to_string(rank == 1 ? 1 : 0) + "_";
    for (const char* n : {"1", "2", "3"}) am.addTexture(decoy + n, testsupport::solidTexture(90, 90, 0xFF00FF));
    am.addTexture("goTeam", testsupport::solidTexture(120, 40, kGoTeam));
  }

  // Pictures served at once from a fetcher, by their paths.
  std::shared_ptr<testsupport::RecordingFetcher> serveAll(int lightSize = 100) {
    // Call this before the showcase is created, since the pictures are asked for through whichever
    // fetcher is installed then. The PNG colours are RGBA, unlike the RGB of the solid textures,
    // which is why kBody is shifted: 0x3060C0 becomes 0x3060C0ff.
    auto f = testsupport::RecordingFetcher::install();
    f->served["./Resource/common/guide/ps1.png"] = testsupport::makePng(lightSize, lightSize, 0x404040ff);
    f->served["./Resource/common/guide/gs_icon3.png"] = testsupport::makePng(80, 80, 0x00ff00ff);
    for (int id : {7, 8, 9})
      f->served["./Resource/common/heroBody/b" + std::to_string(id) + ".jpg"] =
          testsupport::makePng(kBodyW, kBodyH, (kBody << 8) | 0xff);
    return f;
  }

  // Creates the showcase directly, without the router, and runs three frames so that the answered
  // pictures can arrive and the parts be built. Nothing is asserted here: callers check built() or
  // the child they need. Earlier showcases stay on the layer unless the caller removes them.
  GlobalShowPtr showBuilt(int icon, int type, const std::string& text = "侠客来投") {
    auto s = std::make_shared<GlobalShow>(icon, text, type);
    layers.addToAlertLayer(s);
    frames(3);
    return s;
  }

  // A missing child gives an empty rectangle, so the comparison that follows fails with numbers
  // instead of crashing on a null pointer.
  static platform::Rectangle boundsOf(const platform::DisplayObjectContainer& container, const std::string& name) {
    auto o = container.getChildByName(name);
    return o ? o->getBounds(nullptr) : platform::Rectangle{};
  }
  // Null when the showcase has no hero card; callers assert on it before use.
  static std::shared_ptr<platform::DisplayObjectContainer> card(const GlobalShow& s) {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(s.getChildByName("heroCard"));
  }
  // The frame has to be drawn before the pixels are read, or they would show an earlier state.
  // Check render.ok() before calling.
  std::unique_ptr<testsupport::Snapshot> snap() {
    render.renderer().renderFrame(st());
    return std::make_unique<testsupport::Snapshot>(render.renderer().readPixels());
  }

  // Hears messages only in tests that call attach(); the others build their showcase by hand.
  // TearDown detaches it in both cases.
  ShowcaseRouter router;
  testsupport::RenderFixture render;
};

}  // namespace

TEST_F(GlobalShowTest, HeroCardDrawsTheRankFrameWithMirroredRightCorners) {
  // No recording fetcher here: the pictures are read from files under a temporary app directory,
  // which has to stay alive until the showcase is built.
  testsupport::TempAppDir app("globalshow_card");
  app.write("Resource/common/guide/ps1.png", testsupport::makePng(100, 100, 0x404040ff));
  app.write("Resource/common/heroBody/b7.jpg", testsupport::makePng(kBodyW, kBodyH, (kBody << 8) | 0xff));
  // Rank 3 matches hero 7's row. The tiles must be in the store before the card is built.
  loadVisitTiles(3);
  auto s = showBuilt(7, 1);
  ASSERT_TRUE(s->built());
  auto c = card(*s);
  ASSERT_TRUE(c);

  // 308 wide (the picture and 10 on each side), centred on the screen.
  const double cardH = kBodyH + 20;
  // With a card of 308 x 420 on a 640 x 960 screen this gives left = 166 and top = 270, so the
  // picture starts at (176, 280).
  const double left = (640 - 308) / 2.0, top = (960 - cardH) / 2;
  const auto cb = c->getBounds(nullptr);
  EXPECT_DOUBLE_EQ(cb.x, left);
  EXPECT_DOUBLE_EQ(cb.y, top);
  EXPECT_DOUBLE_EQ(cb.width, 308);
  EXPECT_DOUBLE_EQ(cb.height, cardH);
  const auto body = boundsOf(*c, "heroBody");
  EXPECT_DOUBLE_EQ(body.x, left + 10);
  EXPECT_DOUBLE_EQ(body.y, top + 10);

  // Positions are relative to the card's top left corner. The sides fill what the corners leave:
  // 420 - 2 * 50 = 320 high. Only the right corners are mirrored; the right side uses the same
  // tile as the left, unflipped.
  struct Tile {
    const char* name;
    double x, y, w, h;
    bool mirrored;
  } tiles[] = {
      {"frameTopLeft", 0, 0, kCornerW, kCornerH, false},
      {"frameTopRight", 308 - kCornerW, 0, kCornerW, kCornerH, true},
      {"frameLeft", 0, kCornerH, kSideW, cardH - 2 * kCornerH, false},
      {"frameRight", 308 - kSideW, kCornerH, kSideW, cardH - 2 * kCornerH, false},
      {"frameBottomLeft", 0, cardH - kCornerH, kCornerW, kCornerH, false},
      {"frameBottomRight", 308 - kCornerW, cardH - kCornerH, kCornerW, kCornerH, true},
  };
  // The expected texture follows from the tile's place: 50 high at y = 0 is number 1, 50 high
  // further down is number 3, and the 320 high sides are number 2.
  for (const auto& p : tiles) {
    auto o = std::dynamic_pointer_cast<platform::Image>(c->getChildByName(p.name));
    ASSERT_TRUE(o) << p.name;
    // Bounds give the visible left edge even for a mirrored image, whose own x lies on its right
    // edge, so one formula serves both kinds.
    const auto b = o->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x, left + p.x) << p.name;
    EXPECT_DOUBLE_EQ(b.y, top + p.y) << p.name;
    EXPECT_DOUBLE_EQ(b.width, p.w) << p.name;
    EXPECT_DOUBLE_EQ(b.height, p.h) << p.name;
    EXPECT_EQ(o->scaleX() < 0, p.mirrored) << p.name;
    // The rank's own tiles, not the decoy set.
    EXPECT_EQ(o->texture(), HeroVisit::assetManager().getTexture(std::string("border2_") +
                                                                  (p.h == kCornerH ? (p.y == 0 ? "1" : "3") : "2")))
        << p.name;
  }
  // "goTeam" centred across the card, 350 below the picture's top.
  const auto go = boundsOf(*c, "goTeam");
  // 166 + 94 = 260 across, and 280 + 350 = 630 down.
  EXPECT_DOUBLE_EQ(go.x, left + (308 - 120) / 2.0);
  EXPECT_DOUBLE_EQ(go.y, body.y + 350);

  // Everything above needs no graphics, so a machine without a renderer still checks the layout
  // and skips only the pixels.
  if (!render.ok()) GTEST_SKIP() << "no renderer";
  auto px = snap();
  const int L = static_cast<int>(left), T = static_cast<int>(top), R = L + 308, B = T + static_cast<int>(cardH);
  // Corner probes sit at 5 and 55 of a 60 wide tile, on either side of its colour change at 30, so
  // an unmirrored right corner swaps the two colours and fails. The goTeam probe at y = 650 is the
  // middle of its 40 high picture.
  struct Probe {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  } probes[] = {
      {L + 5, T + 5, kOuter, "top left corner, outer half at the card's left edge"},
      {L + 55, T + 5, kInner, "top left corner, inner half"},
      {R - 5, T + 5, kOuter, "top right corner mirrored: outer half at the right edge"},
      {R - 55, T + 5, kInner, "top right corner mirrored: inner half towards the middle"},
      {L + 5, B - 5, kOuter, "bottom left corner"},
      {R - 5, B - 5, kOuter, "bottom right corner mirrored"},
      {L + 5, T + 200, kSide, "left side"},
      {R - 5, T + 200, kSide, "right side"},
      {320, T + 200, kBody, "hero picture"},
      {320, T + 10 + 350 + 20, kGoTeam, "goTeam"},
      {40, 40, kVeil, "veil outside the light"},
  };
  for (const auto& p : probes) EXPECT_TRUE(px->at(p.x, p.y).near(p.rgb, 6)) << p.what << ": " << px->at(p.x, p.y).text();
  EXPECT_TRUE(render.renderer().savePng(testsupport::outputPath("showcase_hero_card.png")));
}

TEST_F(GlobalShowTest, HeroCardWithoutRankRowOrTilesIsThePictureAlone) {
  serveAll();
  // Three ways to end without a frame: hero 9 has no row to take a rank from, hero 8 has rank 4
  // and needs border3_ while only border2_ and the decoy are loaded, and hero 7 has a rank but no
  // tiles at all.
  struct Case {
    const char* what;
    int hero;
    int tilesForRank;  // 0: the hero-visit store is empty
  } cases[] = {
      {"no hero row", 9, 3},
      {"row but no tiles of its rank", 8, 3},
      {"hero-visit store empty", 7, 0},
  };
  for (const auto& c : cases) {
    // The store is shared, so the tiles of the case before would otherwise still be there, and the
    // last case would find rank 3's frame.
    HeroVisit::assetManager().purge();
    if (c.tilesForRank) loadVisitTiles(c.tilesForRank);
    auto s = showBuilt(c.hero, 1);
    auto cardBox = card(*s);
    ASSERT_TRUE(cardBox) << c.what;
    EXPECT_TRUE(cardBox->getChildByName("heroBody")) << c.what;
    for (const char* n : {"frameTopLeft", "frameTopRight", "frameLeft", "frameRight", "frameBottomLeft",
                          "frameBottomRight"})
      EXPECT_FALSE(cardBox->getChildByName(n)) << c.what << " " << n;
    // Only the centre is checked, so this test does not fix the width of an unframed card.
    const auto b = cardBox->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 320) << c.what;
    // The next case shows another card on the same layer, so this one is taken down first.
    s->destroy();
    layers.removeToAlertLayer(s);
  }
}

TEST_F(GlobalShowTest, FailedPicturesStillGiveAClosableShowcase) {
  auto f = testsupport::RecordingFetcher::install();  // answers nothing until told
  router.attach();
  // One case for each type the showcase knows here: 0 an icon, 1 a hero, 2 an item. Each names the
  // child that must not appear when its picture fails.
  struct Case {
    int scene, type;
    const char* absent;
  } cases[] = {{3, 0, "icon"}, {7, 1, "heroCard"}, {5, 2, "itemBox"}};
  for (const auto& c : cases) {
    core::MessageManager::dispatch(
        "scene_fun_open",
        Value::object({{"data", Value::object({{"new_scene", c.scene}, {"type", c.type}, {"text", "新功能开启"}})}}));
    auto s = router.current();
    ASSERT_TRUE(s);
    for (const auto& a : f->open()) f->fail(a);
    frames(3);  // the retries of the loader, if any, fail too
    for (const auto& a : f->open()) f->fail(a);
    frames(3);
    // A failed picture counts as finished: the showcase is built with what it has, the veil and
    // caption, and can then be tapped away. If it waited for success, the player would be stuck
    // behind the veil.
    ASSERT_TRUE(s->built()) << c.scene;
    EXPECT_FALSE(s->light()) << c.scene;
    EXPECT_FALSE(s->getChildByName(c.absent)) << c.scene;
    auto caption = std::dynamic_pointer_cast<platform::ui::Label>(s->getChildByName("caption"));
    ASSERT_TRUE(caption) << c.scene;
    EXPECT_EQ(caption->text(), "新功能开启");
    EXPECT_EQ(s->getChildAt(0)->alpha(), 0.9);  // the veil
    // A tap well above the centre and the caption closes it. Both ends are checked, the router's
    // pointer and the layer's child, since either could be left behind alone.
    tap(320, 100);
    EXPECT_FALSE(router.current()) << c.scene;
    EXPECT_FALSE(layers.alertLayer()->getChildByName("GlobalShow")) << c.scene;
  }
}

TEST_F(GlobalShowTest, PicturesArrivingAfterCloseAreDiscarded) {
  auto f = testsupport::RecordingFetcher::install();
  router.attach();
  core::MessageManager::dispatch(
      "scene_fun_open", Value::object({{"data", Value::object({{"new_scene", 3}, {"text", "藏经阁"}})}}));
  auto s = router.current();
  ASSERT_TRUE(s);
  // The requests are noted before the close so they can be answered after it. The message has no
  // type, and the icon being asked for shows that a missing type is handled like type 0.
  const auto asked = f->open();
  ASSERT_EQ(asked, (std::vector<std::string>{"./Resource/common/guide/ps1.png", "./Resource/common/guide/gs_icon3.png"}));
  tap(320, 100);
  ASSERT_FALSE(router.current());
  // The tour the tap starts has animations of its own (its ring still loading through the
  // recording fetcher): count from after it.
  testsupport::endTours();
  const std::size_t animating = platform::Juggler::main().size();
  // The test still holds the showcase, so the late answers meet a closed but living object. They
  // must neither build parts nor start the light's animation, which nothing would stop any more.
  for (const auto& a : asked) f->succeed(a, testsupport::makePng(40, 40, 0xffffffff));
  frames(3);
  EXPECT_FALSE(s->built());
  EXPECT_EQ(s->numChildren(), 1);  // the veil alone
  EXPECT_EQ(platform::Juggler::main().size(), animating);
}

TEST_F(GlobalShowTest, LightTurnsOneRadianEveryFiveSecondsUntilDestroyed) {
  serveAll(100);
  auto s = showBuilt(3, 0);
  auto light = s->light();
  ASSERT_TRUE(light);
  // Centred on the screen at twice its size.
  light->setRotation(0);
  // The rotation is set to zero first because a turned square has larger bounds, and the frames in
  // showBuilt have already turned the light a little.
  auto b = light->getBounds(nullptr);
  EXPECT_DOUBLE_EQ(b.width, 200);
  EXPECT_DOUBLE_EQ(b.x + b.width / 2, 320);
  EXPECT_DOUBLE_EQ(b.y + b.height / 2, 480);
  // The angle was just set to zero, so it equals the elapsed time over five: 0.25 after 1.25 s and
  // 2.0 after 10 s. That stays below pi, so the result does not depend on angles being wrapped.
  const double start = now();
  for (double t : {1.25, 2.5, 5.0, 10.0}) {
    runUntil(start + t * 1000);
    EXPECT_NEAR(light->rotation(), t / 5.0, 1e-9) << t;
  }
  // The centre stays put while it turns.
  b = light->getBounds(nullptr);
  EXPECT_NEAR(b.x + b.width / 2, 320, 1e-6);
  EXPECT_NEAR(b.y + b.height / 2, 480, 1e-6);
  s->destroy();
  // Time goes on from 10 s to 15 s, enough for one more radian if the animation were still
  // running.
  const double stopped = light->rotation();
  runUntil(start + 15000);
  EXPECT_EQ(light->rotation(), stopped);
}

TEST_F(GlobalShowTest, CaptionSpansTheScreenInItsLowerPartAndWrapsDownwards) {
  serveAll();
  auto shortOne = showBuilt(3, 0, "开启");
  // 28 characters at size 55 need about 1540 points, so the text takes several lines of 640, while
  // the short caption fits on one.
  auto longOne = showBuilt(3, 0, "恭喜少侠开启新的玩法，从此江湖路远，步步生莲，快去看看吧");
  for (const auto& s : {shortOne, longOne}) {
    auto caption = std::dynamic_pointer_cast<platform::ui::Label>(s->getChildByName("caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->x(), 0);
    EXPECT_DOUBLE_EQ(caption->width(), 640);
    EXPECT_GT(caption->y(), 480);
    EXPECT_EQ(caption->textFormat().size, 55);
    EXPECT_EQ(caption->textFormat().color, 0xFFFFFFu);
    EXPECT_EQ(caption->textFormat().hAlign, platform::text::parseHAlign("center"));
  }
  auto a = std::dynamic_pointer_cast<platform::ui::Label>(shortOne->getChildByName("caption"));
  auto b = std::dynamic_pointer_cast<platform::ui::Label>(longOne->getChildByName("caption"));
  EXPECT_EQ(a->y(), b->y());  // the top stays; more lines go downwards
  // A factor of 1.5 proves a second line without tying the test to the font's exact line height.
  // The last check keeps the wrapped text on the screen.
  EXPECT_GT(b->height(), 1.5 * a->height());
  EXPECT_LE(b->y() + b->height(), 960);
}

TEST_F(GlobalShowTest, ItemShowcaseCentresTheBoxOfItsBaseItemRow) {
  serveAll();
  // The row's id matches the showcase's first argument, 5, and has to be in the table before the
  // showcase is built.
  data::DataManager::setConfigData("base_item", Value::array({Value::object(
                                                    {{"id", 5}, {"type", 3}, {"rank", 2}, {"icon", 5}, {"name", "铁"}})}));
  auto s = showBuilt(5, 2);
  auto box = s->getChildByName("itemBox");
  ASSERT_TRUE(box);
  const auto b = box->getBounds(nullptr);
  // An empty box would also have a centre, so its size is checked first.
  EXPECT_GT(b.width, 0);
  EXPECT_NEAR(b.x + b.width / 2, 320, 1e-6);
  EXPECT_NEAR(b.y + b.height / 2, 480, 1e-6);
  EXPECT_FALSE(s->getChildByName("icon"));  // an item showcase loads no icon of its own
}
