/*
 * Checks the helpers of utils::Utils that build or take apart display objects, and those that open
 * addresses and read the device's name. Results are read back as texture pixels, laid-out lines
 * and object state rather than compared with stored pictures. The fixture registers the game's
 * font face before each test, since sizes and line breaks depend on it. Tests that need a stage
 * make their own RenderFixture and stop if it did not come up. The opener, the settings and the
 * two Global fields are process-wide, so the tests that set them reset them at their end.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "platform/device/Opener.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/settings/Settings.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "platform/texture/TextureSource.h"
#include "platform/ui/Filters.h"
#include "platform/ui/Label.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"
#include "utils/Utils.h"

using namespace platform;
using utils::Utils;

namespace {

// Rows of the texture that hold ink, as runs [first, last].
std::vector<std::pair<int, int>> inkRows(const text::Pixels& p) {
  // A row has ink when at least one pixel passes the limit of 128, and a blank row ends a run: ink
  // in rows 3 to 10 and 14 to 20 gives {3,10} and {14,20}. Characters can be counted this way only
  // if their shapes have no blank row inside.
  std::vector<std::pair<int, int>> runs;
  bool in = false;
  for (int y = 0; y < p.height(); ++y) {
    bool ink = p.countOpaque(0, y, p.width(), 1, 128) > 0;
    // A run is opened first when the row above was blank, so back() below has an element to
    // extend.
    if (ink && !in) runs.push_back({y, y});
    if (ink) runs.back().second = y;
    in = ink;
  }
  return runs;
}

}  // namespace

class UtilsDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
};

// In these cases the width is the size plus 8, as 21 gives 29. The height does not follow the size
// in the same way: 30 and 40 share 334, while 21 has 120.
TEST_F(UtilsDisplayTest, HeroNameTextureSizesAndOneCharacterPerLine) {
  struct Case {
    int size, w, h;
  } cases[] = {{21, 29, 120}, {40, 48, 334}, {30, 38, 334}};
  for (auto& c : cases) {
    TexturePtr t = Utils::heroname2texture("中国", c.size);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), c.w) << c.size;
    EXPECT_EQ(t->height(), c.h) << c.size;
    text::Pixels px = ui::texturePixels(*t);
    auto rows = inkRows(px);
    ASSERT_EQ(rows.size(), 2u) << c.size;  // one character above the other
    EXPECT_GT(rows[1].first, rows[0].second);
    // Counts pixels near the light text colour, so ink of some other colour alone would not pass.
    EXPECT_GT(testsupport::countColour(px, 0, 0, c.w, c.h, 0xE5E5E5, 20), 10);
  }
  // A long name is cut at the bottom, the texture keeps its height.
  TexturePtr longName = Utils::heroname2texture("东方不败独孤求败风清扬");
  EXPECT_EQ(longName->height(), 120);
  // The name has 11 characters, so fewer than 11 runs means that some did not fit.
  EXPECT_LT(inkRows(ui::texturePixels(*longName)).size(), 11u);
  // Markup in a name is shown, not read.
  TexturePtr marked = Utils::heroname2texture("<b>");
  // Three runs stand for the three characters "<", "b" and ">"; read as markup, they would leave
  // no ink.
  EXPECT_EQ(inkRows(ui::texturePixels(*marked)).size(), 3u);
}

TEST_F(UtilsDisplayTest, StandardLabel) {
  auto label = Utils::createLabelBy3D(12, 34, 25, 0x000000);
  EXPECT_EQ(label->x(), 12);
  EXPECT_EQ(label->y(), 34);
  EXPECT_EQ(label->textFormat().font, "lishu_fonts");
  EXPECT_EQ(label->textFormat().size, 25);
  label->setText("元宝不足，是否前往充值？元宝不足，是否前往充值？");
  // Measured before a width is set; being above 100, it shows that the single line below was kept
  // although the text does not fit.
  double natural = label->width();
  label->setWidth(100);
  EXPECT_EQ(label->rendered().layout.lines.size(), 1u);  // never wraps
  EXPECT_EQ(label->width(), 100);
  EXPECT_GT(natural, 100);

  auto multi = Utils::createLabelBy3D(62, 205, 25, 0x000000, true, "center");
  multi->setText(label->text());
  EXPECT_EQ(multi->rendered().layout.lines.size(), 1u);  // no width yet: sized to its text
  multi->setWidth(405);
  // The 24 characters at size 25 need roughly 600, more than one line of 405 but less than two.
  EXPECT_EQ(multi->rendered().layout.lines.size(), 2u);
  EXPECT_EQ(multi->textFormat().hAlign, text::HAlign::Center);
}

TEST_F(UtilsDisplayTest, ClassicTextFieldIsFixedOneLineAndGlows) {
  auto f = Utils::createLabel();
  EXPECT_EQ(f->width(), 100);
  EXPECT_EQ(f->height(), 100);
  EXPECT_FALSE(f->touchable());
  EXPECT_EQ(f->format().size, 12);
  f->setWidth(60);
  f->setHeight(30);
  // Ten characters at size 12 need about 120, twice the width, yet the field neither wraps nor
  // grows.
  f->setText("侠客侠客侠客侠客侠客");
  EXPECT_EQ(f->rendered().layout.lines.size(), 1u);
  EXPECT_EQ(f->width(), 60);
  // White text with a black glow around it.
  EXPECT_GT(testsupport::countColour(f->rendered().pixels, 0, 0, 60, 30, 0x000000, 30), 10);
  auto plain = Utils::createLabel(45, 0xFCFCC9, true, "center", false, "lishu_fonts");
  plain->setText("关");
  // With these arguments no glow is drawn: not one pixel comes within 30 of black.
  EXPECT_EQ(testsupport::countColour(plain->rendered().pixels, 0, 0, 100, 100, 0x000000, 30), 0);
}

// Disposing takes the image off its parent and drops its hold on the texture, but the source must
// live on while others hold it.
TEST_F(UtilsDisplayTest, DisposeImageLeavesASharedTextureToItsOtherOwners) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  TexturePtr held = testsupport::solidTexture(20, 20, 0x00FF00);  // as an asset manager holds it
  auto bg = std::make_shared<Image>(held);
  rf.stage().addChild(bg);
  Utils::disposeImage(bg);
  EXPECT_EQ(bg->parent(), nullptr);
  EXPECT_EQ(bg->texture(), nullptr);
  EXPECT_TRUE(bg->isDisposed());
  EXPECT_FALSE(held->source()->disposed());
  auto again = std::make_shared<Image>(held);  // the next screen draws it still
  again->setPosition(100, 100);
  rf.stage().addChild(again);
  // The point lies inside the 20 x 20 image placed at 100, 100, so its green shows that the
  // texture can still be drawn, not merely that it is not marked as disposed.
  EXPECT_TRUE(rf.snap()->at(110, 110).near(0x00FF00));
}

// The three children are of different kinds: the image must lose its texture and the running clip
// must stop, beyond both being removed.
TEST_F(UtilsDisplayTest, ClearDisplayObjectRemovesEveryChild) {
  auto box = std::make_shared<Sprite>();
  TexturePtr t = testsupport::solidTexture(4, 4, 0xFF0000);
  auto img = std::make_shared<Image>(t);
  auto clip = std::make_shared<MovieClip>(std::vector<TexturePtr>{t, t}, 12);
  clip->play();
  box->addChild(img);
  box->addChild(clip);
  box->addChild(std::make_shared<Sprite>());
  Utils::clearDisplayObject(box);
  EXPECT_EQ(box->numChildren(), 0);
  EXPECT_EQ(img->texture(), nullptr);
  EXPECT_FALSE(clip->isPlaying());
  Utils::clearDisplayObject(box);  // empty: nothing happens
}

// The image is drawn at twice its size from 100, 100, so a point maps to (p - 100) / 2 in the
// texture: 110 falls on column 5, which is opaque, and 170 on column 35, which is transparent. 139
// gives 19.5, just inside the opaque half and the last row.
TEST_F(UtilsDisplayTest, HitTestByThePixelUnderThePoint) {
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  // Left half opaque, right half transparent.
  TexturePtr t = testsupport::patternTexture(40, 20, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0x00FF0000u; });
  auto img = std::make_shared<Image>(t);
  img->setPosition(100, 100);
  img->setScale(2);
  auto holder = std::make_shared<Sprite>();
  holder->addChild(img);
  rf.stage().addChild(holder);
  EXPECT_TRUE(Utils::hitTest(*img, {110, 110}));
  EXPECT_FALSE(Utils::hitTest(*img, {170, 110}));  // transparent half
  EXPECT_FALSE(Utils::hitTest(*img, {300, 300}));  // outside
  EXPECT_TRUE(Utils::hitTest(*holder, {139, 139}));
  // The pixel's own alpha counts, not the alpha the object is shown with.
  img->setAlpha(0.4);
  // Shown at 0.4, an opaque pixel would come to about 102 of 255, less than the 112 that misses
  // below, yet it still hits. The next line checks that the test leaves the object's alpha as it
  // was.
  EXPECT_TRUE(Utils::hitTest(*img, {110, 110}));
  EXPECT_DOUBLE_EQ(img->alpha(), 0.4);
  TexturePtr faint = testsupport::patternTexture(10, 10, [](int, int) { return 0x70FFFFFFu; });
  auto ghost = std::make_shared<Image>(faint);
  rf.stage().addChild(ghost);
  EXPECT_FALSE(Utils::hitTest(*ghost, {5, 5}));  // alpha 112 of 255
}

// Only the https address reaches the recorder; the other two are dropped without an error, even
// with a target given. "_blank" is the target when the caller names none.
TEST_F(UtilsDisplayTest, OpenUrlOpensOnlyWebAddresses) {
  auto rec = std::make_shared<device::RecordingOpener>();
  device::setOpener(rec);
  Utils::openURL("https://pay.example.com/order?id=1");
  Utils::openURL("javascript:alert(1)");
  Utils::openURL("file:///etc/passwd", "_self");
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].target, "_blank");
  // Lets go of the recorder, so later tests in this process do not record into it.
  device::setOpener(nullptr);
}

// The model is the part of the last word before its comma, in lower case: "iPhone3,1" gives
// "iphone3", and a trailing blank does not matter. Texts that name no such device give "other",
// which does not count as a lower device.
TEST_F(UtilsDisplayTest, ParseDeviceInfo) {
  struct Case {
    const char* os;
    const char* model;
    bool lower;
  } cases[] = {
      {"iPhone OS 5.1 iPhone3,1", "iphone3", true},
      {"iPhone OS 6.0 iPod4,1", "ipod4", true},
      {"iPhone OS 7.0 iPhone5,2", "iphone5", false},
      {"Linux 6.1 x86_64", "other", false},
      {"iPhone OS 5.1 iPhone3,1 ", "iphone3", true},
      {"single", "other", false},
  };
  auto& s = Settings::instance();
  for (auto& c : cases) {
    // parseDeviceInfo takes no argument and reads this setting, so it must be stored before each
    // call.
    s.set("device.os", Value(c.os));
    Utils::parseDeviceInfo();
    EXPECT_EQ(core::Global::DEVICEMODE, c.model) << c.os;
    EXPECT_EQ(core::Global::IsLowerDevice, c.lower) << c.os;
  }
  s.clear();
  core::Global::DEVICEMODE.clear();
  core::Global::IsLowerDevice = false;
}
