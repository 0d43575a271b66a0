// The battle store between battles: the preload after login, the formation sync, the logout,
// what each wave of a longer battle queues, and what an exit keeps of the own side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/home/FeatureHooks.h"
#include "modules/start/Start.h"
#include "platform/assets/Fetcher.h"
#include "platform/text/Fonts.h"
#include "platform/texture/Texture.h"
#include "platform/value/Json.h"
#include "support/assets/RecordingFetcher.h"
#include "support/fight/FightFixture.h"

namespace {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::fight::Fight;
using platform::Value;
using testsupport::BattleFixtures;

// Adds what the store tests need to the battle fixture: a fetcher that records addresses, control
// of the formation kept under "hero_data", and the preload that follows a login. Tests that check
// addresses bring the store to a known state first and install the recorder afterwards, so the
// recorded list holds just the requests of the step under test.
class FightStore : public testsupport::FightTest {
 protected:
  void TearDown() override {
    // The fetcher is installed process-wide, so it is taken out here, before the base tears down,
    // whether or not the test called serveAppDir().
    platform::assets::Fetcher::install(nullptr);
    FightTest::TearDown();
  }
  core::CustomAssetManager& store() { return Fight::assetManager(); }

  // Every file of the test app directory answered at once; the addresses asked are recorded.
  std::shared_ptr<testsupport::RecordingFetcher> serveAppDir() {
    auto f = testsupport::RecordingFetcher::install();
    namespace fs = std::filesystem;
    for (const auto& e : fs::recursive_directory_iterator(app->path())) {
      // The recursive walk also yields directories, which have no bytes to serve.
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      // The extra parentheses around the first iterator keep this from being parsed as a function
      // declaration.
      platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Keys must be spelled like the addresses the store asks for: a file at atf/headImg/102.atf
      // below the app directory is served as "./atf/headImg/102.atf". Files written after this
      // call are not in the map.
      f->served["./" + fs::relative(e.path(), app->path()).generic_string()] = bytes;
    }
    return f;
  }
  static bool asked(const std::vector<std::string>& addresses, const std::string& a) {
    return std::find(addresses.begin(), addresses.end(), a) != addresses.end();
  }
  static std::vector<std::string> since(const std::vector<std::string>& all, std::size_t from) {
    // Clamping keeps the start inside the list: with 7 addresses, from 5 gives the last two, and
    // from 9 gives an empty list instead of an iterator past the end.
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }

  // The formation: the login fixtures' main hero, and others standing in it.
  void setFormation(const std::vector<Value>& others) {
    // Starts from the fixture again on each call, so heroes pushed by an earlier call are gone;
    // setFormation({}) therefore means the main hero alone. The pushes go into a clone, not into
    // the value fixture() handed out.
    Value base = fixture("socket/03002.json").clone();
    for (const auto& h : others) base["data"]["hero"].push(h);
    data::DataManager::setData("hero_data", base);
  }
  static Value hero(const char* id, const char* ico, const char* skill) {
    // The ico value serves as both hero_id and hero_ico, and it decides the portrait: "102" is
    // expected in the store as "heroImg102". The skill decides which effects are loaded with it.
    return Value::object({{"id", id}, {"hero_id", ico}, {"hero_ico", ico}, {"is_fight", "1"}, {"is_main", "0"},
                          {"action_skill", skill}, {"hero_name", "林平"}});
  }
  // The login teardown parses the shared effect table before it preloads.
  void parseEffectTable() {
    std::ifstream in(app->path() / "Resource/fight/effect.xml");
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An ASSERT in a helper leaves just the helper, so a table that fails to parse is reported
    // while isParse stays unset and the calling test runs on.
    ASSERT_TRUE(data::EffectDB::getInstance().parseText(xml));
    data::EffectDB::isParse = true;
  }
  void preloadDone() {
    parseEffectTable();
    int waits = 0;
    // The listener is added before the preload starts, so the message cannot go by uncounted.
    MessageManager::addListener(ModuleMsgEvent::FIGHT_RESLOAD_OK,
                                core::MsgFunc::anonymous([&](const platform::Args&) { ++waits; }));
    modules::start::Start::fightPreloadRes();
    // Waits for the message and for an idle store: the group awaits one atlas, so files outside
    // the wait list may still be loading when the message arrives.
    ASSERT_TRUE(pumpUntil([&] { return waits == 1 && !store().isLoading(); }));
  }
  // Lends a texture the store already holds to tests that care about a name's presence, not its
  // picture. It needs a finished preload or a shown battle first.
  platform::TexturePtr smallTexture() { return store().getTexture("fightoverBg"); }
};

TEST_F(FightStore, LoginTeardownMakesTheModuleAndPreloadsTheGroupAwaitingItsAtlasOnce) {
  // Starting without a fight module is what lets the later check prove that the preload itself
  // made it.
  ASSERT_FALSE(ModuleManager::getModule(ModuleName::FIGHT, false));
  parseEffectTable();
  int waits = 0;
  MessageManager::addListener(ModuleMsgEvent::FIGHT_RESLOAD_OK,
                              core::MsgFunc::anonymous([&](const platform::Args&) { ++waits; }));
  modules::start::Start::fightPreloadRes();
  ASSERT_TRUE(fight());
  // Read before a frame is pumped, while the list is still as the preload filled it.
  EXPECT_EQ(store().waitList(), std::vector<std::string>{"fight"});
  ASSERT_TRUE(pumpUntil([&] { return waits == 1 && !store().isLoading(); }));
  // Fifty further frames give a repeated message the time to show up in the count.
  pumpFrames(50);
  EXPECT_EQ(waits, 1);
  EXPECT_FALSE(store().hasWaitRes());
  EXPECT_TRUE(store().getTextureAtlas("fight"));
  EXPECT_TRUE(store().getTexture("fightoverBg"));
  // The formation's portrait and effects came with it.
  EXPECT_TRUE(store().getTexture("heroImg101"));
  for (const char* id : {"fg7", "fg101", "fg102"}) EXPECT_TRUE(store().getTextureAtlas(id)) << id;
  EXPECT_FALSE(fight()->isShow());
}

TEST_F(FightStore, FormationSyncLoadsWhatANewFormationNeedsAndFreesWhatLeft) {
  preloadDone();
  // A marker under a fighter's name picture: it survives a sync that queues nothing and goes with
  // one that queues something.
  store().addTexture("heroName1", smallTexture());
  // Installed after the preload, so the recorded addresses belong to the syncs below.
  auto fetcher = serveAppDir();

  // Nothing new: nothing is queued and the name pictures stay.
  fight()->preloadUpdateSkillEct();
  EXPECT_TRUE(fetcher->addresses().empty());
  EXPECT_FALSE(store().isLoading());
  EXPECT_TRUE(store().getTexture("heroName1"));

  // A new hero in the formation brings its portrait and the effects of its move from the "atf" tree.
  setFormation({hero("9002", "102", "12")});
  // A portrait that no hero of the new formation uses, planted so that the same sync has something
  // to free.
  store().addTexture("heroImgB202", smallTexture());
  fight()->preloadUpdateSkillEct();
  ASSERT_TRUE(pumpUntil([&] { return !store().isLoading(); }));
  const auto asked1 = fetcher->addresses();
  EXPECT_TRUE(asked(asked1, "./atf/headImg/102.atf"));
  for (const char* id : {"fg103", "fg104", "fg105"}) {
    EXPECT_TRUE(asked(asked1, std::string("./atf/fight/effect/") + id + ".xml")) << id;
    EXPECT_TRUE(asked(asked1, std::string("./atf/fight/effect/") + id + ".atf")) << id;
    EXPECT_TRUE(store().getTextureAtlas(id)) << id;
  }
  // The main hero's portrait is already in the store, so the sync must not ask for it again.
  EXPECT_FALSE(asked(asked1, "./atf/headImg/101.atf"));
  EXPECT_TRUE(store().getTexture("heroImg102"));
  EXPECT_FALSE(store().getTexture("heroImgB202"));
  // Something was queued: every name picture goes.
  EXPECT_TRUE(store().getTextureNames("heroName").empty());

  // The hero leaves again: its portrait and the atlases only its move needed go; "fg7" stays.
  setFormation({});
  fight()->preloadUpdateSkillEct();
  pumpFrames(20);
  EXPECT_FALSE(store().getTexture("heroImg102"));
  for (const char* id : {"fg103", "fg104", "fg105"}) EXPECT_FALSE(store().getTextureAtlas(id)) << id;
  for (const char* id : {"fg7", "fg101", "fg102"}) EXPECT_TRUE(store().getTextureAtlas(id)) << id;
  EXPECT_TRUE(store().getTexture("heroImg101"));
}

// The logout goes by numbered names, not by the prefix: "heroName1" and "heroName5" go, while
// "heroName0" and "heroNameX" stay. The formation sync differs, as it leaves no name beginning
// with "heroName" once it has queued something.
TEST_F(FightStore, LogoutFreesEveryNamePicture) {
  request(4, 10);
  ASSERT_TRUE(waitShown());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  // The exit itself keeps the own side's name pictures, so there is something left for the logout
  // to free.
  ASSERT_TRUE(store().getTexture("heroName1"));
  ASSERT_TRUE(store().getTexture("heroName5"));
  store().addTexture("heroName0", smallTexture());
  store().addTexture("heroNameX", smallTexture());
  modules::home::FeatureHooks::fightSwitchAccount();
  EXPECT_FALSE(store().getTexture("heroName1"));
  EXPECT_FALSE(store().getTexture("heroName5"));
  EXPECT_TRUE(store().getTexture("heroName0"));
  EXPECT_TRUE(store().getTexture("heroNameX"));
  // The next account's fighters get pictures of their own names.
  Value r = BattleFixtures::whole();
  // Slot 1 gets another name under the same texture key, which is why a picture left from the
  // earlier account would show the wrong name.
  r["ui_data"]["myHero"]["1"].set("hero_name", "岳灵");
  standin().server().queueReply("04010", platform::json::stringify(r));
  request(4, 10);
  ASSERT_TRUE(waitShown());
  EXPECT_TRUE(store().getTexture("heroName1"));
}

TEST_F(FightStore, EveryWaveOfALongerBattleQueuesAllItsFightersAndItsEffects) {
  standin().server().queueReply("04010", platform::json::stringify(BattleFixtures::threeWaves()));
  request(4, 10);
  ASSERT_TRUE(waitShown());
  // The first wave is already on the field, so its own loads are not recorded.
  auto fetcher = serveAppDir();
  for (int wave = 1; wave <= 2; ++wave) {
    SCOPED_TRACE(wave);
    // Marks the end of the list before the wave changes; since() then cuts out what this wave
    // alone asked for.
    const std::size_t before = fetcher->addresses().size();
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
    // Both conditions count: the field check could still be met by the wave just ended, and the
    // wave number alone does not say that its fighters stand there.
    ASSERT_TRUE(pumpUntil([&] { return waveOnField() && modules::fight::FightModel::getInstance().nowBattleNums == wave; }));
    const auto asked1 = since(fetcher->addresses(), before);
    // These portraits are asked for in both rounds of the loop, though the loop's first round has
    // already loaded them.
    EXPECT_TRUE(asked(asked1, "./atf_a/headImg/101.atf"));
    EXPECT_TRUE(asked(asked1, "./atf_a/headImg/102.atf"));
    EXPECT_TRUE(asked(asked1, "./Resource/common/heroBody/b202.jpg"));
    // The boss's move has skeletal effects: their documents load with every wave.
    for (const char* id : {"fg201", "fg2120", "fg220"})
      EXPECT_TRUE(asked(asked1, std::string("./atf_a/fight/effect/") + id + ".ExportJson")) << id;
    // The effect textures are required for the first follow-on wave; for the second the test
    // leaves open whether they are asked for again.
    if (wave == 1) {
      for (const char* id : {"fg201", "fg2120", "fg220"})
        EXPECT_TRUE(asked(asked1, std::string("./atf_a/fight/effect/") + id + ".atf")) << id; }
  }
}

TEST_F(FightStore, AnEnemyDrawnWithAnOwnFightersArtLeavesThatPortraitAtExit) {
  Value r = BattleFixtures::whole();
  // Enemy slot 10 now shares portrait 101 with an own fighter, so freeing the enemies' pictures by
  // their ico alone would take the own fighter's too.
  r["ui_data"]["monHero"][0]["10"].set("hero_ico", "101");
  standin().server().queueReply("04010", platform::json::stringify(r));
  request(4, 10);
  ASSERT_TRUE(waitShown());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  EXPECT_TRUE(store().getTexture("heroImg101"));
  EXPECT_TRUE(store().getTexture("heroImg102"));
  // Enemy name pictures do go at the exit, unlike those of the own side.
  EXPECT_FALSE(store().getTexture("heroName10"));
}

}  // namespace
