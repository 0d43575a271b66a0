// Text uses the feature screens build on: a text drawn into a picture that becomes a texture,
// and the line spacing of markup.
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Filters.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using namespace platform;
using text::AutoSize;

namespace {

class TextForScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
  static text::TextFormat fmt(int size, std::uint32_t color) {
    text::TextFormat f;
    f.size = size;
    f.color = color;
    return f;
  }
};

TEST_F(TextForScreensTest, TextDrawnIntoAPictureShowsOverIt) {
  testsupport::RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  auto picture = testsupport::solidTexture(200, 60, 0x203040);
  // Copies the texture's pixels out so that text can be drawn over them; the result becomes a new
  // texture further down.
  text::Pixels pixels = ui::texturePixels(*picture);
  ASSERT_EQ(pixels.width(), 200);
  auto label = std::make_shared<TextField>(0, 0, "江湖", fmt(30, 0xFFFF00));
  label->setAutoSize(AutoSize::BothDirections);
  const text::RenderedText& r = label->rendered();
  ASSERT_FALSE(r.pixels.empty());
  pixels.draw(r.pixels, 10, 10);
  auto drawn = Texture::fromPixels(pixels.width(), pixels.height(), pixels.data());
  ASSERT_TRUE(drawn);

  // The first fully covered pixel of the text, and a place the text does not reach.
  int ix = -1, iy = -1;
  // The break leaves only the inner loop; the test on ix ends the outer one.
  for (int y = 0; y < r.pixels.height() && ix < 0; ++y)
    for (int x = 0; x < r.pixels.width(); ++x)
      if (r.pixels.at(x, y).a == 255) {
        ix = x, iy = y;
        break;
      }
  ASSERT_GE(ix, 0);
  // The text starts at 10, so it ends before column 200 and the sample taken at 195 is bare
  // picture.
  ASSERT_LT(10 + r.pixels.width(), 190);

  auto img = std::make_shared<Image>(drawn);
  // Without smoothing, one picture pixel is one stage pixel and the samples are not blended with
  // their neighbours.
  img->setSmoothing(false);
  img->setPosition(100, 300);
  fx.stage().addChild(img);
  auto shot = fx.snap();
  // Position of the picture, offset of the text in it, then the pixel found above. Its alpha is
  // 255, so nothing of the picture shows through the yellow.
  EXPECT_TRUE(shot->at(100 + 10 + ix, 300 + 10 + iy).near(0xFFFF00)) << shot->at(110 + ix, 310 + iy).text();
  EXPECT_TRUE(shot->at(100 + 195, 300 + 55).near(0x203040));
  EXPECT_TRUE(shot->at(100 + 2, 300 + 2).near(0x203040));
}

// The same three lines are built as markup and as plain text, each with leading 0 and 8, and
// compared line by line. Vertical auto size makes the field's height follow its lines.
TEST_F(TextForScreensTest, LeadingSeparatesMarkupLinesAsItDoesPlainText) {
  auto lineTops = [](TextField& f) {
    const auto& lines = f.rendered().layout.lines;
    std::vector<int> tops;
    for (const auto& l : lines) tops.push_back(l.y);
    return tops;
  };
  auto make = [&](bool html, int leading) {
    auto f = std::make_shared<TextField>(300, 0, "", fmt(20, 0xFFFFFF));
    f->setAutoSize(AutoSize::Vertical);
    f->setLeading(leading);
    // The font tag gives the first line a style of its own, so the markup is not merely one plain
    // run.
    if (html) f->setHtmlText("<font color='#ff0000'>第一行</font><br>第二行<br>第三行");
    else f->setText("第一行\n第二行\n第三行");
    return f;
  };
  auto plain0 = make(false, 0), plain8 = make(false, 8), html0 = make(true, 0), html8 = make(true, 8);
  const auto tops0 = lineTops(*html0), tops8 = lineTops(*html8);
  ASSERT_EQ(tops0.size(), 3u);
  ASSERT_EQ(tops8.size(), 3u);
  EXPECT_EQ(tops8[1] - tops0[1], 8);
  // Leading adds up down the text: the third line has two gaps above it, 2 * 8 = 16.
  EXPECT_EQ(tops8[2] - tops0[2], 16);
  EXPECT_EQ(tops8, lineTops(*plain8));
  EXPECT_EQ(tops0, lineTops(*plain0));
  // Also 16 and not 24, so no leading is added after the last line.
  EXPECT_DOUBLE_EQ(html8->height() - html0->height(), 16);
  EXPECT_DOUBLE_EQ(html8->height(), plain8->height());
}

}  // namespace
