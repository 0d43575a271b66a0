// The HUD's bench on a chosen stand-in scenario: the store holds that scenario's records and
// tables, the HUD reads them, and the stand-in plays the same scenario.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "support/hud/HudFixture.h"

namespace {

using data::DataManager;

struct Expected {
  int level;
  std::size_t bagRows;
  std::size_t heroes;
};

template <const char* Name>
class OnScenario : public testsupport::HudTest {
 protected:
  std::string scenario() const override { return Name; }
};

constexpr char kLevel30[] = "level30";
constexpr char kFullBag[] = "full_bag";
constexpr char kManyHeroes[] = "many_heroes";

void expectStore(const Expected& e) {
  EXPECT_EQ(DataManager::getData("role_data")["level"].toInt(), e.level);
  EXPECT_EQ(DataManager::getData("bag_data").size(), e.bagRows);
  EXPECT_EQ(DataManager::getData("hero_data")["data"]["hero"].size(), e.heroes);
  // The tables went through the router: stored ones and the caches it feeds.
  EXPECT_FALSE(DataManager::getConfigData("base_item").empty());
  EXPECT_TRUE(data::SkillDB::isParse);
}

using Level30 = OnScenario<kLevel30>;
TEST_F(Level30, HudShowsTheScenariosRole) {
  expectStore({30, 0, 1});
  EXPECT_EQ(fixtureRole()["level"].toInt(), 30);
  EXPECT_EQ((*server)->scenario(), "level30");
  showHud();
  EXPECT_EQ(ui().vitText->text(), fixtureRole()["curr_vit"].toText());
}

using FullBag = OnScenario<kFullBag>;
TEST_F(FullBag, StoreHoldsTheScenariosBag) {
  expectStore({12, 5, 1});
  EXPECT_EQ(DataManager::getBagDataById("7004")["item_id"].toInt(), 4001);
}

using ManyHeroes = OnScenario<kManyHeroes>;
TEST_F(ManyHeroes, StoreHoldsTheScenariosHeroes) { expectStore({12, 0, 3}); }

}  // namespace
