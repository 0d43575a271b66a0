/*
 * Exercises the asset store from queue to screen. Some tests put textures straight into it or
 * answer its requests through a recording fetcher; others write real files to a temporary app
 * directory, load them within a virtual frame and draw the result offscreen to probe pixels.
 * Between them they fix how assets are named, when progress reaches 1, who keeps a replaced
 * texture alive and how long decoded pixels stay in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/package/Package.h"
#include "platform/assets/FileLoader.h"
#include "platform/text/Fonts.h"
#include "platform/texture/TextureSource.h"
#include "platform/ui/Filters.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"

using platform::assets::AssetManager;

namespace {
class AssetManagerTest : public testsupport::VirtualTimeTest {
 protected:
  void TearDown() override {
    // The fetcher is installed globally, so a fake left in place would answer the requests of
    // later tests.
    platform::assets::Fetcher::install(nullptr);
    VirtualTimeTest::TearDown();
  }
};
}  // namespace

// The name is the last path part without its query and without its last extension only:
// "a.b.png?v=2" gives "a.b".
TEST_F(AssetManagerTest, NamesComeFromTheFileName) {
  for (auto [path, name] : std::vector<std::pair<std::string, std::string>>{
           {"./atf_a/common/global.atf", "global"},
           {"Resource/a.b.png?v=2", "a.b"},
           {"noext", "noext"},
           {"./sound/SceneMusic.mp3", "SceneMusic"}})
    EXPECT_EQ(AssetManager::nameOf(path), name) << path;
}

TEST_F(AssetManagerTest, TexturesByPrefixInNameOrderOverTexturesAndAtlasRegions) {
  AssetManager am;
  auto tex = [] { return platform::Texture::fromBytes(testsupport::makePng(4, 4, 0xffffffff)); };
  am.addTexture("icon_b", tex());
  am.addTexture("bg", tex());
  am.addTextureAtlas("sheet", std::make_shared<platform::TextureAtlas>(
                                  tex(), R"(<TextureAtlas><SubTexture name="icon_a" x="0" y="0" width="2" height="2"/>
                                          <SubTexture name="icon_c" x="2" y="0" width="2" height="2"/></TextureAtlas>)"));
  // The names are added out of order and from two kinds of store, so this list proves both the
  // merge and the sorting; "bg" lacks the prefix.
  EXPECT_EQ(am.getTextureNames("icon_"), (std::vector<std::string>{"icon_a", "icon_b", "icon_c"}));
  EXPECT_EQ(am.getTextures("icon_").size(), 3u);
  // A width of 2 shows that the first entry is the atlas region, since the loose textures are 4
  // wide.
  EXPECT_EQ(am.getTextures("icon_")[0]->width(), 2);
  EXPECT_FALSE(am.getTexture("none"));
  am.purge();
  EXPECT_TRUE(am.getTextureNames().empty());
}

// A load under a name the store holds replaces the store's texture; whoever took the old one keeps
// drawing it, and one nobody holds goes with the store's reference.
TEST_F(AssetManagerTest, AReplacedTextureStaysValidWhileAnImageHoldsIt) {
  AssetManager am;
  auto tex = [] { return platform::Texture::fromBytes(testsupport::makePng(4, 4, 0xffffffff)); };
  am.addTexture("bg", tex());
  auto shown = std::make_shared<platform::Image>(am.getTexture("bg"));
  // Watches the second texture without owning it. The inner block ends the local reference, so
  // after the third add nothing but a leak could keep it alive.
  std::weak_ptr<platform::Texture> unheld;
  {
    auto second = tex();
    unheld = second;
    am.addTexture("bg", second);
  }
  am.addTexture("bg", tex());
  EXPECT_FALSE(shown->texture()->source()->disposed());
  EXPECT_NE(shown->texture(), am.getTexture("bg"));
  EXPECT_TRUE(unheld.expired());
  EXPECT_EQ(am.getTextureNames().size(), 1u);
}

TEST_F(AssetManagerTest, ProgressReportsOneExactlyOnceAfterEveryAsset) {
  auto fetcher = testsupport::RecordingFetcher::install();
  AssetManager am;
  am.enqueue("a.json");
  am.enqueue("b.json");
  am.enqueue("c.json");
  std::vector<double> ratios;
  am.loadQueue([&](double r) { ratios.push_back(r); });
  EXPECT_TRUE(am.isLoading());
  // The answers come in another order than the requests, and one of them is a failure. Progress
  // must still rise and reach the end.
  fetcher->succeed("b.json", "[2]");
  fetcher->fail("a.json");  // skipped, the queue goes on
  fetcher->succeed("c.json", "[3]");
  ASSERT_FALSE(ratios.empty());
  // Compared exactly: callers take a ratio of 1.0 as the signal that loading is done, as the tests
  // below do, so a rounded 0.9999 or a second 1.0 would break them.
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 1);
  EXPECT_EQ(ratios.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
  EXPECT_FALSE(am.isLoading());
  EXPECT_TRUE(am.getObject("c").isArray());
}

// The whole road on real files: PNG through SDL_image, an atlas from its XML, a bitmap font, and
// the fight package, then the atlas region drawn offscreen and probed.
TEST_F(AssetManagerTest, RealFilesThroughTheSdlPaths) {
  testsupport::TempAppDir dir("assets_real");
  // The left half is red and the right half blue, matching the two regions in the XML, so a region
  // cut at the wrong offset shows up as the wrong colour.
  dir.write("atf_a/fight/sheet.png", testsupport::makeSplitPng(8, 4, 0xff0000ff, 0x0000ffff));
  dir.write("atf_a/fight/sheet.xml", R"(<TextureAtlas imagePath="sheet.png">
    <SubTexture name="fx_1" x="0" y="0" width="4" height="4"/>
    <SubTexture name="fx_2" x="4" y="0" width="4" height="4"/></TextureAtlas>)");
  dir.write("font/digits.png", testsupport::makePng(16, 16, 0xffffffff));
  dir.write("font/digits.fnt", R"(<font><info face="digits" size="16"/><common lineHeight="16" base="14"/>
    <pages><page id="0" file="digits.png"/></pages>
    <chars count="1"><char id="49" x="0" y="0" width="8" height="16" xoffset="0" yoffset="0" xadvance="8" page="0"/></chars></font>)");
  platform::package::PackageWriter w("fight");
  w.definition("sound.boxboss", "sound", testsupport::makeWav(20));
  dir.write("Resource/fight/fight.pkg", w.write());

  AssetManager am;
  am.enqueue("./atf_a/fight/sheet.png");
  // The query must not become part of the name, or the atlas could not be found as "sheet".
  am.enqueue("./atf_a/fight/sheet.xml?v=1");
  am.enqueue("./font/digits.png");
  am.enqueue("./font/digits.fnt");
  bool done = false;
  am.loadQueue([&](double r) { done = r == 1.0; });
  // Real files are not delivered inside loadQueue itself; the callback comes with the next frame.
  EXPECT_FALSE(done);
  frame();
  ASSERT_TRUE(done);
  ASSERT_TRUE(am.getTextureAtlas("sheet"));
  ASSERT_TRUE(am.getTexture("fx_2"));
  EXPECT_EQ(am.getTexture("fx_2")->width(), 4);
  EXPECT_FALSE(am.getTexture("digits"));  // the page went into the font
  ASSERT_TRUE(am.getBitmapFont("digits"));
  EXPECT_TRUE(platform::text::Fonts::instance().isBitmapFont("digits"));

  platform::assets::FileLoader pkg(platform::assets::FileLoader::Kind::Display);
  bool pkgDone = false;
  pkg.load("Resource/fight/fight.pkg", {{}, [&] { pkgDone = true; }, {}});
  frame();
  ASSERT_TRUE(pkgDone);
  ASSERT_TRUE(pkg.package());
  EXPECT_TRUE(pkg.package()->hasDefinition("sound.boxboss"));

  testsupport::RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  auto left = std::make_shared<platform::Image>(am.getTexture("fx_1"));
  auto right = std::make_shared<platform::Image>(am.getTexture("fx_2"));
  // Each region of 4 pixels grows to 80, so the left image covers 0 to 80 and the right one 100 to
  // 180. The probes at 40 and 140 lie in the middle, away from blended edges.
  left->setScaleX(20);
  left->setScaleY(20);
  right->setScaleX(20);
  right->setScaleY(20);
  right->setX(100);
  fx.stage().addChild(left);
  fx.stage().addChild(right);
  auto snap = fx.snap();
  ASSERT_TRUE(snap && snap->ok());
  EXPECT_TRUE(snap->at(40, 40).near(0xff0000)) << snap->at(40, 40).text();
  EXPECT_TRUE(snap->at(140, 40).near(0x0000ff)) << snap->at(140, 40).text();
}

// Pictures from files hold their decoded pixels only until they are on the GPU; a CPU filter and a
// lost GPU copy decode them again from the file's bytes.
TEST_F(AssetManagerTest, UploadedPicturesKeepNoDecodedPixels) {
  testsupport::TempAppDir dir("assets_decoded");
  for (const char* name : {"a", "b", "c"})
    dir.write(std::string("pic/") + name + ".png", testsupport::makeSplitPng(40, 40, 0xff0000ff, 0x00ff00ff));
  // The counter is shared by the whole process, so the test compares against its starting value
  // and not against zero.
  const int before = platform::TextureSource::decodedSurfacesAlive();
  AssetManager am;
  for (const char* name : {"a", "b", "c"}) am.enqueue(std::string("./pic/") + name + ".png");
  bool done = false;
  am.loadQueue([&](double r) { done = r == 1.0; });
  frame();
  ASSERT_TRUE(done);
  EXPECT_EQ(platform::TextureSource::decodedSurfacesAlive(), before + 3) << "decoded, not yet uploaded";

  testsupport::RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  int x = 0;
  for (const char* name : {"a", "b", "c"}) {
    auto image = std::make_shared<platform::Image>(am.getTexture(name));
    image->setX(x);
    x += 100;
    fx.stage().addChild(image);
  }
  // Every call takes a snapshot, which draws the stage and so uploads what is waiting. The count
  // of decoded surfaces is therefore checked after it. A failed ASSERT in here leaves only the
  // lambda, not the test.
  auto expectPictures = [&](const char* when) {
    auto snap = fx.snap();
    ASSERT_TRUE(snap && snap->ok());
    for (int left : {0, 100, 200}) {
      // Each picture is 40 wide and split in the middle, so 5 pixels in is red and 35 pixels in is
      // green.
      EXPECT_TRUE(snap->at(left + 5, 5).near(0xff0000)) << when << " " << snap->at(left + 5, 5).text();
      EXPECT_TRUE(snap->at(left + 35, 5).near(0x00ff00)) << when << " " << snap->at(left + 35, 5).text();
    }
  };
  expectPictures("uploaded");
  EXPECT_EQ(platform::TextureSource::decodedSurfacesAlive(), before) << "no decoded pixels once uploaded";

  // A CPU filter reads them again, and they go at the next draw.
  auto grey = platform::ui::filterTexture(am.getTexture("a"), *platform::ui::ColorMatrixFilter::grey());
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->width(), 40);
  // Only the filtered picture was decoded again; the other two stay without pixels.
  EXPECT_EQ(platform::TextureSource::decodedSurfacesAlive(), before + 1);
  expectPictures("drawn again");
  EXPECT_EQ(platform::TextureSource::decodedSurfacesAlive(), before);

  // A lost GPU copy comes back from the file's bytes.
  for (const char* name : {"a", "b", "c"}) {
    auto* source = am.getTexture(name)->source();
    // Overwrites the GPU copy with black to stand for lost contents. If nothing were restored, the
    // probes would find black where they expect red and green.
    std::vector<std::uint32_t> black(40 * 40, 0xFF000000);
    ASSERT_EQ(SDL_UpdateTexture(source->bind(), nullptr, black.data(), 40 * 4), 0) << SDL_GetError();
  }
  // At least three, since the renderer may have other textures to restore besides these.
  EXPECT_GE(fx.renderer().restoreTextures(), 3);
  expectPictures("restored");
  // Restoring decodes the files again, and those pixels must be gone too once the pictures have
  // been drawn.
  EXPECT_EQ(platform::TextureSource::decodedSurfacesAlive(), before);
}
