// Atlases, the compressed-texture container and image decoding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL_image.h>

#include <fstream>

#include "platform/texture/AtfContainer.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureSource.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"

using namespace platform;

namespace {

// Encoded in memory: tests run in parallel processes, and a shared file raced between them.
Bytes pngBytes(int w, int h, std::uint32_t argb) { return testsupport::makePng(w, h, (argb << 8) | (argb >> 24)); }

// Names are ordered as plain strings, not by number: "hit_10" stands before "hit_2" because '1'
// sorts before '2'. Animation frames taken by prefix follow that order, so numbers of unequal
// length do not play in counting order.
TEST(TextureAtlasXml, RegionsByNameAndByPrefixInNameOrder) {
  auto sheet = testsupport::solidTexture(64, 64, 0xFFFFFF);
  TextureAtlas atlas(sheet, R"(<TextureAtlas>
      <SubTexture name="hit_10" x="0" y="0" width="8" height="8"/>
      <SubTexture name="hit_2" x="8" y="0" width="8" height="8"/>
      <SubTexture name="hit_1" x="16" y="0" width="8" height="8" frameX="-1" frameY="-2" frameWidth="10" frameHeight="12"/>
      <SubTexture name="other" x="24" y="0" width="4" height="4"/>
      <SubTexture x="0" y="0" width="4" height="4"/>
    </TextureAtlas>)");
  EXPECT_EQ(atlas.size(), 4u);  // the nameless region is dropped
  EXPECT_EQ(atlas.getNames("hit_"), (std::vector<std::string>{"hit_1", "hit_10", "hit_2"}));
  const auto textures = atlas.getTextures("hit_");
  ASSERT_EQ(textures.size(), 3u);
  EXPECT_EQ(textures[0]->width(), 10);  // the frame's size
  // The first texture is hit_1, third in the XML. Its region keeps the place in the sheet, while
  // the width above comes from frameWidth 10, not from the region's 8.
  EXPECT_EQ(textures[0]->region().x, 16);
  EXPECT_EQ(atlas.getTexture("hit_1"), textures[0]);  // made once
  EXPECT_EQ(atlas.getTexture("missing"), nullptr);
  EXPECT_TRUE(atlas.getTextures("zzz").empty());
  // Texture coordinates are fractions of the whole sheet, not of the region.
  const Rectangle uv = atlas.getTexture("other")->uvRect();
  EXPECT_DOUBLE_EQ(uv.x, 24.0 / 64);
  EXPECT_DOUBLE_EQ(uv.width, 4.0 / 64);
}

TEST(TextureAtlasXml, MalformedOrForeignXmlGivesAnEmptyAtlas) {
  // The three inputs are XML cut off inside an attribute, well-formed XML with a foreign root, and
  // no text at all. The second does hold a region called "a", which must not be found.
  for (const char* xml : {"<TextureAtlas><SubTexture name=", "<Other><SubTexture name=\"a\"/></Other>", ""}) {
    SCOPED_TRACE(xml);
    TextureAtlas atlas(testsupport::solidTexture(4, 4, 0), xml);
    EXPECT_EQ(atlas.size(), 0u);
    EXPECT_EQ(atlas.getTexture("a"), nullptr);
  }
  EXPECT_TRUE(TextureAtlas::isAtlasXml("<TextureAtlas/>"));
  EXPECT_FALSE(TextureAtlas::isAtlasXml("<root/>"));
}

// A region of negative or unreadable size is dropped; its good neighbours stay.
TEST(TextureAtlasXml, RegionsOfNegativeOrUnreadableSizeAreDropped) {
  // Common number parsers accept "nan" and "inf" as doubles, so a successful parse is not enough
  // to keep a region. The last entry has a good size and is dropped for its x alone.
  TextureAtlas atlas(testsupport::solidTexture(16, 16, 0), R"(<TextureAtlas imagePath="a.png">
      <SubTexture name="good" x="0" y="0" width="8" height="8"/>
      <SubTexture name="negative" x="8" y="8" width="-1" height="6"/>
      <SubTexture name="nan" x="0" y="0" width="nan" height="4"/>
      <SubTexture name="endless" x="inf" y="0" width="4" height="4"/>
    </TextureAtlas>)");
  // An empty prefix matches every name, so this lists all that was kept.
  EXPECT_EQ(atlas.getNames(""), std::vector<std::string>{"good"});
  ASSERT_TRUE(atlas.getTexture("good"));
  EXPECT_EQ(atlas.getTexture("good")->width(), 8);
}

TEST(AtfContainer, WrapsImageBytesAndRefusesBrokenHeaders) {
  // pngBytes moves alpha from the top byte to the bottom one: ARGB 0xFF00FF00 becomes RGBA
  // 0x00FF00FF, opaque green.
  const Bytes png = pngBytes(3, 2, 0xFF00FF00);
  const Bytes atf = atf::wrap(png);
  ASSERT_TRUE(atf::isAtf(atf));
  auto payload = atf::payload(atf);
  ASSERT_TRUE(payload);
  // With both ends given, std::equal compares the lengths too, so a payload with extra or lost
  // bytes fails.
  EXPECT_TRUE(std::equal(payload->begin(), payload->end(), png.begin(), png.end()));
  auto t = Texture::fromBytes(atf);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);

  // Each of the three breaks one rule: the data must be as long as the header says, byte 4 must
  // hold an accepted version, and the header must be complete. Six bytes end before it is.
  Bytes cut(atf.begin(), atf.end() - 1);  // payload shorter than its length
  Bytes wrongVersion = atf;
  wrongVersion[4] = 9;
  Bytes headerOnly(atf.begin(), atf.begin() + 6);
  for (const Bytes& bad : {cut, wrongVersion, headerOnly}) {
    EXPECT_FALSE(atf::payload(bad));
    EXPECT_EQ(Texture::fromBytes(bad), nullptr);
  }
}

TEST(TextureDecode, PngJpegAndGarbage) {
  const Bytes png = pngBytes(5, 4, 0xFFFF0000);
  auto t = Texture::fromBytes(png);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 5);

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 24, SDL_PIXELFORMAT_RGB24);
  // IMG_SaveJPG is given a path, so this image does go through a file; the process id in its name
  // keeps parallel test processes apart.
  const std::string jpg = testsupport::outputPath("texture_probe_" + std::to_string(::getpid()) + ".jpg");
  ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 90), 0);
  SDL_FreeSurface(s);
  auto j = Texture::fromFile(jpg);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->height(), 6);

  const Bytes garbage = toBytes("not an image at all");
  // Bad input of each kind gives a null texture, not an exception. A width of 0 is refused even
  // though no pixels are passed.
  EXPECT_EQ(Texture::fromBytes(garbage), nullptr);
  EXPECT_EQ(Texture::fromBytes(Bytes{}), nullptr);
  EXPECT_EQ(Texture::fromFile("/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(Texture::fromPixels(0, 4, nullptr), nullptr);
}

// A sub-texture shares its root's source, so disposing it must leave the pixels for the root and
// for other regions. Once the root is disposed, the source object can still be asked, but bind
// gives null.
TEST(TextureDispose, RootFreesPixelsSubTextureLeavesTheParent) {
  auto root = testsupport::solidTexture(8, 8, 0xFFFFFF);
  auto sub = Texture::fromTexture(root, Rectangle{0, 0, 4, 4});
  sub->dispose();
  EXPECT_FALSE(root->source()->disposed());
  root->dispose();
  EXPECT_TRUE(root->source()->disposed());
  EXPECT_EQ(root->source()->bind(), nullptr);
}

}  // namespace
