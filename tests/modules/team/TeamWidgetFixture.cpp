/*
 * Gives formation-screen tests named textures and hero records. SetUp runs the kit's own setup and
 * then fills the asset managers of four modules with generated textures, and TearDown purges those
 * same four before the kit is taken down. Tests build records with hero(), gather them in a Value
 * and pass that to storeHeroes(), which puts it where the store keeps "hero_data". colourOf()
 * turns a texture name into a repeatable colour, so a test can tell which texture was drawn.
 */
#include "TeamWidgetFixture.h"

#include "data/DataManager.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/mental/Mental.h"
#include "modules/swapMind/SwapMind.h"
#include "modules/team/Team.h"

namespace teamtest {

using platform::Value;

// The base setup goes first, and TearDown mirrors the order. A module whose group gains a texture
// here also needs its purge() there, or the texture outlives the test.
void TeamWidgetTest::SetUp() {
  kit2test::Kit2Test::SetUp();
  auto add = [](platform::assets::AssetManager& am, const char* name, int w, int h) {
    am.addTexture(name, kit2test::makeTexture({name, w, h}));
  };
  add(modules::team::Team::assetManager(), "teamBuffBg", 300, 120);
  auto& mental = modules::mental::Mental::assetManager();
  static const char* study[] = {"mentalStudy0", "mentalStudy1", "mentalStudy2", "mentalStudy3", "mentalStudy4",
                                "mentalStudy5", "mentalStudy6", "mentalStudy7", "mentalStudy8"};
  for (const char* n : study) add(mental, n, 200, 200);
  add(mental, "infobg", 300, 120);
  auto& mind = modules::heroMind::HeroMind::assetManager();
  for (const char* n : {"hpPro", "ackPro", "defPro", "speedPro"}) add(mind, n, 115, 170);
  add(mind, "chose", 125, 180);
  add(modules::swapMind::SwapMind::assetManager(), "nameBg", 160, 36);
}

void TeamWidgetTest::TearDown() {
  modules::team::Team::assetManager().purge();
  modules::mental::Mental::assetManager().purge();
  modules::heroMind::HeroMind::assetManager().purge();
  modules::swapMind::SwapMind::assetManager().purge();
  kit2test::Kit2Test::TearDown();
}

// The other fields follow from the arguments: id 5 that is not main gets hero_id 103 (101 + 5 %
// 3), level 15 and rank 2 (1 + 5 % 4). Ids that differ by 3 share a hero_id.
Value TeamWidgetTest::hero(int id, int row, int fpos, bool main) {
  return Value::object({{"id", id},
                        {"hero_id", main ? 1 : 101 + id % 3},
                        {"hero_name", "侠客" + std::to_string(id)},
                        {"hero_lv", 10 + id},
                        {"rank", 1 + id % 4},
                        {"position", row},
                        {"f_position", fpos},
                        {"is_fight", fpos == 0 ? 0 : 1},
                        {"is_main", main ? 1 : 0},
                        {"lw", "0"}});
}

void TeamWidgetTest::storeHeroes(const Value& heroes) {
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", heroes}})}}));
}

// FNV-1a over the name's bytes. The mask and the OR then hold each colour channel between 0x40 and
// 0x7F, so no result is black or bright. Different names can still collide.
std::uint32_t TeamWidgetTest::colourOf(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return (hash & 0x7F7F7F) | 0x404040;
}

}  // namespace teamtest
