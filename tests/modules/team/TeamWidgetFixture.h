#pragma once
// The widget kit's test bench plus the textures of the formation, passive-skill, comprehension
// and swap screens' own groups, and hero records for the field.
#include <string>

#include "modules/common/kit2/Kit2Fixture.h"
#include "platform/value/Value.h"

namespace teamtest {

class TeamWidgetTest : public kit2test::Kit2Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A hero record: instance id, row, slot (0 = bench) and whether he is the main hero.
  static platform::Value hero(int id, int row, int fpos, bool main = false);
  // Puts the records into the store as the hero reply does.
  static void storeHeroes(const platform::Value& heroes);
  // The colour the fixture draws a texture of that name in.
  static std::uint32_t colourOf(const std::string& name);
};

}  // namespace teamtest
