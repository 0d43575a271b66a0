// The home screen and the real HUD: the chat button opens and folds the HUD's chat panel, the
// veil locks and unlocks the HUD, destroying the screen unlocks it while the meridian lesson is
// idle, and the breakthrough hint replaces the HUD's own.
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/guide/GuideSteps.h"
#include "support/home/StubModules.h"

using hometest::HomeScreenTest;
using hometest::role;
using modules::bottommenu::BottomMenu;
using modules::guide::Guide05;
using platform::Value;

TEST_F(HomeScreenTest, ChatButtonOpensThenFoldsTheHudChat) {
  showHud();
  build(role("", "", Value(1)));
  auto hud = BottomMenu::current();
  ASSERT_TRUE(hud);
  ASSERT_EQ(hud->_chatArea->style, 0) << "the HUD starts folded";
  tapControl("chatBtn");
  EXPECT_EQ(hud->_chatArea->style, 1);
  savePng("home_chat_open");
  frame(400);  // past the button's press lock
  tapControl("chatBtn");
  EXPECT_EQ(hud->_chatArea->style, 0);
}

TEST_F(HomeScreenTest, ChatButtonWithoutTheHudDoesNothing) {
  build(role("", "", Value(1)));
  ASSERT_FALSE(BottomMenu::current());
  tapControl("chatBtn");
  EXPECT_TRUE(testsupport::StubModules::opened.empty());
}

TEST_F(HomeScreenTest, VeilLocksTheRealHudAndUnlockLiftsBoth) {
  showHud();
  build(role("", "", Value(0)));
  auto hud = BottomMenu::current();
  ui->lock();
  EXPECT_EQ(ui->veil()->numChildren(), 1);
  EXPECT_TRUE(hud->locked());
  EXPECT_EQ(ui->getChildIndex(ui->veil().get()), ui->numChildren() - 1) << "the veil is the topmost child";
  ui->unlock();
  EXPECT_EQ(ui->veil()->numChildren(), 0);
  EXPECT_FALSE(hud->locked());
}

TEST_F(HomeScreenTest, DestroyingTheScreenUnlocksTheHudOnlyWhileTheMeridianLessonIsIdle) {
  struct Case {
    int step;
    bool lockedAfter;
  } cases[] = {{0, false}, {1, true}};
  showHud();
  auto hud = BottomMenu::current();
  for (const auto& c : cases) {
    Guide05::step = 0;
    hud->unlock();
    build(role("", "", Value(1)));
    // No veil was shown: the unlock at destroy still reaches the HUD.
    hud->lock();
    Guide05::step = c.step;
    destroyUi();
    EXPECT_EQ(hud->locked(), c.lockedAfter) << "step " << c.step;
  }
}

TEST_F(HomeScreenTest, BreakthroughHintFollowsPointsAndTheMeridianLesson) {
  struct Case {
    Value curr, next;
    int step;
    bool glow, arrow;
  } cases[] = {
      {Value(10), Value(10), 0, true, true},   // equal is enough
      {Value("12"), Value(10), 0, true, true},  // texts read as integers
      {Value(10), Value(10), 2, true, false},  // the lesson runs: no tip arrow
      {Value(9), Value(10), 0, false, false},
  };
  showHud();
  auto hud = BottomMenu::current();
  for (const auto& c : cases) {
    Value r = role("", "", Value(1));
    r.set("curr_ll", c.curr);
    r.set("next_ll", c.next);
    Guide05::step = c.step;
    data::DataManager::setData("role_data", r);
    const bool hudHint = hud->hasHint();
    build(r);
    const std::string at = r["curr_ll"].toText() + "/" + r["next_ll"].toText() + " step " + std::to_string(c.step);
    ASSERT_EQ(ui->breakthroughGlow() != nullptr, c.glow) << at;
    EXPECT_EQ(ui->breakthroughArrow() != nullptr, c.arrow) << at;
    if (c.glow) {
      EXPECT_TRUE(hudHint) << "the HUD showed its own hint away from home: " << at;
      EXPECT_FALSE(hud->hasHint()) << "the home screen takes the HUD's hint away: " << at;
      EXPECT_FALSE(ui->breakthroughGlow()->touchable());
      EXPECT_EQ(ui->breakthroughGlow()->parent(), ui.get());
      // Over the header.
      EXPECT_GT(ui->getChildIndex(ui->breakthroughGlow().get()), ui->getChildIndex(ui->getChildByName("headBg").get()));
    }
    if (c.arrow) {
      EXPECT_EQ(ui->breakthroughArrow()->label()->text(), "进入冲穴");
      EXPECT_TRUE(ui->breakthroughArrow()->pointsUp()) << "it points up at the header";
      const auto head = ui->getChildByName("headBg")->getBounds(ui.get());
      EXPECT_GE(ui->breakthroughArrow()->y(), head.y + head.height - 20);
    }
    if (c.glow && c.arrow && c.curr.isNumber()) savePng("home_breakthrough");
    destroyUi();
  }
  Guide05::step = 0;
}
