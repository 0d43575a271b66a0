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
#include "support/fight/FightFixture.h"

namespace {

using core::MessageManager;
using events::ModuleMsgEvent;
using modules::fight::Fight;
using modules::fight::FightModel;
using platform::Value;
using Calls = std::vector<std::string>;

class FightFlow : public testsupport::FightTest {
 protected:
  void startWhole(const Value& reply) {
    standin().server().queueReply("04010", platform::json::stringify(reply));
    request(4, 10);
    ASSERT_TRUE(waitShown());
    Fight::fightCtrl->calls.clear();
    fight()->fightUI->calls.clear();
  }
  FightModel& model() { return FightModel::getInstance(); }
  Calls& ui() { return fight()->fightUI->calls; }
  Calls& ctrl() { return Fight::fightCtrl->calls; }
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
  const auto self = model().selfHeroList;

  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_EQ(ui(), (Calls{"showNextBattleTips"}));
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  EXPECT_EQ(ui(), (Calls{"showNextBattleTips", "hideNextBattleTips"}));
  ASSERT_TRUE(pumpUntil([&] { return ctrl().size() == 3; }));
  EXPECT_EQ(ctrl(), (Calls{"stop", "clear", "start"}));
  EXPECT_EQ(model().selfHeroList, self);
  EXPECT_TRUE(Fight::assetManager().getTexture("heroImgB202"));
  EXPECT_EQ(Fight::assetManager().getTexture("heroName13")->height(), 334);
  EXPECT_EQ(waves, (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(rounds.back(), std::make_pair(0, 2));

  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_EQ(ui().back(), "showBattleOver");
}

TEST_F(FightFlow, ReplayAfter200msGoesBackToWaveZeroLoadingNothing) {
  startWhole(testsupport::BattleFixtures::oneWave());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_EQ(ui(), (Calls{"showBattleOver"}));
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY);
  EXPECT_TRUE(model().isReplay);
  EXPECT_EQ(ctrl(), (Calls{"stop"}));
  frame(150);
  EXPECT_EQ(ui().back(), "hideBattleOver");
  frame(60);
  EXPECT_EQ(ui().back(), "init");
  EXPECT_EQ(ctrl(), (Calls{"stop", "clear", "start"}));
  EXPECT_EQ(model().nowBattleNums, 0);
  EXPECT_FALSE(Fight::assetManager().isLoading());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_EQ(ui().back(), "showBattleOver");
}

TEST_F(FightFlow, ExitTakesTheLayersAwayAndClearsTheModel) {
  startWhole(testsupport::BattleFixtures::whole());
  auto f = fight();
  ASSERT_TRUE(f->fightUI->parent());
  static const std::uint8_t kPixel[4] = {255, 0, 0, 255};
  auto idleClip = std::make_shared<core::animation::ScriptClip>(
      std::vector<platform::TexturePtr>{platform::Texture::fromPixels(1, 1, kPixel)});
  modules::fight::Effects::putCached("fgIdle", idleClip);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  for (const platform::DisplayObjectPtr& l :
       {platform::DisplayObjectPtr(f->mapLayer), platform::DisplayObjectPtr(f->ectInLayer),
        platform::DisplayObjectPtr(f->batchBottomLayer), platform::DisplayObjectPtr(f->heroLayer),
        platform::DisplayObjectPtr(f->fightUI), platform::DisplayObjectPtr(f->ectOutLayer)})
    EXPECT_FALSE(l->parent());
  EXPECT_EQ(ctrl(), (Calls{"stop", "clear"}));
  EXPECT_TRUE(modules::fight::Effects::cache().empty());
  EXPECT_TRUE(idleClip->isDisposed());
  EXPECT_EQ(f->mapLayer->calls, (Calls{"initMap", "destroy"}));
  EXPECT_EQ(f->heroLayer->calls, Calls{"destroy"});
  EXPECT_TRUE(model().heroList.empty());
  EXPECT_EQ(model().from, "fromBiwuchangPaiming");
  EXPECT_FALSE(f->isShow());
}

// The big move of wave 1 (skill 12 of the own fighter with art 102) plays its cut-in for real;
// what it loaded lives until the battle closes.
TEST_F(FightFlow, TheCutInsThatPlayedReleaseTheirPicturesAtTheExit) {
  app->write("Resource/fight/skillnamebg/102.jpg", testsupport::makePng(64, 32, 0x8080ffffu));
  app->write("Resource/fight/skillname/12.png", testsupport::makePng(48, 24, 0xff8080ffu));
  playOnStageFrames();
  startWhole(testsupport::BattleFixtures::whole());
  auto f = fight();
  // The band of the cut-in (640 wide) lies over its splash and name.
  const auto band = [&]() -> int {
    for (int i = 0; i < f->ectOutLayer->numChildren(); ++i)
      if (auto q = std::dynamic_pointer_cast<platform::Quad>(f->ectOutLayer->getChildAt(i)); q && q->width() == 640)
        return i;
    return -1;
  };
  const auto picture = [&](int at) -> platform::TexturePtr {
    auto holder = std::dynamic_pointer_cast<platform::Sprite>(f->ectOutLayer->getChildAt(at));
    auto img = holder && holder->numChildren() ? std::dynamic_pointer_cast<platform::Image>(holder->getChildAt(0)) : nullptr;
    return img ? img->texture() : nullptr;
  };
  std::weak_ptr<platform::Texture> splash, name;
  ASSERT_TRUE(pumpUntil([&] {
    const int b = band();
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
  frame(100);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  ctrl().clear();
  ui().clear();
  frame(300);
  EXPECT_TRUE(ctrl().empty());
  EXPECT_TRUE(ui().empty());
}

TEST_F(FightFlow, WaveCountFollowsTheScriptAndIsAtLeastOne) {
  Value r = testsupport::BattleFixtures::whole();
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
    EXPECT_EQ(ui().back(), "showNextBattleTips");
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
    ASSERT_TRUE(pumpUntil([&] { return !ctrl().empty() && ctrl().back() == "start"; }));
    ctrl().clear();
    EXPECT_EQ(model().nowBattleNums, w + 1);
    EXPECT_EQ(std::vector(model().heroList.begin(), model().heroList.begin() + 2), self);
  }
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_EQ(ui().back(), "showBattleOver");
}

TEST_F(FightFlow, AWave2EnemyInWave1sSlotShowsItsOwnName) {
  startWhole(testsupport::BattleFixtures::sameSlotWave2(true));
  auto before = Fight::assetManager().getTexture("heroName10");
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  ASSERT_TRUE(pumpUntil([&] { return !ctrl().empty() && ctrl().back() == "start"; }));
  auto after = Fight::assetManager().getTexture("heroName10");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->height(), 334);
}

TEST_F(FightFlow, AnUnsafePortraitIdLoadsNothing) {
  Value r = testsupport::BattleFixtures::whole();
  r["ui_data"]["monHero"][0]["10"].set("hero_ico", "../x");
  startWhole(r);
  EXPECT_TRUE(Fight::assetManager().getTextureNames("heroImg..").empty());
}

}  // namespace
