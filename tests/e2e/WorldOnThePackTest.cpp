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
