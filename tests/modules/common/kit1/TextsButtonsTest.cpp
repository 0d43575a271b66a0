// Texts, inputs and buttons: the numeric rule, captions, the press lock and effect, hit areas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Kit1Fixture.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameInput.h"
#include "modules/common/GameText.h"
#include "modules/common/PressLock.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "platform/text/Fonts.h"
#include "support/display/RenderFixture.h"

using namespace modules::common;
using kit1::Kit1Test;

// The constructor rewrites a text that reads as a number: "1e3" becomes "1000", "0x10" becomes
// "16" and " 42 " loses its blanks. A leading plus, a zero such as "0.00" and mixed texts such as
// "3/5" stay as written. setText does not apply the rule, so "0100" set later keeps its zeros.
TEST_F(Kit1Test, NumericTextIsCanonicalOnlyWhenMade) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"007", "7"},  {"1.50", "1.5"},   {"-05", "-5"},     {"2.0", "2"},   {"1e3", "1000"}, {"0100", "100"},
      {"0", "0"},    {"0.00", "0.00"},  {"", ""},          {"+5", "+5"},   {"+0100", "+0100"}, {"12a", "12a"},
      {"1,000", "1,000"}, {"3/5", "3/5"}, {"Lv.3", "Lv.3"}, {" 42 ", "42"}, {"0x10", "16"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(GameText(100, 20, in).text(), out) << in;
  GameText later(100, 20, "5");
  later.setText("0100");
  EXPECT_EQ(later.text(), "0100");
}

TEST_F(Kit1Test, FirstTextRegistersBothBitmapFontsOnce) {
  EXPECT_TRUE(kit1::fontsRegisteredByFirstText());
  // The font is fetched before and after another text is made; an equal result shows that the
  // second text did not register it anew.
  auto before = platform::text::Fonts::instance().bitmapFont("vip");
  GameText vip(30, 25, "12", 0, 0, false, "left", 25, false, 0xFFFFFF, false, "vip");
  EXPECT_EQ(platform::text::Fonts::instance().bitmapFont("vip"), before);
  EXPECT_EQ(vip.format().font, "vip");
  EXPECT_TRUE(vip.format().bold);
  EXPECT_FALSE(vip.touchable());
}

// The same long text goes both ways: without auto-size the field grows past its 100 points on
// fewer lines, with it the width holds (one point of tolerance) and the height grows instead.
TEST_F(Kit1Test, AutoSizeFalseGrowsWideAndTrueWrapsDownwards) {
  const std::string longText = "这是一段很长很长很长很长很长很长的说明文字";
  GameText wide(100, 20, longText);
  GameText wrapped(100, 20, longText, 0, 0, false, "left", 20, true);
  EXPECT_GT(wide.width(), 100);
  EXPECT_LE(wrapped.width(), 101);
  EXPECT_GT(wrapped.height(), wide.height());
}

// The "center" passed here has no effect on the format, which is left-aligned whatever the caller
// asks for in this case.
TEST_F(Kit1Test, InputIsGameFaceWhiteLeftAligned) {
  GameInput in(10, 20, 200, 30, "请输入账号", "center");
  EXPECT_EQ(in.text(), "请输入账号");
  EXPECT_EQ(in.textFormat().font, "lishu_fonts");
  EXPECT_EQ(in.textFormat().size, 20);
  EXPECT_EQ(in.textFormat().color, 0xFFFFFFu);
  EXPECT_EQ(in.textFormat().hAlign, platform::text::HAlign::Left);
  EXPECT_EQ(in.x(), 10);
}

// Length counts in characters, not bytes: "确认" takes six bytes in UTF-8 yet counts as two and gets
// a space, while the three-byte "是" is one character and stays as it is.
TEST_F(Kit1Test, TwoCharacterCaptionsAreSpacedOthersNot) {
  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"确认", "确 认"}, {"关闭", "关 闭"}, {"OK", "O K"}, {"是", "是"}, {"升级10次", "升级10次"}, {"提取物品", "提取物品"}}) {
    ButtomItem b(sharedTexture("globalBtn1"), true, 0, 0, in);
    ASSERT_TRUE(b._text) << in;
    EXPECT_EQ(b._text->text(), out);
    EXPECT_EQ(b._text->format().color, 0xF8E589u);
    EXPECT_EQ(b._text->format().size, 32);
  }
  // A button made without a caption has no text object at all, so code that uses _text must allow
  // for null.
  EXPECT_FALSE(ButtomItem(sharedTexture("globalBtn1")).
               _text);
}

// The pivot is halved in whole numbers: 91 gives 45 and 41 gives 20. The texture is fully
// transparent, so a hit can come only from the rectangle, not from the pixels.
TEST_F(Kit1Test, PivotAtIntegerHalvesAndEveryPointOfTheRectangleHitsTheImage) {
  auto clear = testsupport::patternTexture(91, 41, [](int, int) { return 0x00000000u; });
  auto b = std::make_shared<ButtomItem>(clear, true, 200, 300);
  EXPECT_EQ(b->pivotX(), 45);
  EXPECT_EQ(b->pivotY(), 20);
  st().addChild(b);
  kit1::TouchLog log;
  log.listen(*b);
  // With the pivot at 45, 20 the image spans x 155 to 246 and y 280 to 321, so 156, 319 lies just
  // inside its lower left corner.
  st().touches().began(200 - 44, 300 + 19);  // a transparent corner
  EXPECT_EQ(st().touches().targetOf(0), b->_bg.get());
  st().touches().ended(200 - 44, 300 + 19);
  EXPECT_EQ(log.count("began"), 1);
}

// The lock blocks new touches but not the rest of the touch that started it, or the button would
// never see its end. Its time runs from the first touch: the refused tap at 200 ms does not
// restart it, since the tap 100 ms later is taken.
TEST_F(Kit1Test, SecondTapWithinTheLockIsIgnoredAndLaterPhasesStillArrive) {
  auto b = std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 320, 480, "确认");
  st().addChild(b);
  kit1::TouchLog log;
  log.listen(*b);
  st().touches().began(320, 480);
  st().touches().moved(600, 900);
  st().touches().ended(600, 900);  // ends outside: the touch keeps its target
  EXPECT_EQ(log.count("began"), 1);
  EXPECT_EQ(log.count("ended"), 1);
  wait(200);
  tap(320, 480);
  EXPECT_EQ(log.count("began"), 1) << "0.2 s after the first touch";
  wait(100);
  tap(320, 480);
  EXPECT_EQ(log.count("began"), 2) << "0.3 s after the first touch";
}

// The lock has to keep its own state apart from touchable. If its end simply set touchable to
// true, it would undo a switch-off made by the screen while the lock was running.
TEST_F(Kit1Test, LockNeverTurnsOnAButtonTheScreenSwitchedOff) {
  auto b = std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 320, 480, "确认");
  st().addChild(b);
  kit1::TouchLog log;
  log.listen(*b);
  // The screen turns the button off while its request is pending.
  b->addEventListener(platform::TouchEvent::TOUCH,
                      platform::EventListener::bound(&log, "off", [&](platform::Event&) { b->setTouchable(false); }));
  tap(320, 480);
  // Long enough for the lock to run out, so the next tap can be refused only because the screen
  // turned the button off.
  wait(400);
  EXPECT_FALSE(b->pressLocked());
  tap(320, 480);
  EXPECT_EQ(log.count("began"), 1) << "the lock's end must not re-enable it";
  b->setTouchable(true);
  tap(320, 480);
  EXPECT_EQ(log.count("began"), 2);
}

// In a PressLockRow a tap on one button locks its neighbour too, so the tap 100 ms later counts 0;
// in a plain Sprite each button has its own lock and it counts 1.
TEST_F(Kit1Test, LockSpreadsToAnItemRowOnly) {
  struct Case {
    bool row;
    int secondButtonTaps;
  };
  for (Case c : {Case{true, 0}, Case{false, 1}}) {
    std::shared_ptr<platform::Sprite> host = c.row ? std::make_shared<PressLockRow>() : std::make_shared<platform::Sprite>();
    auto a = std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 100, 100);
    auto other = std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 400, 100);
    host->addChild(a);
    host->addChild(other);
    st().addChild(host);
    kit1::TouchLog log;
    log.listen(*other);
    tap(100, 100);
    wait(100);
    tap(400, 100);
    EXPECT_EQ(log.count("began"), c.secondButtonTaps) << (c.row ? "row" : "plain container");
    // Outlasts the lock in both cases: the row's began 400 ms before the next tap, the neighbour's
    // own 300 ms before it. One more tap is then counted either way.
    wait(300);
    tap(400, 100);
    EXPECT_EQ(log.count("began"), c.secondButtonTaps + 1);
    host->removeFromParent(true);
    wait(400);
  }
}

// The pulse multiplies the scale the button had when pressed and then restores it, sign included.
TEST_F(Kit1Test, PressEffectPulsesAroundTheButtonsOwnScaleAndWithoutEffectOnlyLocks) {
  // A screen's enlarged or mirrored button must come back as it was, not at scale 1.
  struct Case {
    double sx, sy;
  };
  for (const Case c : {Case{1, 1}, Case{0.8, 0.8}, Case{1.3, 1.3}, Case{-1, 1}}) {
    SCOPED_TRACE(std::to_string(c.sx) + " x " + std::to_string(c.sy));
    auto b = std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 320, 480, "升级10次");
    b->setScaleX(c.sx);
    b->setScaleY(c.sy);
    st().addChild(b);
    tap(320, 480);
    // One short step lands inside the pulse. Sizes are compared without sign because a mirrored
    // button at -1 grows towards more negative values.
    frame(12);
    EXPECT_GT(std::abs(b->scaleX()), std::abs(c.sx));
    frames(20);
    EXPECT_DOUBLE_EQ(b->scaleX(), c.sx);
    EXPECT_DOUBLE_EQ(b->scaleY(), c.sy);
    b->removeFromParent(true);
    wait(400);
  }
  auto plain = std::make_shared<ButtomItem>(sharedTexture("navBtn0"), false, 100, 100);
  st().addChild(plain);
  tap(100, 100);
  // The false passed to the constructor turns off the pulse only; the lock still starts.
  EXPECT_TRUE(plain->pressLocked());
  frame(12);
  EXPECT_DOUBLE_EQ(plain->scaleX(), 1.0);
}

TEST_F(Kit1Test, ChangeImgKeepsTheSizeAndTitleBoxCentresItsCaption) {
  ButtomItem b(sharedTexture("navBtn0"));
  b.changeImg(sharedTexture("globalBtn1"));
  EXPECT_EQ(b._bg->texture(), sharedTexture("globalBtn1"));
  // The new texture is drawn at the old one's width, so swapping images does not change the
  // button's layout.
  EXPECT_EQ(b._bg->quadWidth(), kit1::texW("navBtn0"));
  // An unknown texture name gives an image of width 0, and the captioned button can still be
  // built.
  ButtomItem missing(sharedTexture("noSuchTexture"), true, 5, 5, "确认");
  EXPECT_EQ(missing._bg->quadWidth(), 0);
  TitleBox t("背包");
  EXPECT_NEAR(t.caption->x() + t.caption->boxWidth() / 2, kit1::texW("titleBg") / 2.0, 1);
  EXPECT_EQ(t.caption->format().color, 0xF8C51Eu);
  // The caption takes half the height left over on the plate, plus 2 points down.
  EXPECT_NEAR(t.caption->y(), (kit1::texH("titleBg") - t.caption->height()) / 2 + 2, 1e-9);
}
