/*
 * Builds ladder figures and player heads directly, without a map, once the module has been
 * entered. One entry is turned from player to enemy and back to show that its parts are reused,
 * and two heads are made in turn to show that the second takes its frame from textures already
 * kept.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "modules/activity/shilianta/model/TowerFloor.h"
#include "modules/activity/shilianta/view/LadderEnemy.h"
#include "support/tower/TowerFixture.h"

namespace {

namespace slt = modules::activity::shilianta;
using platform::Value;

class TowerFigureTest : public testsupport::TowerTest {};

// Takes the star as text or number, since both forms must count.
slt::TowerFloor floorOf(const char* ico, Value star) {
  return slt::TowerFloor(Value::object({{"node_id", 1005}, {"star", star}, {"pass_times", "0"}, {"node_ico", ico}}));
}

TEST_F(TowerFigureTest, EnemyFigureFlagsAndReuseAfterThePlayer) {
  ASSERT_TRUE(enterReady());
  slt::LadderEnemy e;
  e.showPlayerHead(slt::TowerFloor(Value::object({{"node_id", 0}, {"star", 0}, {"pass_times", "1"}})), 0);
  ASSERT_TRUE(e.head);
  // Held to compare later: the switch to an enemy only hides the head.
  auto firstHead = e.head;
  EXPECT_TRUE(e.head->visible());
  EXPECT_FALSE(e.figure->visible());
  EXPECT_EQ(e.stars->shown(), 0);
  EXPECT_EQ(e.nums->text->text(), "0");
  e.showEnemy(floorOf("1", Value("2")), 5);
  EXPECT_FALSE(e.head->visible());
  EXPECT_TRUE(e.figure->visible());
  EXPECT_EQ(e.figure->name(), "SLT_S8");
  EXPECT_DOUBLE_EQ(e.figure->x(), -65);
  EXPECT_EQ(e.stars->shown(), 2) << "a text star counts as its number";
  e.showEnemy(floorOf("", Value(7)), 6);
  EXPECT_EQ(e.figure->name(), "SLT_S9");
  EXPECT_EQ(e.stars->shown(), 2) << "a star outside 0..3 leaves the flags";
  e.showPlayerHead(floorOf("1", Value(3)), 6);
  EXPECT_EQ(e.head, firstHead) << "at most one head, made once";
  EXPECT_EQ(e.stars->shown(), 3);
}

TEST_F(TowerFigureTest, SecondHeadOfAQualityTakesTheFrameFromTheTowerStore) {
  ASSERT_TRUE(enterReady());
  auto first = std::make_shared<slt::PlayerHead>();
  // The first frame does not have to be there at once; only after it has arrived is there a kept
  // texture for the second head to take.
  ASSERT_TRUE(until([&] { return first->frame->texture() != nullptr; }));
  auto kept = slt::ShiLianTa::assetManager().getTexture("heroBox1");
  ASSERT_TRUE(kept);
  auto second = std::make_shared<slt::PlayerHead>();
  EXPECT_EQ(second->frame->texture(), kept);
  EXPECT_TRUE(second->frame->sourcePath().empty()) << "nothing loaded again";
}

}  // namespace
