/*
 * Checks how a TextField sizes its box, when it draws its text and what reaches the stage. Setters
 * change the field's state, size queries measure without drawing, and the drawing is made when a
 * frame or a caller needs it and then kept until something changes. Some tests read the kept
 * drawing through rendered(), others take a snapshot of a stage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using namespace platform;
using text::AutoSize;
using testsupport::countColour;

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
  text::TextFormat fmt(int size = 20, std::uint32_t color = 0xFFFFFF) {
    text::TextFormat f;
    f.size = size;
    f.color = color;
    return f;
  }
};

TEST_F(TextFieldTest, BothDirectionsGrowsWiderAndVerticalWrapsAtItsWidth) {
  const std::string longText = "江湖路远，侠客行天下，一剑霜寒十四州";
  auto both = std::make_shared<TextField>(100, 20, longText, fmt());
  both->setAutoSize(AutoSize::BothDirections);
  EXPECT_GT(both->width(), 100);
  EXPECT_EQ(both->rendered().layout.lines.size(), 1u);

  auto vertical = std::make_shared<TextField>(100, 20, longText, fmt());
  vertical->setAutoSize(AutoSize::Vertical);
  EXPECT_EQ(vertical->width(), 100);
  EXPECT_GT(vertical->rendered().layout.lines.size(), 2u);
  EXPECT_GT(vertical->height(), 20);
  // The gutter is taken off on both sides, so lines wrap at less than the box width.
  for (auto& l : vertical->rendered().layout.lines) EXPECT_LE(l.width, 100 - 2 * text::kGutter);

  auto fixed = std::make_shared<TextField>(100, 20, longText, fmt());
  EXPECT_EQ(fixed->width(), 100);
  // Without auto size the box keeps its given size, however long the text is.
  EXPECT_EQ(fixed->height(), 20);
}

TEST_F(TextFieldTest, TextIsDrawnOnceUntilItChanges) {
  auto f = std::make_shared<TextField>(200, 40, "静", fmt());
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  rf.stage().addChild(f);
  for (int i = 0; i < 5; ++i) rf.snap();
  // Five frames share one drawing.
  EXPECT_EQ(f->drawCount(), 1);
  f->setText("静");
  f->setColor(0xFFFFFF);
  f->setWidth(200);
  rf.snap();
  EXPECT_EQ(f->drawCount(), 1);  // equal values change nothing
  f->setText("动");
  rf.snap();
  rf.snap();
  EXPECT_EQ(f->drawCount(), 2);
  f->setFontSize(30);
  f->setBold(true);
  rf.snap();
  EXPECT_EQ(f->drawCount(), 3);  // several changes before a frame: one drawing
  // Three changes, each followed by a size query, and no frame between them. The count stays at 3
  // until the next snapshot draws the last text once.
  for (const char* t : {"一", "一二", "一二三"}) {
    f->setText(t);
    EXPECT_GT(f->width(), 0);  // measuring draws nothing
  }
  EXPECT_EQ(f->drawCount(), 3);
  rf.snap();
  EXPECT_EQ(f->drawCount(), 4);
}

TEST_F(TextFieldTest, DrawnTextShowsOnStageInItsColour) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  rf.stage().setColor(0x000000);
  auto f = std::make_shared<TextField>(200, 40, "", fmt(28, 0xFF0000));
  f->setHtmlText("红<font color='#00ff00'>绿</font>");
  f->setPosition(50, 30);
  rf.stage().addChild(f);
  auto snap = rf.snap();
  const auto& segs = f->rendered().layout.lines.at(0).segments;
  int red = 0, green = 0;
  // Where the green segment starts on the stage: the field's x, the text's offset inside the
  // field, then the segment's offset in its line.
  int split = 50 + f->rendered().textX + segs[1].x;
  for (int y = 30; y < 70; ++y)
    for (int x = 50; x < 250; ++x) {
      auto c = snap->at(x, y);
      // Each colour counts only on its own side of the split, so swapped colours would fail. The
      // tolerance lets in slightly blended edge pixels.
      if (c.near(0xFF0000, 40)) red += x < split;
      if (c.near(0x00FF00, 40)) green += x >= split;
    }
  EXPECT_GT(red, 30);
  EXPECT_GT(green, 30);
}

TEST_F(TextFieldTest, BitmapFontTextIsTintedOnStage) {
  ASSERT_TRUE(testsupport::makeBitmapFont("outline_f"));
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  rf.stage().setColor(0x000000);
  text::TextFormat f = fmt(14, 0xFFCC00);
  f.font = "outline_f";
  auto t = std::make_shared<TextField>(0, 0, "+12", f);
  t->setAutoSize(AutoSize::BothDirections);
  t->setPosition(10, 10);
  rf.stage().addChild(t);
  auto snap = rf.snap();
  // The middle of each of the three glyphs is the tint.
  for (int i = 0; i < 3; ++i) {
    // At size 14 each glyph advances 10, so the centres lie 5, 15 and 25 pixels after the field's
    // position and gutter.
    auto c = snap->at(10 + text::kGutter + i * 10 + 5, 10 + text::kGutter + 7);
    EXPECT_TRUE(c.near(0xFFCC00, 6)) << i << " " << c.text();
  }
}

TEST_F(TextFieldTest, EmptyTextDrawsNothingAndBorderOutlinesTheBox) {
  auto f = std::make_shared<TextField>(50, 20, "", fmt());
  // With neither text nor border there is no texture at all; turning the border on is enough to
  // get one.
  EXPECT_EQ(f->texture(), nullptr);
  f->setBorder(true);
  f->setBorderColor(0x00FF00);
  ASSERT_NE(f->texture(), nullptr);
  EXPECT_EQ(countColour(f->rendered().pixels, 0, 0, 50, 1, 0x00FF00, 0), 50);
  // The box without its outermost pixels, so the border is exactly one pixel thick and the inside
  // stays unpainted.
  EXPECT_EQ(countColour(f->rendered().pixels, 1, 1, 48, 18, 0x00FF00, 0), 0);
}

TEST_F(TextFieldTest, NonsenseSizesGiveAnEmptyOrCappedBox) {
  auto f = std::make_shared<TextField>(std::nan(""), -5, "x", fmt());
  // Neither NaN nor a negative size may reach the integer box; both become 0.
  EXPECT_EQ(f->boxWidth(), 0);
  EXPECT_EQ(f->boxHeight(), 0);
  f->setWidth(1e300);
  f->setHeight(30);
  // Two limits apply in turn: the box stops at 1000000, and the pixels drawn for it stop at
  // kMaxTextSide.
  EXPECT_EQ(f->boxWidth(), 1000000);
  EXPECT_EQ(f->rendered().pixels.width(), text::kMaxTextSide);
}

// The text's bounds are where its lines are drawn, so that what measures a screen by them (the
// screen check) sees a centred or right-aligned text where a player does.
TEST_F(TextFieldTest, TextBoundsFollowTheAlignmentOfEachLine) {
  // The two lines differ in length, so centre and right alignment start each at a different x.
  for (auto align : {text::HAlign::Left, text::HAlign::Center, text::HAlign::Right}) {
    SCOPED_TRACE(static_cast<int>(align));
    auto f = fmt();
    f.hAlign = align;
    TextField field(200, 60, "江湖\n江湖侠客", f);
    const auto& lines = field.rendered().layout.lines;
    ASSERT_EQ(lines.size(), 2u);
    const Rectangle b = field.textBounds();
    // Ink columns of the drawn pixels: the bounds span from the first to the last.
    const auto& px = field.rendered().pixels;
    int first = -1, last = -1;
    for (int x = 0; x < px.width(); ++x)
      if (px.countOpaque(x, 0, 1, px.height(), 128)) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0);
    EXPECT_LE(b.x, first);
    // last is the column of the final ink pixel, while x plus width is the edge just after it,
    // hence the 1.
    EXPECT_GE(b.x + b.width, last + 1);
    EXPECT_LE(b.width, lines[1].width + 1);  // the widest line, not the box
  }
}
