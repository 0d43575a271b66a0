// The pieces the sect and disciple screens share: the countdown text, the elapsed seconds of a
// tick, the lock layer over the HUD and the player-list adapter.
#include <gtest/gtest.h>

#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ElapsedSeconds.h"
#include "modules/common/HmsText.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PlayerBrief.h"
#include "platform/value/Json.h"
#include "support/hud/HudFixture.h"
#include "support/runtime/VirtualTime.h"

using modules::bottommenu::BottomMenu;
using platform::Value;

// The conversion is a plain function of the count, so it is tested without a clock or a HUD. Zero
// and negative counts give an empty text instead of 00:00:00.
TEST(HmsText, HoursMinutesSecondsOrNothing) {
  // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. 360000 is 100 whole hours: hours do not wrap at a
  // day and may take a third digit.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, ""}, {-5, ""}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(modules::common::hmsText(s), text) << s;
}

class Elapsed : public testsupport::VirtualTimeTest {};

TEST_F(Elapsed, CountsWholeSecondsSinceTheLastReading) {
  modules::common::ElapsedSeconds e;
  // 2500 ms yield 2 and leave 500 ms unread. With the next 600 ms that makes 1100 ms, so the
  // second reading yields 1 rather than 0.
  frame(2500);
  EXPECT_EQ(e.take(), 2);
  frame(600);
  EXPECT_EQ(e.take(), 1) << "the half second left over counts";
  EXPECT_EQ(e.take(), 0);
}

TEST(PlayerBrief, WritesTheRowFieldsIntoTheSameEntry) {
  const Value entry = platform::json::parse(R"({"role":"7","quality":"3","level":"12","user_name":"<b>乙</b>"})").value;
  // Copying a Value keeps a reference to the same object, so fields written through one handle
  // must show through the other.
  const Value same = entry;
  modules::common::PlayerBrief::forRow(entry, "hero_ico");
  EXPECT_EQ(same["hero_ico"].toText(), "7");
  EXPECT_EQ(same["rank"].toText(), "3");
  EXPECT_EQ(same["hero_lv"].toText(), "12");
  EXPECT_EQ(same["hero_name"].toText(), "<b>乙</b>");
  modules::common::PlayerBrief::forRow(Value("x"), "hero_id");  // left alone
}

class LockLayerHud : public testsupport::HudTest {
 protected:
  // These tests need the HUD and its bottom menu but send no requests.
  bool withServer() const override { return false; }
};

TEST_F(LockLayerHud, TwoLocksEndWithOneUnlock) {
  showHud();
  auto screen = std::make_shared<platform::Sprite>();
  auto layer = std::make_shared<modules::common::LockLayer>();
  screen->addChild(layer);
  // A later sibling covers the layer. Without it the layer would already be the last child and
  // raise() would prove nothing.
  screen->addChild(std::make_shared<platform::Sprite>());
  layer->raise();
  EXPECT_EQ(screen->getChildIndex(layer.get()), screen->numChildren() - 1);
  layer->lock();
  // Locks are not counted: the second one adds no second veil, and a single unlock releases both.
  layer->lock();
  EXPECT_TRUE(BottomMenu::current()->locked());
  EXPECT_EQ(layer->numChildren(), 1) << "one veil";
  EXPECT_DOUBLE_EQ(layer->getChildAt(0)->alpha(), 0.7);
  // unlock() empties the whole layer, so a dialog placed on it goes together with the veil.
  layer->addChild(std::make_shared<platform::Sprite>());  // a dialog
  layer->unlock();
  EXPECT_FALSE(BottomMenu::current()->locked());
  EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(LockLayerHud, AScreenDestroyedWhileLockedUnlocks) {
  showHud();
  auto screen = std::make_shared<platform::Sprite>();
  auto layer = std::make_shared<modules::common::LockLayer>();
  screen->addChild(layer);
  layer->lock();
  // No unlock() is called here. The bottom menu does not belong to this screen, so a layer that
  // went away without releasing it would leave the menu locked.
  screen->dispose();
  EXPECT_FALSE(BottomMenu::current()->locked());
}

// No showHud() call comes first, so locked() has to report the layer's own state, not that of the
// bottom menu.
TEST(LockLayer, WithoutAHudOnlyTheVeilMoves) {
  modules::common::LockLayer layer;
  layer.lock();
  EXPECT_TRUE(layer.locked());
  layer.unlock();
  EXPECT_FALSE(layer.locked());
}
