// The result panel after real battles of the stand-in's fixture: the records the battle module
// leaves, a replay through "30209", the close through "30210", and thirty battles that make no new
// item box or glow after the first.
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/victory/ExplodeItemBox.h"
#include "modules/fight/view/victory/FightVictory.h"
#include "platform/value/Json.h"
#include "support/assets/TempAppDir.h"
#include "support/fight/ResultFixture.h"

namespace {

using core::MessageManager;
using events::ModuleMsgEvent;
using modules::fight::ExplodeItemBox;
using modules::fight::Fight;
using modules::fight::FightModel;
using platform::Value;
using testsupport::BattleFixtures;

class ResultOnBattles : public testsupport::ResultTest {
 protected:
  // The panel the battle screen put up at the battle's end.
  void putUp() {
    panel = fight()->fightUI->fightOverUI();
    ASSERT_TRUE(panel);
  }
  // An arena ranking battle of two waves with the given award, played to its end.
  void playToTheEnd(const Value& awardRec) {
    Value r = BattleFixtures::whole();
    r["battle_data"].set("battleAward", awardRec);
    standin().server().queueReply("04010", platform::json::stringify(r));
    request(4, 10);
    ASSERT_TRUE(waitShown());
    endWaves();
  }
  void endWaves() {
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
    ASSERT_TRUE(pumpUntil([&] { return testsupport::FightTest::waveOnField() && FightModel::getInstance().nowBattleNums == 1; }));
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
    ASSERT_TRUE(fight()->fightUI->battleOverShown());
  }
  bool buttons() const { return panel->closeButton()->visible(); }
};

TEST_F(ResultOnBattles, ReplayAndCloseOverTheBattleModule) {
  ASSERT_TRUE(core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU));
  playToTheEnd(award(2, {"1001", "239"}));
  putUp();
  ASSERT_TRUE(runUntil([&] { return buttons(); }, 5));
  EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), 1u);

  tap(*panel->replayButton());
  ASSERT_EQ(heard(ModuleMsgEvent::FIGHT_REPLAY).size(), 1u);
  EXPECT_TRUE(FightModel::getInstance().isReplay);
  // The replay starts its first wave again after its short wait.
  EXPECT_FALSE(Fight::fightCtrl->running());
  ASSERT_TRUE(pumpUntil([&] { return testsupport::FightTest::waveOnField(); }));
  endWaves();
  putUp();
  ASSERT_TRUE(runUntil([&] { return buttons(); }, 5));
  EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), 1u);
  EXPECT_EQ(panel->victory()->boxes().size(), 2u);

  log_->clear();
  tap(*panel->closeButton());
  const auto o = order();
  const auto exitAt = std::find(o.begin(), o.end(), ModuleMsgEvent::FIGHT_EXIT);
  const auto switchAt = std::find(o.begin(), o.end(), "switch:biwuchang.BiWuChang");
  ASSERT_NE(exitAt, o.end());
  EXPECT_LT(switchAt, exitAt);
  EXPECT_FALSE(fight()->isShow());
  // "30210" took the battle's records.
  EXPECT_FALSE(FightModel::getInstance().battleResult.isObject());
  EXPECT_EQ(testsupport::recording(core::ModuleName::BIWUCHANG)->opens.back()["from"].toText(), "paiming");
}

// Every battle loads the battle group again, "fightoverBg" included; the panel made at the first
// keeps drawing the backdrop it took, and the store holds as many textures as after battle 1.
TEST_F(ResultOnBattles, TheBackdropShowsOnEveryBattlesPanel) {
  constexpr std::uint32_t kBackdrop = 0xC04080;
  app->write("Resource/fight/fightoverBg.png", testsupport::makePng(40, 30, (kBackdrop << 8) | 0xFF));
  std::size_t afterFirst = 0;
  for (int battle = 1; battle <= 3; ++battle) {
    SCOPED_TRACE(battle);
    playToTheEnd(award(1));
    putUp();
    ASSERT_TRUE(runUntil([&] { return buttons(); }, 5));
    const auto b = panel->background()->getBounds(&render->stage());
    auto shot = render->snap();
    ASSERT_TRUE(shot && shot->ok());
    const auto px = shot->at(static_cast<int>(b.x + 10), static_cast<int>(b.y + 10));
    EXPECT_TRUE(px.near(kBackdrop, 8)) << px.text();
    tap(*panel->closeButton());
    ASSERT_FALSE(fight()->isShow());
    const std::size_t textures = Fight::assetManager().getTextureNames().size();
    if (battle == 1) afterFirst = textures;
    else EXPECT_EQ(textures, afterFirst);
  }
}

TEST_F(ResultOnBattles, ThirtyBattlesMakeNothingNewAfterTheFirst) {
  const std::vector<std::string> five = {"239", "1001", "4001", "1002", "2001"};
  const int madeBefore = ExplodeItemBox::made();
  int boxes = 0;
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    playToTheEnd(award(1 + i % 3, i % 2 ? std::vector<std::string>{"5102", "1002"} : five));
    putUp();
    ASSERT_TRUE(runUntil([&] { return buttons() && panel->victory()->boxes().size() == (i % 2 ? 2u : 5u); }, 5));
    if (i == 0) boxes = ExplodeItemBox::made() - madeBefore;
    tap(*panel->closeButton());
    ASSERT_FALSE(fight()->isShow());
  }
  EXPECT_EQ(ExplodeItemBox::made() - madeBefore, boxes);
  EXPECT_EQ(boxes, 5);
  EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), 30u);
}

}  // namespace
