/*
 * Checks how labels measure, wrap and parse markup, and how a button follows a touch and shows its
 * skins. Label tests mostly read the rendered layout without a stage. Button tests put one button
 * on an offscreen stage, feed touches to the stage and then read the trigger count, the button's
 * state or a snapshot.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchProcessor.h"
#include "platform/display/Image.h"
#include "platform/text/HtmlText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using namespace platform;
using namespace platform::ui;

namespace {

text::TextFormat fmt(int size = 22, std::uint32_t color = 0xFFFFFF) {
  text::TextFormat f;
  f.size = size;
  f.color = color;
  return f;
}

}  // namespace

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
};

TEST_F(LabelTest, SizesToItsTextUntilAWidthIsSet) {
  auto l = std::make_shared<Label>(fmt());
  l->setText("江湖");
  double natural = l->width();
  EXPECT_GT(natural, 30);
  l->setText("江湖江湖");
  EXPECT_GT(l->width(), natural);
  // From here the explicit width replaces the measured one.
  l->setWidth(200);
  EXPECT_EQ(l->width(), 200);
}

TEST_F(LabelTest, WithoutWordWrapItNeverWrapsWhateverItsWidth) {
  auto l = std::make_shared<Label>(fmt());
  l->setText("元宝不足，是否前往充值？元宝不足，是否前往充值？");
  l->setWidth(80);
  // At size 22 a width of 80 holds about three glyphs, so these 24 characters need about eight
  // lines once wrapping is on. Without it the width must not break the line.
  EXPECT_EQ(l->rendered().layout.lines.size(), 1u);
  l->setWordWrap(true);
  EXPECT_GT(l->rendered().layout.lines.size(), 3u);
  EXPECT_EQ(l->width(), 80);
}

TEST_F(LabelTest, HtmlColourShowsAndPlayerMarkupShowsItsBrackets) {
  auto red = std::make_shared<Label>(fmt(24, 0x000000));
  red->setHtmlText("<font color='#ff0000'>夺取</font>");
  EXPECT_GT(testsupport::countColour(red->rendered().pixels, 0, 0, int(red->width()), int(red->height()), 0xFF0000), 20);

  // A player's name with markup in it is escaped before it goes into the label's markup.
  const std::string player = "<b>";
  auto shown = std::make_shared<Label>(fmt(24, 0x000000));
  // Escaping keeps the name's angle brackets from being parsed as a tag. The label must therefore
  // show the same text at the same width as one given the raw name through setText, and must not
  // turn bold.
  shown->setHtmlText("<font color='#830c0c'>" + text::escapeHtml(player) + "</font>");
  auto plain = std::make_shared<Label>(fmt(24, 0x000000));
  plain->setText(player);
  ASSERT_EQ(shown->rendered().layout.lines.size(), 1u);
  EXPECT_EQ(shown->rendered().layout.lines[0].segments.at(0).text, "<b>");
  EXPECT_EQ(shown->width(), plain->width());
  EXPECT_FALSE(shown->rendered().layout.lines[0].segments[0].format.bold);
}

class ButtonTest : public ::testing::Test {
 protected:
  // The button covers 100 to 200 across and 100 to 140 down. Its label is set before the format,
  // so the ink check further down also relies on a later format reaching an existing label. A
  // failed ASSERT here keeps the test body from running.
  void SetUp() override {
    testsupport::registerGameFace();
    ASSERT_TRUE(rf.ok());
    button = std::make_shared<Button>();
    auto up = std::make_shared<Image>(testsupport::solidTexture(100, 40, 0x0000FF));
    auto down = std::make_shared<Image>(testsupport::solidTexture(100, 40, 0xFF0000));
    button->setUpSkin(up);
    button->setDownSkin(down);
    button->setLabel("确 定");
    button->setLabelFormat(fmt(27, 0xF8E589));
    button->setPosition(100, 100);
    button->addEventListener(Event::TRIGGERED, EventListener::anonymous([this](Event&) { ++triggered; }));
    rf.stage().addChild(button);
  }
  testsupport::RenderFixture rf;
  std::shared_ptr<Button> button;
  int triggered = 0;
};

TEST_F(ButtonTest, TriggersOnReleaseOverIt) {
  auto& t = rf.stage().touches();
  t.tap(110, 110);
  EXPECT_EQ(triggered, 1);
  // Leaving the button with the finger still down puts it back to Up, and a release out there
  // triggers nothing. Returning before the release arms it again, which gives the second trigger.
  t.began(150, 120);
  t.moved(300, 250);  // dragged off
  EXPECT_EQ(button->state(), Button::State::Up);
  t.ended(300, 250);
  EXPECT_EQ(triggered, 1);
  t.began(150, 120);
  t.moved(300, 250);
  t.moved(160, 125);  // and back
  t.ended(160, 125);
  EXPECT_EQ(triggered, 2);
  // A disabled button ignores a whole tap, so the count stays at 2.
  button->setEnabled(false);
  t.tap(150, 120);
  EXPECT_EQ(triggered, 2);
}

TEST_F(ButtonTest, ShowsTheDownSkinWhilePressedAndTheLabelCentred) {
  auto& t = rf.stage().touches();
  t.began(105, 105);
  auto pressed = rf.snap();
  // Three pixels in from the corner is skin only, away from the label.
  EXPECT_TRUE(pressed->at(103, 103).near(0xFF0000)) << pressed->at(103, 103).text();
  t.ended(105, 105);
  auto up = rf.snap();
  EXPECT_TRUE(up->at(103, 103).near(0x0000FF));
  // The label's box is centred on the skin and holds label-coloured pixels.
  auto& lf = button->labelField();
  // The label's position is relative to the button, so the expected centre is that of the 100 by
  // 40 skin, not a stage position.
  EXPECT_NEAR(lf->x() + lf->width() / 2, 50, 1);
  EXPECT_NEAR(lf->y() + lf->height() / 2, 20, 1);
  int ink = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 200; ++x) ink += up->at(x, y).near(0xF8E589, 40);
  EXPECT_GT(ink, 20);
}
