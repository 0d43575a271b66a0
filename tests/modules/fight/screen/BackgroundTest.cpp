// The battlefield background and its looping animation.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightMap.h"
#include "modules/fight/view/FightUI.h"
#include "support/fight/ScreenFixture.h"

namespace {

using modules::fight::Fight;

// Runs battles through the shared screen fixture and checks which layer holds the background
// picture and which holds its animation. Draw order is read as a number: a later child of the
// scene layer is drawn over an earlier one, so the larger sceneIndex is the layer on top. One test
// follows a single animation object from the start to the exit. The other changes the start reply
// so that the picture comes without an animation.
class Background : public testsupport::FightScreenTest {
 protected:
  int sceneIndex(const platform::DisplayObject* o) {
    auto& scene = core::Layer3DManager::getInstance().sceneLayer;
    for (int i = 0; i < scene->numChildren(); ++i)
      if (scene->getChildAt(i).get() == o) return i;
    return -1;
  }
};

TEST_F(Background, TheRowsAnimationPlaysAboveCardsAndControlsThroughBothWavesAndStopsAtTheExit) {
  startWhole("04010");  // background "2": fg500 at (320, 480)
  auto f = fight();
  auto map = f->mapLayer;
  ASSERT_TRUE(map->mapImg());
  EXPECT_EQ(map->mapImg()->texture(), Fight::assetManager().getTexture("fightMap"));
  EXPECT_EQ(map->numChildren(), 1);
  // Kept for later: comparing the map's animation with this first object shows whether the second
  // wave built another one.
  const auto anim = map->jsonEct();
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->parent(), f->ectOutLayer.get());
  EXPECT_DOUBLE_EQ(anim->x(), 320);
  EXPECT_DOUBLE_EQ(anim->y(), 480);
  EXPECT_GT(sceneIndex(f->ectOutLayer.get()), sceneIndex(f->heroLayer.get()));
  EXPECT_GT(sceneIndex(f->ectOutLayer.get()), sceneIndex(f->fightUI.get()));
  int shown = 0;
  bool up = false;
  ASSERT_TRUE(pumpUntil([&] {
    // Counts only the change from hidden to shown, because the predicate runs on many polls while
    // one countdown stands.
    if (ui().nextBattleTipsShown() && !up) ++shown;
    up = ui().nextBattleTipsShown();
    return ui().battleOverShown();
  }));
  EXPECT_EQ(shown, 1) << "two waves: one countdown";
  EXPECT_EQ(map->jsonEct(), anim) << "the same animation through both waves";
  EXPECT_FALSE(anim->isOver());
  EXPECT_EQ(anim->parent(), f->ectOutLayer.get());
  EXPECT_GT(anim->numChildren(), 0);

  core::MessageManager::dispatch(Fight::FIGHT_EXIT);
  EXPECT_FALSE(map->jsonEct());
  EXPECT_TRUE(anim->isOver());
  EXPECT_FALSE(anim->parent());
  EXPECT_FALSE(Fight::assetManager().getTexture("fightMap"));
  EXPECT_FALSE(map->mapImg());
}

TEST_F(Background, AnIdWithoutARowShowsThePictureAlone) {
  auto reply = testsupport::BattleFixtures::oneWave();
  reply["ui_data"]["node"].set("node_bg", "1");
  startWhole("04010", reply);
  auto map = fight()->mapLayer;
  EXPECT_FALSE(map->jsonEct());
  ASSERT_TRUE(map->mapImg());
  EXPECT_TRUE(map->mapImg()->texture());
  EXPECT_EQ(fight()->ectOutLayer->numChildren(), 0);
}

}  // namespace
