// The connection drops during a battle's last wave: the result panel empties the alert layer, and
// the connection-lost dialog stays up over it, its "是" still logging in again.
#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "core/Layer3DManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/drop/Drop.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "support/fight/FightFixture.h"

namespace chaintest {

using core::ModuleManager;
using core::ModuleName;
using modules::drop::Drop;
using modules::fight::Fight;

class BattleOverDrop : public ChainTest {
 protected:
  std::string scenario() const override { return "battle"; }
  // Asks the alert layer by name, so it turns false as soon as something empties that layer.
  bool dialogUp() const { return core::Layer3DManager::getInstance().hasAlertName("dropUI"); }
};

TEST_F(BattleOverDrop, TheConnectionLostDialogOutlivesTheResultPanel) {
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  int shows = 0;
  // Listening starts before the battle request is sent, so the show it leads to cannot be missed.
  core::MessageManager::addListener("mod_show", core::MsgFunc::anonymous([&](const platform::Args&) { ++shows; }));
  auto fight = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT));
  ASSERT_TRUE(fight);
  core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 4}, {"act", 10}, {"pk_user_id", 7}}));
  ASSERT_TRUE(pumpUntil([&] { return shows == 1; }));
  // The first wave ends, the countdown asks for the last one.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_OVER);
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  ASSERT_TRUE(pumpUntil([&] { return testsupport::FightTest::waveOnField(); }));
  // One wave is behind, so the next FIGHT_OVER belongs to the last wave and brings the result
  // panel instead of another countdown.
  ASSERT_EQ(modules::fight::FightModel::getInstance().nowBattleNums, 1);

  standin_->server().dropConnections();
  // The dialog must be up before the battle ends, or the panel would have nothing to clear away.
  ASSERT_TRUE(pumpUntil([&] { return dialogUp(); }));
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_OVER);
  auto panel = fight->fightUI->fightOverUI();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(fight->fightUI->battleOverShown());
  // The panel lives in the same layer as the dialog, which is why opening it can take the dialog
  // down.
  EXPECT_EQ(panel->parent(), core::Layer3DManager::getInstance().alertLayer().get());
  // Pumped and not checked at once, since the dialog may need further frames to return.
  ASSERT_TRUE(pumpUntil([&] { return dialogUp(); })) << "the dialog is up again over the result panel";

  Drop::instance()->dropUI()->clickYes();
  ASSERT_TRUE(pumpUntil([&] { return !Drop::instance()->reconnecting(); }));
  // One request from the first login and one from the reconnect that "是" started.
  EXPECT_EQ(requestsOf("02001"), 2);
}

}  // namespace chaintest
