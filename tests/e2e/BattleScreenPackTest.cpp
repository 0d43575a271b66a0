// The battle screen's pictures in the generated pack: the frames of the atlas "fight" at sizes the
// screen can use, and the move icons of the fixture moves as files of their own.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <string>

#include "support/pack/OnThePack.h"

namespace {

namespace fs = std::filesystem;
using testsupport::packDir;

TEST(BattleScreenPack, TheAtlasHoldsTheScreenFramesAndTheMoveIconsAreFiles) {
  if (!fs::exists(packDir() / "atf_a/fight/fight.xml")) GTEST_SKIP() << "no pack";
  pugi::xml_document atlas;
  ASSERT_TRUE(atlas.load_file((packDir() / "atf_a/fight/fight.xml").c_str()));
  std::map<std::string, std::pair<int, int>> frames;
  for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture"))
    frames[t.attribute("name").as_string()] = {t.attribute("width").as_int(), t.attribute("height").as_int()};
  for (const char* name :
       {"jiashu1", "jiashu2", "jumpBtn", "heroTipsBg", "heroTipsHp", "heroTipsAnger", "heroTipsSkillNameBg",
        "heroAttrFlag1", "skillSelectBg", "skillSelect", "skillLock", "startFightBg", "startFight_1", "startFight_2",
        "startFight_3", "startFight_4", "startFight_5", "nextFightBg", "nextFightD1", "nextFightD2", "nextFightD3"})
    EXPECT_TRUE(frames.count(name)) << name;
  // The info card's nine-slice needs its corners round the one-point centre at (45, 38).
  EXPECT_GE(frames["heroTipsBg"].first, 91);
  EXPECT_GE(frames["heroTipsBg"].second, 77);
  EXPECT_EQ(frames["nextFightBg"].first, 640);
  EXPECT_FALSE(frames.count("startFight_6")) << "five frames";
  for (const char* id : {"1", "2", "11", "12", "13", "14"})
    EXPECT_TRUE(fs::exists(packDir() / "Images/fightSkill" / (std::string(id) + ".png"))) << id;
}

}  // namespace
