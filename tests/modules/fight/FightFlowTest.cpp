/*
 * Runs whole battles from the start request to the result panel, the replay and the exit, and
 * checks the screen, the model and the loaded textures on the way. A test queues a fixture script
 * as the reply, sends the request and waits until the battle is shown. Most tests then end a wave
 * themselves by sending FIGHT_OVER, while two let the battle play by itself on stage frames. The
 * model, the fight control and the asset manager are shared between battles, so what an exit
 * clears decides what the next battle starts with.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/animation/ScriptClip.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/DaZhaoEffect.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightMap.h"
#include "modules/fight/view/FightUI.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/texture/Texture.h"
#include "support/assets/TempAppDir.h"
#include "platform/value/Json.h"
#include "platform/util/Trace.h"
#include "support/fight/BattleWatch.h"
#include "support/fight/FightFixture.h"

namespace {

using core::MessageManager;
using events::ModuleMsgEvent;
using modules::fight::Fight;
using modules::fight::FightModel;
using platform::Value;

class FightFlow : public testsupport::FightTest {
 protected:
  void startWhole(const Value& reply) {
    standin().server().queueReply("04010", platform::json::stringify(reply));
    request(4, 10);
    ASSERT_TRUE(waitShown());
  }
  FightModel& model() { return FightModel::getInstance(); }
  // Dereferences without a check, so it is valid only once a battle has been shown. It still works
  // after an exit, which takes the UI off the stage but keeps the object.
  modules::fight::FightUI& ui() { return *fight()->fightUI; }
  bool running() { return Fight::fightCtrl && Fight::fightCtrl->running(); }
};

TEST_F(FightFlow, TwoWavesCountdownNextWaveThenTheResultPanel) {
  std::vector<std::pair<int, int>> rounds, waves;
  MessageManager::addListener("30212", core::MsgFunc::anonymous([&](const platform::Args& a) {
    rounds.emplace_back(a[0].toInt(), a[1].toInt());
  }));
  MessageManager::addListener("30211", core::MsgFunc::anonymous([&](const platform::Args& a) {
    waves.emplace_back(a[0].toInt(), a[1].toInt());
  }));
  startWhole(testsupport::BattleFixtures::whole());
  ASSERT_EQ(model().selfHeroList.size(), 2u);
  EXPECT_EQ(model().selfHeroList[0]->id, 5);
  EXPECT_EQ(model().selfHeroList[0]->position, 2);
  EXPECT_EQ(model().selfHeroList[0]->atkType, 2);
  EXPECT_EQ(model().selfHeroList[1]->atkType, 1);
  ASSERT_EQ(model().emenyHeroList.size(), 2u);
  EXPECT_TRUE(model().emenyHeroList[1][0]->isBoss);
  // The list is copied for the comparison in wave two. Its entries are pointers, so equality means
  // that the very same own fighters go on.
  const auto self = model().selfHeroList;

  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_TRUE(ui().nextBattleTipsShown());
  EXPECT_FALSE(ui().battleOverShown());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  EXPECT_FALSE(ui().nextBattleTipsShown());
  EXPECT_FALSE(running()) << "the first wave's loop stops";
  ASSERT_TRUE(pumpUntil([&] { return waveOnField(); })) << "the second wave's cards replace the first's";
  EXPECT_EQ(model().nowBattleNums, 1);
  EXPECT_EQ(model().selfHeroList, self);
  EXPECT_TRUE(Fight::assetManager().getTexture("heroImgB202"));
  EXPECT_EQ(Fight::assetManager().getTexture("heroName13")->height(), 334);
  // Exactly one entry: the listener was there from the start, so the first wave must not have sent
  // this message.
  EXPECT_EQ(waves, (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(rounds.back(), std::make_pair(0, 2));

  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_TRUE(ui().battleOverShown());
  EXPECT_FALSE(ui().nextBattleTipsShown());
}

TEST_F(FightFlow, ReplayAfter200msGoesBackToWaveZeroLoadingNothing) {
  startWhole(testsupport::BattleFixtures::oneWave());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_TRUE(ui().battleOverShown());
  EXPECT_FALSE(ui().nextBattleTipsShown());
  EXPECT_FALSE(ui().jumpBtn()->visible());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY);
  EXPECT_TRUE(model().isReplay);
  EXPECT_FALSE(running());
  // 150 ms is still inside the 200 ms wait, and the 60 ms further down make it 210. The battle
  // must not be set up before that point and must be back after it.
  frame(150);
  EXPECT_FALSE(ui().battleOverShown());
  EXPECT_FALSE(running());
  EXPECT_FALSE(ui().jumpBtn()->visible());
  frame(60);
  EXPECT_TRUE(ui().jumpBtn()->visible()) << "the screen is set up again, for a replay";
  EXPECT_TRUE(waveOnField());
  EXPECT_EQ(model().nowBattleNums, 0);
  // The wave is on the field again without pumping for it, and nothing is loading: the replay uses
  // the pictures it already has.
  EXPECT_FALSE(Fight::assetManager().isLoading());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_TRUE(ui().battleOverShown());
}

TEST_F(FightFlow, ExitTakesTheLayersAwayAndClearsTheModel) {
  startWhole(testsupport::BattleFixtures::whole());
  auto f = fight();
  ASSERT_TRUE(f->fightUI->parent());
  ASSERT_TRUE(f->mapLayer->mapImg());
  ASSERT_GT(f->heroLayer->members.size(), 0u);
  static const std::uint8_t kPixel[4] = {255, 0, 0, 255};
  auto idleClip = std::make_shared<core::animation::ScriptClip>(
      std::vector<platform::TexturePtr>{platform::Texture::fromPixels(1, 1, kPixel)});
  // Put into the cache by hand, so that the exit has an idle clip to dispose although the test has
  // played no effect. The local pointer lets the disposed flag be read afterwards.
  modules::fight::Effects::putCached("fgIdle", idleClip);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  for (const platform::DisplayObjectPtr& l :
       {platform::DisplayObjectPtr(f->mapLayer), platform::DisplayObjectPtr(f->ectInLayer),
        platform::DisplayObjectPtr(f->batchBottomLayer), platform::DisplayObjectPtr(f->heroLayer),
        platform::DisplayObjectPtr(f->fightUI), platform::DisplayObjectPtr(f->ectOutLayer)})
    EXPECT_FALSE(l->parent());
  EXPECT_FALSE(running());
  EXPECT_TRUE(modules::fight::Effects::cache().empty());
  EXPECT_TRUE(idleClip->isDisposed());
  EXPECT_FALSE(f->mapLayer->mapImg());
  EXPECT_EQ(f->mapLayer->numChildren(), 0);
  EXPECT_FALSE(Fight::assetManager().getTexture("fightMap"));
  EXPECT_TRUE(f->heroLayer->members.empty());
  EXPECT_TRUE(f->heroLayer->_heroDict.empty());
  EXPECT_TRUE(model().heroList.empty());
  EXPECT_EQ(model().from, "fromBiwuchangPaiming");
  EXPECT_FALSE(f->isShow());
}

// The big move of wave 1 (skill 12 of the own fighter with art 102) plays its cut-in for real;
// what it loaded lives until the battle closes.
TEST_F(FightFlow, TheCutInsThatPlayedReleaseTheirPicturesAtTheExit) {
  // Both pictures are written before the battle starts, named by the fighter's art (102) and the
  // skill (12), so that the cut-in finds them.
  app->write("Resource/fight/skillnamebg/102.jpg", testsupport::makePng(64, 32, 0x8080ffffu));
  app->write("Resource/fight/skillname/12.png", testsupport::makePng(48, 24, 0xff8080ffu));
  playOnStageFrames();
  startWhole(testsupport::BattleFixtures::whole());
  auto f = fight();
  // The band of the cut-in (640 wide) lies over its splash and name.
  const auto band = [&]() -> int {
    // The band is recognised by its type and width alone; -1 means that no cut-in is on the stage.
    for (int i = 0; i < f->ectOutLayer->numChildren(); ++i)
      if (auto q = std::dynamic_pointer_cast<platform::Quad>(f->ectOutLayer->getChildAt(i)); q && q->width() == 640)
        return i;
    return -1;
  };
  // Gives null when the holder is empty or its first child is not an image, so the caller can
  // simply ask again on the next frame.
  const auto picture = [&](int at) -> platform::TexturePtr {
    auto holder = std::dynamic_pointer_cast<platform::Sprite>(f->ectOutLayer->getChildAt(at));
    auto img = holder && holder->numChildren() ? std::dynamic_pointer_cast<platform::Image>(holder->getChildAt(0)) : nullptr;
    return img ? img->texture() : nullptr;
  };
  // Weak pointers, so that the test itself does not keep the pictures alive: expired means that
  // the last owner has let go.
  std::weak_ptr<platform::Texture> splash, name;
  ASSERT_TRUE(pumpUntil([&] {
    const int b = band();
    // Splash and name lie directly below the band, at b - 2 and b - 1, so a smaller index would
    // reach below the first child.
    if (b >= 2) {
      if (auto t = picture(b - 2)) splash = t;
      if (auto t = picture(b - 1)) name = t;
    }
    return !splash.expired() && !name.expired();
  })) << "the cut-in never showed its pictures";
  ASSERT_TRUE(pumpUntil([&] { return band() < 0; }));
  EXPECT_FALSE(splash.expired()) << "kept for the next play of the same move";
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  EXPECT_TRUE(splash.expired());
  EXPECT_TRUE(name.expired());
}

TEST_F(FightFlow, ExitDuringTheReplayWaitStartsNoReplay) {
  startWhole(testsupport::BattleFixtures::oneWave());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY);
  // This is 100 ms into the 200 ms wait. The 300 ms after the exit run well past the moment at
  // which the replay would have begun.
  frame(100);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  frame(300);
  EXPECT_FALSE(running());
  EXPECT_TRUE(fight()->heroLayer->members.empty());
  EXPECT_FALSE(ui().jumpBtn()->visible()) << "the screen is not set up for a replay";
  EXPECT_FALSE(ui().battleOverShown());
}

TEST_F(FightFlow, WaveCountFollowsTheScriptAndIsAtLeastOne) {
  Value r = testsupport::BattleFixtures::whole();
  // battleTimes is set against a script that holds two waves: a claim of 3 gives a total of 2, and
  // a claim of 0 gives 1, so the count does not drop to zero.
  r["battle_data"]["battleResult"].set("battleTimes", 3);
  startWhole(r);
  EXPECT_EQ(model().totalBattleNums, 2);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  r["battle_data"]["battleResult"].set("battleTimes", 0);
  startWhole(r);
  EXPECT_EQ(model().totalBattleNums, 1);
}

TEST_F(FightFlow, ThreeWavesKeepTheOwnRecords) {
  startWhole(testsupport::BattleFixtures::threeWaves());
  const auto self = model().selfHeroList;
  for (int w = 0; w < 2; ++w) {
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
    EXPECT_TRUE(ui().nextBattleTipsShown());
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
    ASSERT_TRUE(pumpUntil([&] { return waveOnField() && model().nowBattleNums == w + 1; }));
    EXPECT_EQ(model().nowBattleNums, w + 1);
    // heroList begins with the two own fighters. Comparing pointers shows that they are the same
    // records in each wave and not rebuilt copies.
    EXPECT_EQ(std::vector(model().heroList.begin(), model().heroList.begin() + 2), self);
  }
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_TRUE(ui().battleOverShown());
}

TEST_F(FightFlow, AWave2EnemyInWave1sSlotShowsItsOwnName) {
  startWhole(testsupport::BattleFixtures::sameSlotWave2(true));
  // The name texture is called after the slot, and slot 10 is taken in both waves, so a texture
  // that was kept would show the first enemy's name. Holding the old one here also stops a new
  // texture from landing at the same address.
  auto before = Fight::assetManager().getTexture("heroName10");
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  ASSERT_TRUE(pumpUntil([&] { return waveOnField() && model().nowBattleNums == 1; }));
  auto after = Fight::assetManager().getTexture("heroName10");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->height(), 334);
}

// Both waves played out on the stage's frames: each action's targets show the script's hp, the
// fallen die; an action whose move the table lacks is dropped, said once with its move, and its
// target keeps hp the script took away.
TEST_F(FightFlow, PlayedOutWavesShowTheScriptsHpAndADroppedActionIsSaidAndSeen) {
  struct Row {
    const char* name;
    const char* move;  // of wave 1's first action
    bool whole;
  } rows[] = {{"every move in the table", "1", true}, {"a move outside it", "999", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Value r = testsupport::BattleFixtures::whole();
    r["battle_data"]["battle"][0][0]["attack"].set("skill_id", row.move);
    std::string traced;
    const bool wasOn = platform::Trace::enabled();
    platform::Trace::setEnabled(true);
    platform::Trace::setSink([&](std::string_view, std::string_view m) { traced += std::string(m) + "\n"; });
    playOnStageFrames();
    {
      // Created before the battle starts, so that it can follow the fight from the first action;
      // the inner scope ends it before the exit is sent.
      testsupport::BattleWatch watch;
      startWhole(r);
      const bool over = pumpUntil([&] { return ui().battleOverShown(); });
      // The sink writes into a string local to this turn, so it is taken off, and the old trace
      // setting restored, before a failed ASSERT can leave the test.
      platform::Trace::setSink({});
      platform::Trace::setEnabled(wasOn);
      ASSERT_TRUE(over);
      // With move 999 the verification has to fail, which also proves that the watch notices hp
      // that was not taken away.
      EXPECT_EQ(static_cast<bool>(watch.verify(2)), row.whole) << watch.verify(2).message();
    }
    std::size_t said = 0;
    // Counting the matches, instead of just finding one, tells a single message from a repeated
    // one.
    for (auto at = traced.find("move 999"); at != std::string::npos; at = traced.find("move 999", at + 1)) ++said;
    EXPECT_EQ(said, row.whole ? 0u : 1u) << traced;
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  }
}

TEST_F(FightFlow, AnUnsafePortraitIdLoadsNothing) {
  Value r = testsupport::BattleFixtures::whole();
  // This id would lead out of the portrait folder. Portrait textures are called heroImg plus the
  // id, as in heroImgB202, so one loaded for it would begin with heroImg.. and turn up in the name
  // search.
  r["ui_data"]["monHero"][0]["10"].set("hero_ico", "../x");
  startWhole(r);
  EXPECT_TRUE(Fight::assetManager().getTextureNames("heroImg..").empty());
}

}  // namespace
