// The battle records: fighters from member entries, the wave and round events, effect resource
// lists, and the own skill set that keeps its effects between battles.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "data/EffectDB.h"
#include "data/SkillDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/vo/HeroVo.h"
#include "platform/texture/Texture.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"

namespace {

using core::MessageManager;
using modules::fight::Fight;
using modules::fight::FightModel;
using modules::fight::HeroVo;
using platform::Value;
using testsupport::BattleFixtures;
using Ids = std::vector<std::string>;

// The rows fix how loosely an entry may be typed. Positions "2" and "21" both give row 2, so the
// leading digit decides, and a missing position gives 0. Attack way 1 gives type 1 as text or
// number, while "2", "0" and "x" give 2. Only 1, as text or number, makes a boss here: "yes" and a
// missing value do not.
TEST(FightRecords, FighterFieldsFromTheEntryReadLoosely) {
  struct Case {
    Value position, atkWay, isBoss;
    int row, atkType;
    bool boss;
  } cases[] = {
      {Value("2"), Value("1"), Value("1"), 2, 1, true},
      {Value("21"), Value("2"), Value("0"), 2, 2, false},
      {Value("3"), Value(1), Value(1), 3, 1, true},
      {Value(1), Value("0"), Value(), 1, 2, false},
      {Value(), Value("x"), Value("yes"), 0, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position.toText() + "/" + c.atkWay.toText());
    // Text and numbers are mixed on purpose: curr_hp "800" must arrive as the number 800 in hp,
    // while the entry's own hp, 1200, becomes maxHp.
    const Value entry = Value::object({{"hero_id", "101"}, {"hero_name", "令狐剑"}, {"hero_ico", "101"},
                                       {"position", c.position}, {"atk_way", c.atkWay}, {"is_boss", c.isBoss},
                                       {"curr_hp", "800"}, {"hp", 1200}, {"rank", "3"}, {"action_skill", "11"}});
    auto vo = HeroVo::fromEntry(5, 1, entry);
    EXPECT_EQ(vo->id, 5);
    EXPECT_EQ(vo->formationId, 5);
    EXPECT_EQ(vo->camp, 1u);
    EXPECT_EQ(vo->position, c.row);
    EXPECT_EQ(vo->atkType, c.atkType);
    EXPECT_EQ(vo->isBoss, c.boss);
    EXPECT_EQ(vo->hp, 800);
    EXPECT_EQ(vo->maxHp, 1200);
    EXPECT_EQ(vo->skillId, 11);
    EXPECT_EQ(vo->name, "令狐剑");
  }
}

TEST(FightRecords, TheModelIsReachedOnlyThroughItsInstance) {
  // FAIL() is reached only if the constructor returns, so a model that can be built directly fails
  // the test instead of passing unnoticed.
  try {
    FightModel direct;
    FAIL() << "constructed";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "请用 getInstance() 取实例");
  }
  // Comparing addresses shows that two calls hand out one and the same object, which is why the
  // tests below call clear() between battles.
  EXPECT_EQ(&FightModel::getInstance(), &FightModel::getInstance());
}

class FightModelTest : public testsupport::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    // Resource lists are built from these rows. The last one, fg1011, points through otherId at
    // fg101, so a skill naming 1011 ends up with the pictures of fg101. There is no fg999, which
    // the missing row case relies on.
    data::EffectDB::getInstance().parseText(
        "<root><ect id=\"fg7\"/><ect id=\"fg101\"/><ect id=\"fg102\"/><ect id=\"fg103\"/><ect id=\"fg104\"/>"
        "<ect id=\"fg105\"/><ect id=\"fg1\"/><ect id=\"fg11\"/><ect id=\"fg1011\" otherId=\"fg101\"/></root>");
  }
  FightModel& model() { return FightModel::getInstance(); }
  core::CustomAssetManager& store() { return Fight::assetManager(); }
  // The arguments go start, attack, hit, but the expected lists below name the attack first, then
  // the start, then the hit.
  static Value skillRow(const char* id, const char* start, const char* attack, const char* hit) {
    return Value::object({{"id", id}, {"skill_attk_ico1", start}, {"skill_attk_ico2", attack}, {"skill_attk_ico3", hit}});
  }
  // Atlases of the store stand in as textures: freeing takes out both.
  void hold(const Ids& ids) {
    for (const auto& id : ids) store().addTexture(id, picture());
  }
  // One small texture, made on first use, serves under every id, because these tests ask only
  // whether an id is still in the store and never look at its pixels.
  platform::TexturePtr picture() {
    if (!picture_) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
      picture_ = platform::Texture::fromSurface(s);
    }
    return picture_;
  }
  // The result follows the order of the ids asked for, not that of the store, so expected lists
  // must keep the order of the question.
  Ids held(const Ids& ids) {
    Ids out;
    for (const auto& id : ids)
      if (store().getTexture(id)) out.push_back(id);
    return out;
  }
  platform::TexturePtr picture_;
};

TEST_F(FightModelTest, ResourceListsStartWithTheHitSparkleAndNameEachResourceOnce) {
  data::SkillDB::getInstance().parse(Value::object(
      {{"data", Value::object({{"table", Value::array({
                                             skillRow("21", "103", "104", "105"),
                                             skillRow("22", "0", "101", "102"),
                                             skillRow("23", "0", "1011", "7"),
                                             skillRow("24", "999", "0", "101"),
                                             skillRow("25", "101", "101", "101"),
                                         })}})}}));
  struct Case {
    const char* name;
    std::vector<int> skills;
    Ids res;
  } cases[] = {
      {"no skill", {}, {"fg7"}},
      {"attack, start, hit", {21}, {"fg7", "fg104", "fg103", "fg105"}},
      {"an empty slot is skipped", {22}, {"fg7", "fg101", "fg102"}},
      {"another row's pictures, and the sparkle once", {23}, {"fg7", "fg101"}},
      {"a slot without a row is skipped", {24}, {"fg7", "fg101"}},
      {"three slots of one resource", {25}, {"fg7", "fg101"}},
      {"two skills sharing one", {22, 23, 21}, {"fg7", "fg101", "fg102", "fg104", "fg103", "fg105"}},
      {"a skill without a row", {98, 22}, {"fg7", "fg101", "fg102"}},
  };
  // Skill 23 shows the rules together: start "0" is skipped, attack 1011 resolves to fg101, and
  // hit 7 is the fg7 already at the head, leaving fg7 and fg101. In the run 22, 23, 21 the middle
  // skill therefore adds nothing.
  for (const auto& c : cases) EXPECT_EQ(FightModel::getSkillListRes(c.skills), c.res) << c.name;
  // With false as second argument the leading fg7 is left out and the rest keeps its order.
  EXPECT_EQ(FightModel::getSkillListRes({21}, false), (Ids{"fg104", "fg103", "fg105"}));
}

TEST_F(FightModelTest, WaveAndRoundEventsAtTheParseAndAtEachWave) {
  std::vector<std::pair<int, int>> rounds, waves;
  MessageManager::addListener("30212", core::MsgFunc::anonymous([&](const platform::Args& a) {
    rounds.emplace_back(a[0].toInt(), a[1].toInt());
  }));
  MessageManager::addListener("30211", core::MsgFunc::anonymous([&](const platform::Args& a) {
    waves.emplace_back(a[0].toInt(), a[1].toInt());
  }));
  const Value whole = BattleFixtures::whole();
  // The expected round count is read from the last action of the wave in the fixture itself, so
  // the checks still hold if the fixture's rounds change.
  auto lastRound = [&](int w) {
    const Value wave = whole["battle_data"]["battle"][w];
    return wave[wave.size() - 1]["rounds"].toInt();
  };
  model().parseBiwuchangData(whole);
  // Parsing announces the rounds of wave 0 but no wave. The wave event first comes with
  // nextRoundData().
  EXPECT_EQ(rounds, (std::vector<std::pair<int, int>>{{0, lastRound(0)}}));
  EXPECT_TRUE(waves.empty());
  EXPECT_EQ(model().totalRoundNums, lastRound(0));
  // Members in the order of the text: slot 5 before slot 1.
  ASSERT_EQ(model().selfHeroList.size(), 2u);
  EXPECT_EQ(model().selfHeroList[0]->id, 5);
  EXPECT_EQ(model().selfHeroList[1]->id, 1);
  ASSERT_EQ(model().emenyHeroList.size(), 2u);
  EXPECT_EQ(model().heroList.size(), 3u);

  EXPECT_FALSE(model().battleIsOver());
  model().nextRoundData();
  // The pair is the wave now starting, counted from one, and the number of waves: the second of
  // two.
  EXPECT_EQ(waves, (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(rounds.back(), std::make_pair(0, lastRound(1)));
  EXPECT_EQ(model().heroList.back()->id, 13);
  // With the second of two waves taken up there is none left, so the battle counts as over
  // although its actions have not been played.
  EXPECT_TRUE(model().battleIsOver());

  // A replay takes wave 0 again, with the same events.
  model().nowBattleNums = 0;
  // Going back to index 0 is enough for a replay: the same call announces wave 1 of 2 and that
  // wave's own last round again.
  model().nextRoundData();
  EXPECT_EQ(waves.back(), std::make_pair(1, 2));
  EXPECT_EQ(rounds.back(), std::make_pair(0, lastRound(0)));
}

TEST_F(FightModelTest, AWaveWithoutActionsHasNoLastRound) {
  Value whole = BattleFixtures::whole();
  // An empty wave has no last action to read a round number from, so the total must come out as 0.
  whole["battle_data"]["battle"].setAt(0, Value::array());
  model().parseBiwuchangData(whole);
  EXPECT_EQ(model().totalRoundNums, 0);
  EXPECT_TRUE(model().battleRound.empty());
}

TEST_F(FightModelTest, TheMainHerosChosenMoveJoinsTheOwnSetAndStaysUntilAnotherIsChosen) {
  // The fixture's own side: the main hero (hero 101, move 11, near) and slot 5 (move 12, far).
  const Value members = BattleFixtures::whole()["ui_data"];
  model().parseMemberData(members);
  auto set = model().selfSkillList();
  // The main hero's own move stays out of the set until it is chosen, while slot 5's move 12 joins
  // at the parse.
  EXPECT_EQ(std::count(set.begin(), set.end(), 11), 0);
  EXPECT_EQ(std::count(set.begin(), set.end(), 12), 1);
  EXPECT_EQ(std::count(set.begin(), set.end(), 1), 1);  // the attack kinds count as skills
  EXPECT_EQ(std::count(set.begin(), set.end(), 2), 1);

  model().addMainHeroSkillToList(11);
  set = model().selfSkillList();
  EXPECT_EQ(std::count(set.begin(), set.end(), 11), 1);
  // The next battle keeps it.
  model().clear();
  model().parseMemberData(members);
  set = model().selfSkillList();
  EXPECT_EQ(std::count(set.begin(), set.end(), 11), 1);

  // Another move: the old one's atlases go unless the rest of the set needs them. Move 11 is
  // fg101 and fg102; the far attack (2) needs fg101 too.
  hold({"fg101", "fg102", "fg104", "fg7"});
  // Choosing 13 drops 11 and frees at once. Of its two resources fg101 is still needed by attack
  // kind 2, so only fg102 goes.
  model().addMainHeroSkillToList(13);
  set = model().selfSkillList();
  EXPECT_EQ(std::count(set.begin(), set.end(), 11), 0);
  EXPECT_EQ(std::count(set.begin(), set.end(), 13), 1);
  EXPECT_EQ(held({"fg101", "fg102", "fg104", "fg7"}), (Ids{"fg101", "fg104", "fg7"}));
}

TEST_F(FightModelTest, AFormationWithoutAFormerMemberFreesOnlyWhatNoOneElseNeeds) {
  model().parseMemberData(BattleFixtures::whole()["ui_data"]);
  model().clear();
  // Slot 5 (move 12: fg103, fg104, fg105) is gone; the far attack kind goes with it.
  Value members = BattleFixtures::whole()["ui_data"];
  members["myHero"].remove("5");
  hold({"fg101", "fg103", "fg104", "fg105", "fg7", "fg1"});
  // The second parse compares the new side with the set kept over clear(). With slot 5 gone
  // nothing needs fg103 to fg105, and fg101 goes as well because attack kind 2 has left. The
  // sparkle fg7 and the near attack's fg1 remain.
  model().parseMemberData(members);
  EXPECT_EQ(held({"fg101", "fg103", "fg104", "fg105", "fg7", "fg1"}), (Ids{"fg7", "fg1"}));
}

TEST_F(FightModelTest, TheExitFreesTheBattlesEffectsButNotTheOwnSetsNorTheSparkle) {
  model().parseBiwuchangData(BattleFixtures::whole());
  // The own set: 12, 1, 2. The battle also used 13 (fg11, fg7) and 14, which has no row here.
  const auto all = model().getAllSkillEffect();
  // Move 13 brings fg11 and fg7, but the sparkle is never listed for freeing, and move 14 adds
  // nothing without a row. That leaves fg11 alone.
  EXPECT_EQ(all, (Ids{"fg11"}));
  EXPECT_EQ(model().getSkillEffectRes(), (Ids{"fg7", "fg1", "fg11", "fg104", "fg103", "fg105"}));
}

TEST_F(FightModelTest, TheAwardIsKeptAsReceivedWithTheKeysOfItsOrigin) {
  struct Case {
    const char* from;
    std::vector<const char*> keys;
  } cases[] = {
      {FightModel::FROM_NORMAL, {"star", "currExp", "sumExp", "tipWords", "mapInfo", "nodeInfo"}},
      {FightModel::FROM_FUBEN_MONSTER, {"nodeAward", "money", "exp"}},
      {FightModel::FROM_SHILIANTA, {"star", "lottery", "node_id"}},
      {FightModel::FROM_GMD, {"single_hurt", "sum_hurt", "exp", "money", "top", "top10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // The model is shared by all rows, so it is emptied first, lest an award from the previous
    // origin satisfy the key checks.
    model().clear();
    const Value reply = BattleFixtures::withAward(c.from);
    model().parseBiwuchangData(reply);
    for (const char* k : c.keys) EXPECT_FALSE(model().battleAward[k].isUndefined()) << k;
    // Comparing the whole award as JSON text also catches changed values and nested fields, which
    // the key checks above would miss.
    EXPECT_EQ(platform::json::stringify(model().battleAward),
              platform::json::stringify(reply["battle_data"]["battleAward"]));
  }
}

}  // namespace
