// The tip box, the dialogue box and their pictures arriving late.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/common/guide/GuideAtlas.h"
#include "modules/common/guide/GuideTalk.h"
#include "modules/guide/GuideKitFixture.h"
#include "platform/anim/Juggler.h"

namespace guidetest {

using modules::common::guide::GuideArrow;
using modules::common::guide::GuideAtlas;
using modules::common::guide::GuideTalk;

class GuideWidgetsTest : public GuideKitTest {};

// All offsets are measured from the tip's own position, which is where the arrow points. For "top"
// the arrow hangs down from 0 and the box starts at 24, overlapping the 25-high arrow by one. For
// "bottom" the arrow ends at 0, and the 62-high box starts at -87 and ends at -25, where the arrow
// begins. The x of -156 is half of the box's 312. "left" is laid out as "bottom".
TEST_F(GuideWidgetsTest, TheArrowTouchesTheTipsPositionInBothDirections) {
  putAtlas();
  struct Case {
    const char* direction;
    const char* arrow;
    platform::Point arrowAt, boxAt, textAt;
    // The arrow picture's corner that is its point, in the tip's space.
    platform::Point point;
  } cases[] = {
      {"top", "guideTipsArrow1", {0, 0}, {-156, 24}, {-151, 37}, {0, 0}},
      {"bottom", "guideTipsArrow2", {-2, -25}, {-156, -87}, {-151, -73}, {0, 0}},
      {"left", "guideTipsArrow2", {-2, -25}, {-156, -87}, {-151, -73}, {0, 0}},
  };
  for (const auto& c : cases) {
    auto tip = std::make_shared<GuideArrow>("看这里", c.direction);
    // Standing away from the stage's corner, the tip shows whether the offsets are its own or the
    // stage's.
    tip->setPosition(200, 300);
    stage->addChild(tip);
    EXPECT_EQ(tip->arrow()->texture(), GuideAtlas::texture(c.arrow)) << c.direction;
    EXPECT_EQ(tip->arrow()->x(), c.arrowAt.x) << c.direction;
    EXPECT_EQ(tip->arrow()->y(), c.arrowAt.y) << c.direction;
    EXPECT_EQ(tip->box()->x(), c.boxAt.x) << c.direction;
    EXPECT_EQ(tip->box()->y(), c.boxAt.y) << c.direction;
    EXPECT_EQ(tip->label()->x(), c.textAt.x) << c.direction;
    EXPECT_EQ(tip->label()->y(), c.textAt.y) << c.direction;
    // Touches pass through: nothing of the tip is ever a target.
    EXPECT_EQ(stage->hitTest({200 + c.textAt.x + 20, 300 + c.textAt.y + 10}), stage.get()) << c.direction;
    // Each tip is removed before the next case, so that the touch check meets one tip only.
    tip->removeFromParent(true);
  }
}

TEST_F(GuideWidgetsTest, TheTextIsShownAsPassedBlanksIncluded) {
  putAtlas();
  GuideArrow plain("点此进入排行榜"), padded("    点此进入排行榜");
  EXPECT_EQ(padded.label()->text(), "    点此进入排行榜");
  // The blanks are laid out with the words, which the centring pushes to the right.
  const auto p = padded.label()->textBounds(), q = plain.label()->textBounds();
  // Both labels are centred, so half of the extra width falls on each side: growing by more than
  // 20 moves the right end by more than 10.
  EXPECT_GT(p.width, q.width + 20);
  EXPECT_GT(p.x + p.width, q.x + q.width + 10);
  EXPECT_EQ(plain.label()->format().size, 30);
}

// The box is as wide as ten words of the tip's size: a longer tip is written smaller, so that no
// word is cut at the box's ends; a tip that fits keeps its size.
TEST_F(GuideWidgetsTest, ATipLongerThanItsBoxIsWrittenSmallerSoThatEveryWordShows) {
  putAtlas();
  // The three texts have eleven, seven and twenty characters: one more than the box holds, an easy
  // fit, and twice the room.
  for (const char* text : {"云游夺徒可获得大量经验", "点此进入排行榜", "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"}) {
    GuideArrow tip(text);
    const auto ink = tip.label()->textBounds();
    EXPECT_GE(ink.x, 0) << text;
    EXPECT_LE(ink.x + ink.width, GuideArrow::TEXT_W) << text;
    if (std::string(text) == "点此进入排行榜") {
      EXPECT_EQ(tip.label()->format().size, 30);
    }
  }
}

// One bob rises 15 points in 700 ms and comes back in another 700, so the last row, at 1750 ms, is
// 350 ms into the second round.
TEST_F(GuideWidgetsTest, TheTipBobsFromItsFirstTimeOnTheStageUntilDisposed) {
  putAtlas();
  auto tip = std::make_shared<GuideArrow>("进入冲穴");
  frames(10);
  EXPECT_EQ(tip->y(), 0) << "off the stage it does not move";
  stage->addChild(tip);
  struct At {
    double ms, y;
  } at[] = {{350, -7.5}, {700, -15}, {1050, -7.5}, {1400, 0}, {1750, -7.5}};
  double elapsed = 0;
  for (const auto& a : at) {
    // The table holds total times while frame takes a step, so the time already run is subtracted.
    frame(a.ms - elapsed);
    elapsed = a.ms;
    EXPECT_NEAR(tip->y(), a.y, 0.01) << a.ms;
  }
  // Leaving the stage without being disposed must not cost the tip its movement once it returns;
  // dispose is what ends the tween.
  tip->removeFromParent();
  stage->addChild(tip);
  EXPECT_TRUE(platform::Juggler::main().containsTweens(tip.get()));
  tip->dispose();
  EXPECT_FALSE(platform::Juggler::main().containsTweens(tip.get()));
  // Wherever the bob was when it stopped, the tip has to stay there after more time passes.
  const double y = tip->y();
  frame(300);
  EXPECT_EQ(tip->y(), y);
  EXPECT_EQ(tip->box()->texture(), nullptr) << "its pictures are freed";
}

TEST_F(GuideWidgetsTest, TheDialogueBoxReadsItsPictureWidthWhateverItHolds) {
  putAtlas();
  GuideTalk talk;
  EXPECT_EQ(talk.width(), GuideTalk::WIDTH);
  // Empty, one-character and overlong texts are tried, since a width measured from the contents
  // would differ for each.
  for (const char* text : {"", "嗯", "少侠请留步！我看你骨骼清奇，天赋异禀，是不可多得的练武奇才，可愿与我同行，共闯江湖？"}) {
    talk.talk(text);
    EXPECT_EQ(talk.width(), GuideTalk::WIDTH) << text;
  }
  EXPECT_EQ(talk.background()->sliceWidth(), 635);
  EXPECT_EQ(talk.background()->sliceHeight(), 239);
  EXPECT_EQ(talk.portrait()->scaleX(), GuideTalk::PORTRAIT_SCALE);
  // Portrait included: it stands 80 points above the box.
  EXPECT_LT(talk.getBounds(&talk).y, -79);
}

TEST_F(GuideWidgetsTest, EveryTouchInsideTheDialogueBoxHasTheBoxAsTarget) {
  putAtlas();
  auto talk = std::make_shared<GuideTalk>();
  // An x of 2.5 centres the 635-wide box on the 640-wide stage.
  talk->setPosition(2.5, 500);
  talk->talk("这是第一句");
  stage->addChild(talk);
  // The second point is 40 above the box's top edge at 500, where only the portrait stands out; it
  // must still report the box as target and not the portrait.
  const platform::Point points[] = {{2.5 + 300, 560}, {2.5 + 40, 500 - 40}, {2.5 + 600, 700}, {2.5 + 10, 730}};
  for (const auto& p : points) EXPECT_EQ(stage->hitTest(p), talk.get()) << p.x << "," << p.y;
  EXPECT_EQ(stage->hitTest({320, 200}), stage.get());
}

// Speaker 1 has the first portrait, and the other values tried, 2 and 0, get the second. Speaker 1
// comes again at the end to show that the picture also changes back.
TEST_F(GuideWidgetsTest, TheSpeakerChoosesThePortrait) {
  putAtlas();
  GuideTalk talk;
  struct Case {
    int speaker;
    const char* picture;
  } cases[] = {{1, "guidePepole"}, {2, "guidePepole1"}, {0, "guidePepole1"}, {1, "guidePepole"}};
  for (const auto& c : cases) {
    talk.talk("话", c.speaker);
    EXPECT_EQ(talk.portrait()->texture(), GuideAtlas::texture(c.picture)) << c.speaker;
  }
}

TEST_F(GuideWidgetsTest, PicturesBuiltBeforeTheAtlasShowWhenItArrivesWithOneQueueForTheRun) {
  // No atlas is registered yet, so these three widgets start without textures and share one queue
  // entry.
  auto tip = std::make_shared<GuideArrow>("进入冲穴", "bottom");
  auto talk = std::make_shared<GuideTalk>();
  talk->talk("来了", 2);
  auto second = std::make_shared<GuideArrow>("再来");
  EXPECT_EQ(tip->box()->texture(), nullptr);
  EXPECT_EQ(GuideAtlas::queuedCount(), 1);
  frames(3);
  putAtlas();
  // One frame after the atlas is registered, each waiting picture must have its own texture,
  // including the arrow and portrait chosen before it came.
  frame();
  EXPECT_EQ(tip->box()->texture(), GuideAtlas::texture("guideTipsBg"));
  EXPECT_EQ(tip->arrow()->texture(), GuideAtlas::texture("guideTipsArrow2"));
  EXPECT_EQ(second->arrow()->texture(), GuideAtlas::texture("guideTipsArrow1"));
  EXPECT_EQ(talk->background()->texture(), GuideAtlas::texture("guideBg"));
  EXPECT_EQ(talk->portrait()->texture(), GuideAtlas::texture("guidePepole1"));
  // Gone and back within the run: no second queue.
  dropAtlas();
  // Another widget built without the atlas must not raise the count; GuideAtlas::reset in the
  // fixture starts it afresh for each test.
  GuideArrow third("又一次");
  EXPECT_EQ(GuideAtlas::queuedCount(), 1);
}

// The tip is destroyed while its pictures are still awaited. The check is that the next frame
// completes without reaching it, so nothing is compared.
TEST_F(GuideWidgetsTest, AWidgetReleasedBeforeThePicturesArriveIsNotCalled) {
  {
    auto tip = std::make_shared<GuideArrow>("进入冲穴");
  }
  putAtlas();
  frame();
  SUCCEED();
}

}  // namespace guidetest
