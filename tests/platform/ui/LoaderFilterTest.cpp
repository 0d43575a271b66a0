/*
 * Covers image loading and colour and glow filters. Loader tests write small files, set them as a
 * source and check events, size and which textures get disposed, since a loader disposes what it
 * decoded but not what it was given. Filter tests read filtered textures back as pixels, or draw
 * filtered objects on an offscreen stage, and compare them with colours worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Painter.h"
#include "platform/texture/TextureSource.h"
#include "platform/ui/Filters.h"
#include "platform/ui/ImageLoader.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Keeps what it loaded, as a loader whose textures are cached elsewhere.
class KeepingLoader : public ImageLoader {
 public:
  int arrived = 0;

 protected:
  // Counts the call and hands the bytes on to the base class, which still does the decoding. They
  // are moved because this method owns its copy and has no further use for it.
  void bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes) override {
    ++arrived;
    ImageLoader::bytesArrived(path, std::move(bytes));
  }
  // Lets go of the texture without disposing it, so whoever else holds it can go on using it.
  void cleanup() override { dropTexture(); }
};

// Writes a picture of one colour to the output directory and returns its full path. A failed save
// is reported with EXPECT because ASSERT cannot be used in a function that returns a value.
std::string writePng(const std::string& name, int w, int h, text::Rgba c) {
  text::Pixels p(w, h);
  p.fillRect(0, 0, w, h, c);
  std::string path = testsupport::outputDir() + name;
  EXPECT_TRUE(p.savePng(path));
  return path;
}

}  // namespace

TEST(ImageLoader, ShowsAFileAndDisposesOnlyWhatItDecoded) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  std::string path = writePng("loader_src.png", 30, 20, {0, 0, 255, 255});
  auto loader = std::make_shared<ImageLoader>();
  int complete = 0, errors = 0;
  loader->addEventListener(Event::COMPLETE, EventListener::anonymous([&](Event&) { ++complete; }));
  loader->addEventListener(ImageLoader::ERROR, EventListener::anonymous([&](Event&) { ++errors; }));
  loader->setPosition(10, 10);
  rf.stage().addChild(loader);
  loader->setSource(path);
  // Loading finishes inside setSource: the texture and the COMPLETE event are there without any
  // frame having passed.
  ASSERT_TRUE(loader->isLoaded());
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(loader->width(), 30);
  EXPECT_TRUE(rf.snap()->at(20, 20).near(0x0000FF));
  // Keeping a reference lets the test ask after the loader has dropped the texture whether it was
  // disposed.
  TexturePtr decoded = loader->texture();

  TexturePtr given = testsupport::solidTexture(8, 8, 0xFF0000);
  loader->setSource(given);
  EXPECT_TRUE(decoded->source()->disposed());  // its own texture went with the old source
  loader->setSize(40, 40);
  // The picture stretches with the loader, here from a texture of 8 pixels to 40.
  EXPECT_EQ(loader->image()->width(), 40);
  loader->clearSource();
  EXPECT_FALSE(given->source()->disposed());  // a given texture stays its owner's
  EXPECT_FALSE(loader->isLoaded());

  // A file that does not exist and one that exists but cannot be decoded each report one error.
  // The second also leaves the loader empty.
  loader->setSource(testsupport::outputDir() + "missing.png");
  EXPECT_EQ(errors, 1);
  std::string junk = testsupport::outputDir() + "junk.png";
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("no picture", f);
  std::fclose(f);
  loader->setSource(junk);
  EXPECT_EQ(errors, 2);
  EXPECT_FALSE(loader->isLoaded());
}

TEST(ImageLoader, RelativePathsReadFromTheAppDirectoryAndStayInside) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  testsupport::TempAppDir app("loader_app");
  app.write("Resource/pic.png", testsupport::makePng(6, 4, 0x00FF00FF));
  // A leading "./" and a query such as "?v=2" do not hinder loading. A path with ".." is refused
  // although it leads back to a file that exists, and an absent file fails as well.
  struct Case {
    std::string path;
    bool loads;
  } cases[] = {{"./Resource/pic.png", true}, {"Resource/pic.png?v=2", true}, {"../loader_app/Resource/pic.png", false},
               {"./Resource/none.png", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto loader = std::make_shared<ImageLoader>();
    int errors = 0;
    loader->addEventListener(ImageLoader::ERROR, EventListener::anonymous([&](Event&) { ++errors; }));
    loader->setSource(c.path);
    EXPECT_EQ(loader->isLoaded(), c.loads);
    EXPECT_EQ(errors, c.loads ? 0 : 1);
    if (c.loads) {
      EXPECT_EQ(loader->width(), 6);
    }
  }
}

TEST(ImageLoader, SubclassHooksReplaceDecodingAndCleanup) {
  std::string path = writePng("loader_keep.png", 4, 4, {0, 255, 0, 255});
  auto loader = std::make_shared<KeepingLoader>();
  loader->setSource(path);
  ASSERT_TRUE(loader->isLoaded());
  EXPECT_EQ(loader->arrived, 1);
  // Held so that its state can be checked once the loader is gone. The overridden cleanup drops
  // the texture, so disposing the loader must leave it usable.
  TexturePtr kept = loader->texture();
  loader->removeFromParent(true);
  loader->dispose();
  EXPECT_FALSE(kept->source()->disposed());

  // A reader of the resource layer answers for the paths.
  std::vector<std::string> asked;
  // The reader is shared by the loaders, not set on one of them. It captures a local by reference,
  // so it has to be reset before the test ends. Returning nullopt means there are no bytes, and
  // the path arrives exactly as it was given, with its "./".
  ImageLoader::setFileReader([&](const std::string& p) -> std::optional<std::vector<std::uint8_t>> {
    asked.push_back(p);
    return std::nullopt;
  });
  auto other = std::make_shared<ImageLoader>();
  other->setSource("./atf_a/headImg/h1.atf");
  ImageLoader::setFileReader(nullptr);
  EXPECT_EQ(asked, std::vector<std::string>{"./atf_a/headImg/h1.atf"});
  EXPECT_FALSE(other->isLoaded());
}

TEST(Filters, GreyTextureKeepsAlphaAndGlowPadsAroundTheOriginal) {
  // The left half is opaque red and the right half fully transparent, so one picture tests both
  // the colour change and the untouched alpha.
  TexturePtr red = testsupport::patternTexture(10, 10, [](int x, int) { return x < 5 ? 0xFFFF0000u : 0x00000000u; });
  TexturePtr grey = filterTexture(red, *ColorMatrixFilter::grey());
  ASSERT_TRUE(grey);
  text::Pixels g = texturePixels(*grey);
  // Red counts for about 0.21 of the grey value, so 255 becomes 54 in all three channels.
  EXPECT_EQ(g.at(2, 2), (text::Rgba{54, 54, 54, 255}));
  EXPECT_EQ(g.at(7, 2).a, 0);

  auto glow = GlowFilter::make(0x07F2FB, 1, 1);
  TexturePtr glowing = filterTexture(red, *glow);
  ASSERT_TRUE(glowing);
  EXPECT_EQ(glowing->width(), 10);  // shown at the original's size through its frame
  int pad = glow->padding();
  // The glow needs room on both sides, so the stored picture is wider by twice the padding while
  // the frame keeps the reported width at 10.
  EXPECT_EQ(glowing->region().width, 10 + 2 * pad);
  text::Pixels p = texturePixels(*glowing);
  EXPECT_GT(p.at(pad + 5, pad + 5).a, 0);  // glow just right of the red half
  // Column pad + 5 is the first transparent column of the original. Its green is 0xF2, or 242,
  // from the glow colour, so the alpha is partial but the colour is not darkened.
  EXPECT_EQ(p.at(pad + 5, pad + 5).g, 242);
}

TEST(Filters, FilteredSpriteDrawsItsChildrenGrey) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  rf.stage().setColor(0x000000);
  auto building = std::make_shared<FilteredSprite>();
  auto part = std::make_shared<Quad>(40, 40, 0xFF0000);
  part->setPosition(5, 5);
  building->addChild(part);
  building->setPosition(100, 100);
  rf.stage().addChild(building);
  // The quad covers 105 to 145 on the stage. The later probe at (102, 102) is inside the sprite's
  // origin but outside the quad, so it must stay background.
  EXPECT_TRUE(rf.snap()->at(120, 120).near(0xFF0000));
  building->setFilter(ColorMatrixFilter::grey());
  auto snap = rf.snap();
  EXPECT_TRUE(snap->at(120, 120).near(0x363636, 3)) << snap->at(120, 120).text();
  EXPECT_TRUE(snap->at(102, 102).near(0x000000));
  ASSERT_TRUE(building->cachedTexture());
  TexturePtr cache = building->cachedTexture();
  rf.snap();
  EXPECT_EQ(building->cachedTexture(), cache);  // drawn once, then reused
  building->setAlpha(0.5);  // the object's alpha applies to the cached picture once
  auto half = rf.snap();
  // The cached grey is 54, and half of it over black is 27, or 0x1B. Applying the alpha both when
  // caching and when drawing would give about 13.
  EXPECT_TRUE(half->at(120, 120).near(0x1B1B1B, 3)) << half->at(120, 120).text();
  building->setAlpha(1);
  building->setFilter(nullptr);
  EXPECT_TRUE(rf.snap()->at(120, 120).near(0xFF0000));

  // Any object through a cache: a glowing quad.
  auto cell = std::make_shared<Quad>(20, 20, 0xFFFFFF);
  cell->setPosition(300, 300);
  rf.stage().addChild(cell);
  rf.snap();
  // The cache can be used without a FilteredSprite: build draws the given object through the
  // painter and keeps the filtered picture as a texture.
  FilterCache glow;
  EXPECT_FALSE(glow.valid());
  auto filter = GlowFilter::make(0x07F2FB, 1, 2);
  Painter painter(rf.renderer().sdl());
  ASSERT_TRUE(glow.build(*cell, *filter, painter));
  int pad = filter->padding();
  text::Pixels p = texturePixels(*glow.texture());
  EXPECT_EQ(p.width(), 20 + 2 * pad);
  // The padding shifts the quad, so its centre is at pad + 10. It stays pure white because the
  // original is drawn over its glow, and one pixel left of the quad only the glow is left.
  EXPECT_EQ(p.at(pad + 10, pad + 10), (text::Rgba{255, 255, 255, 255}));
  text::Rgba edge = p.at(pad - 1, pad + 10);
  EXPECT_GT(edge.a, 0);
  EXPECT_EQ(edge.g, 242);
}
