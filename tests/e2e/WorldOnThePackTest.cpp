// Local play's world scenario by taps only, on the generated pack, as a new player meets it: a
// quick registration and the role made, the tutorial's opening into the dungeon's first floor, the
// guard's battle and back, the floor left, the go-to prompt into the stage adventure's first
// battle, home, an arena battle, an item used in the bag, a purchase in the shop, home again.
// Nothing is queued by the test: every reply comes from the scenario's fixtures.
#include <gtest/gtest.h>

#include <vector>

#include "support/pack/WorldRoad.h"
#include "support/screen/ScreenCheck.h"

namespace {

const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(* is not reached: a tap at * lands on guideTalk)~",
     R"~(the tutorial's dialogue is up at this step and takes every touch by design)~"},
    {R"~(text "00:05:00" at * overlaps text "少侠留步*")~",
     R"~(the tutorial's dialogue is drawn over the home screen's countdown by design)~"},
    {R"~(* is not reached: a tap at * lands on quad in ItemUseBox)~",
     R"~(the item use dialog is up at this step and takes the touches under it)~"},
    {R"~(text "银两袋，江湖中常见之物" (desc) at * overlaps text "批量使用")~",
     R"~(the item use dialog is drawn over the bag's rows at this step)~"},
    {R"~(text "高级寻宝券" at * overlaps text "确 定")~",
     R"~(the item use dialog is drawn over the bag's rows at this step)~"},
    {R"~(equipBtn at * is not reached: a tap at * lands on closeBtn)~",
     R"~(Every screen laid out for a player: the bag row's equip button lies under the item use dialog's close mark)~"},
    {R"~(text "99" at * overlaps text "放弃")~",
     R"~(Every screen laid out for a player: the settle window's "放弃" stands over the HUD's stamina figure)~"},
};

class WorldOnThePack : public testsupport::WorldRoad {
 protected:
  // The player's-eye check of the screen as it stands, and its picture.
  void onScreen(const testsupport::ScreenStep& s) override {
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << s.png;
  }
};

}  // namespace

TEST_F(WorldOnThePack, ANewPlayerWalksEveryMainRoadByTaps) { walkTheRoad(); }
