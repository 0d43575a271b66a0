/*
 * Follows an item icon from its path to the screen: the loader reads the file from the app
 * directory, crops the texture by its size record and stores it in the shared asset manager under
 * the file's name. Later loaders of the same icon use that stored texture. The fixture writes real
 * files into a temporary app directory, and a texture can be read as soon as setSource returns.
 * The remaining tests cover damaged files, paths outside the directory and unusual ids.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/GlobalImgLoader.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/TextureSource.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"

using core::Global;
using core::GlobalImgLoader;

namespace {
class GlobalImgLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset manager is shared by the process; an icon left by an earlier test would be reused
    // instead of loaded.
    Global::assetManager().purge();
    // 128 x 128: left half red, right half blue.
    dir.write("atf_a/item/item57.atf", platform::atf::wrap(testsupport::makeSplitPng(128, 128, 0xff0000ff, 0x0000ffff)));
    dir.write("atf_a/item/item58.atf", platform::atf::wrap(testsupport::makePng(128, 128, 0x00ff00ff)));
    dir.write("atf_a/item/item59.atf", testsupport::makePng(8, 8, 0x00ff00ff));  // not a container
    // Only item57 has a size record: 80 by 80 out of a 128 by 128 texture. item58 has none and
    // stays whole.
    Global::assetManager().addObject("itemOrgiWH", platform::Value::object({{"item57", platform::Value::object({{"w", 80}, {"h", 80}})}}));
  }
  void TearDown() override { Global::assetManager().purge(); }
  std::string file(const std::string& id) const { return GlobalImgLoader::iconPath(platform::Value(id)); }
  testsupport::TempAppDir dir{"icons"};
};
}  // namespace

TEST_F(GlobalImgLoaderTest, TwoLoadersOfOneIconStoreOneTexture) {
  auto a = std::make_shared<GlobalImgLoader>();
  auto b = std::make_shared<GlobalImgLoader>();
  a->setSource(file("57"));
  b->setSource(file("57"));  // its bytes arrive after the first stored the icon
  ASSERT_TRUE(a->texture());
  // Compares pointers, so two equal copies of the icon would not pass.
  EXPECT_EQ(b->texture(), a->texture());
  EXPECT_EQ(Global::assetManager().getTexture("item57"), a->texture());
  EXPECT_EQ(Global::assetManager().getTextureNames("item"), (std::vector<std::string>{"item57"}));
  a->dispose();  // never disposes the shared icon
  ASSERT_TRUE(b->texture()->source());
  EXPECT_FALSE(b->texture()->source()->disposed());
}

TEST_F(GlobalImgLoaderTest, TheSizeRecordCropsFromTheTopLeft) {
  auto icon = std::make_shared<GlobalImgLoader>();
  icon->setSource(file("57"));
  auto t = Global::assetManager().getTexture("item57");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 80);
  EXPECT_EQ(t->height(), 80);
  EXPECT_EQ(t->region().x, 0);
  EXPECT_EQ(t->region().y, 0);

  testsupport::RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().addChild(icon);
  auto snap = fx.snap();
  // The colours change at x = 64. Point (10, 10) is in the red half and (75, 75) in the blue part
  // that is kept, while (100, 10) lies beyond the width of 80 and must show nothing of the icon.
  EXPECT_TRUE(snap->at(10, 10).near(0xff0000)) << snap->at(10, 10).text();
  EXPECT_TRUE(snap->at(75, 75).near(0x0000ff)) << snap->at(75, 75).text();
  EXPECT_FALSE(snap->at(100, 10).near(0x0000ff)) << snap->at(100, 10).text();  // cut off
}

TEST_F(GlobalImgLoaderTest, WithoutASizeRecordTheWholeTextureShowsAndBadFilesShowNothing) {
  GlobalImgLoader whole, bad;
  whole.setSource(file("58"));
  ASSERT_TRUE(whole.texture());
  EXPECT_EQ(whole.texture()->width(), 128);
  // A PNG that merely has the .atf ending gives no texture, and nothing is stored under its name.
  bad.setSource(file("59"));
  EXPECT_FALSE(bad.texture());
  EXPECT_FALSE(Global::assetManager().getTexture("item59"));
}

TEST_F(GlobalImgLoaderTest, PathsOutsideTheAppDirectoryLoadNothing) {
  GlobalImgLoader icon;
  icon.setSource((dir.path() / "atf_a/item/item58.atf").string());  // absolute
  EXPECT_FALSE(icon.texture());
  // Starts inside the app directory but climbs out of it with two steps up, so looking at the
  // beginning of the path is not enough.
  icon.setSource("./atf_a/../../icons/atf_a/item/item58.atf");
  EXPECT_FALSE(icon.texture());
  // The same loader then takes a proper path, so a refused one does not spoil it for later use.
  icon.setSource(file("58"));
  EXPECT_TRUE(icon.texture());
}

// A number and its text give the same path. An id with separators or dots gives an empty path, so
// it cannot lead out of the item folder.
TEST(GlobalImgLoaderPath, IconIdsMustBeSafeSegments) {
  EXPECT_EQ(GlobalImgLoader::iconPath(platform::Value(57)), "./atf_a/item/item57.atf");
  EXPECT_EQ(GlobalImgLoader::iconPath(platform::Value("57")), "./atf_a/item/item57.atf");
  EXPECT_EQ(GlobalImgLoader::iconPath(platform::Value("../../etc/x")), "");
}
