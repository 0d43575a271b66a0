/*
 * Covers the two lookup tables behind battle visuals: SkillDB, filled from a skill table reply,
 * and EffectDB, filled from an XML document given as text or taken from an asset manager. Both are
 * process-wide singletons with a static isParse flag, so each test clears its table first and
 * again at the end. Skill icon numbers turn into names with an "fg" prefix, the same form that the
 * effect entries use as ids.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/EffectDB.h"
#include "data/SkillDB.h"
#include "support/data/Json.h"

using data::EffectDB;
using data::SkillDB;
using testsupport::J;

namespace {

std::string fixture(const char* name) {
  // The environment, not __FILE__: a compiler cache may make __FILE__ relative.
  const char* root = std::getenv("JH_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(root ? root : ".") / "tests" / "data" / "fixtures" / name);
  // ASSERT cannot be used in a function that returns a value, so a missing file is reported here
  // and an empty string goes back to the caller, whose own parse check then fails.
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SkillDBTest, BuildsMovesFromTheSkillTable) {
  auto& db = SkillDB::getInstance();
  db.clear();
  // Row 7 mixes text and numbers in its columns, and row 8 leaves most of them out to show the
  // defaults.
  db.parse(J(R"({"data":{"table_type":1,"table":[
      {"id":"7","skill_name":"破军","skill_ico":"31","skill_attk_ico1":"0","skill_attk_ico2":"12",
       "skill_attk_ico3":105,"is_upturn1":"0","is_upturn2":"1","is_upturn3":2,"skill_light_effect":"1","is_player":"2"},
      {"id":8,"skill_attk_ico1":"3"}]}})"));
  EXPECT_TRUE(SkillDB::isParse);
  auto s = db.get(7);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, "破军");
  EXPECT_EQ(s->ico, "31");
  // Icon "0" means no effect and becomes an empty name, while "12" and the number 105 become
  // "fg12" and "fg105".
  EXPECT_EQ(s->atkStartEctRes, "");
  EXPECT_EQ(s->atkEctRes, "fg12");
  EXPECT_EQ(s->hurtEctRes, "fg105");
  // 0 means not flipped; both "1" and 2 count as flipped.
  EXPECT_FALSE(s->atkStartIsFlip);
  EXPECT_TRUE(s->atkIsFlip);
  EXPECT_TRUE(s->hurtIsFlip);
  EXPECT_EQ(s->atkType, 1);
  EXPECT_EQ(s->showSkillName, 2);
  auto bare = db.get(8);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->atkEctRes, "");
  EXPECT_FALSE(bare->atkIsFlip);

  // A later table replaces by id and keeps the others.
  db.parse(J(R"({"data":{"table_type":1,"table":[{"id":8,"skill_name":"new"}]}})"));
  EXPECT_EQ(db.get(8)->name, "new");
  EXPECT_TRUE(db.get(7));
  EXPECT_FALSE(db.get(99));
  db.clear();
}

TEST(EffectDBTest, ReadsTheEffectFile) {
  auto& db = EffectDB::getInstance();
  db.clear();
  ASSERT_TRUE(db.parseText(fixture("effect.xml")));
  EXPECT_TRUE(EffectDB::isParse);
  // Entries are counted after same-named elements have merged, so this can be lower than the
  // number of elements in the file.
  EXPECT_EQ(db.db.size(), 7u);

  auto e = db.get("fg1051");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->otherResId, "fg105");
  // An effect that names another resource is drawn from that one; deadEct below names none and
  // falls back to its own id.
  EXPECT_EQ(e->resourceName(), "fg105");
  EXPECT_EQ(e->posX, 160);
  EXPECT_EQ(e->posY, 40);
  EXPECT_EQ(e->flipPoxY, -40);
  EXPECT_EQ(e->ectType, 502);
  EXPECT_FALSE(e->isNewEct);

  auto dead = db.get("deadEct");
  EXPECT_EQ(dead->resourceName(), "deadEct");
  EXPECT_EQ(dead->flipPosX, 103);
  EXPECT_EQ(dead->flipPoxY, -114);
  EXPECT_EQ(dead->fps, 15);

  auto skeletal = db.get("fg209");
  EXPECT_TRUE(skeletal->isNewEct);
  // fps is read as a fraction; an integer read would turn 0.8 into 0.
  EXPECT_DOUBLE_EQ(skeletal->fps, 0.8);
  EXPECT_EQ(skeletal->initDst, 270);
  EXPECT_EQ(db.get("fg201")->initDst, 0);

  // The later of two same-named elements wins; the first of them had no fps.
  EXPECT_EQ(db.get("fg7")->posX, 11);
  EXPECT_FALSE(db.get("ignored"));
  db.clear();
}

TEST(EffectDBTest, MissingAttributesTakeTheirDefaultsAndBadXmlChangesNothing) {
  auto& db = EffectDB::getInstance();
  db.clear();
  ASSERT_TRUE(db.parseText(R"(<r><ect id="fg3"/></r>)"));
  auto e = db.get("fg3");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->fps, 0);
  EXPECT_FALSE(e->isNewEct);
  EXPECT_EQ(e->ectType, 0);
  EXPECT_EQ(e->otherResId, "");
  // The closing tag is cut off, so parsing fails, and the entry for fg3 loaded before must
  // survive.
  EXPECT_FALSE(db.parseText("<r><ect id=\"x\"></r"));
  EXPECT_EQ(db.db.size(), 1u);
  db.clear();
}

}  // namespace

#include <pugixml.hpp>

#include "platform/assets/AssetManager.h"

namespace {

TEST(EffectDBTest, ReadsTheEffectXmlOfAnAssetManagerOnce) {
  auto& db = EffectDB::getInstance();
  db.clear();
  platform::assets::AssetManager assets;
  EXPECT_FALSE(db.parseFrom(assets));
  // The flag is static and earlier tests in the same process set it, so clear() has to lower it,
  // and a failed load must leave it down.
  EXPECT_FALSE(EffectDB::isParse);

  auto xml = std::make_shared<pugi::xml_document>();
  std::string text = fixture("effect.xml");
  ASSERT_TRUE(xml->load_buffer(text.data(), text.size()));
  assets.addXml("effect", xml);
  ASSERT_TRUE(db.parseFrom(assets));
  EXPECT_EQ(db.get("fg1051")->ectType, 502);
  // The table copies what it needs, so the entry above stays readable although the manager no
  // longer holds the document.
  EXPECT_FALSE(assets.getXml("effect"));  // taken out of the manager
  db.clear();
}

}  // namespace

#include "core/CustomAssetManager.h"
#include "core/Global.h"

namespace {

TEST(EffectDBTest, ReadsTheSharedManagersEffectXml) {
  auto& db = EffectDB::getInstance();
  db.clear();
  auto xml = std::make_shared<pugi::xml_document>();
  ASSERT_TRUE(xml->load_string(R"(<r><ect id="fg1051" otherId="fg105" x="160" y="40" playMode="502"/></r>)"));
  // This manager is shared by the whole process; the parse below removes the document again, so
  // nothing is left for other tests.
  core::Global::assetManager().addXml("effect", xml);
  ASSERT_TRUE(db.parseFromSharedAssets());
  EXPECT_EQ(db.get("fg1051")->resourceName(), "fg105");
  EXPECT_FALSE(core::Global::assetManager().getXml("effect"));
  // The first call used up the document, so a repeat finds nothing and reports false.
  EXPECT_FALSE(db.parseFromSharedAssets());
  db.clear();
}

}  // namespace
