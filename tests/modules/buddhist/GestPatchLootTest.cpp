// The looting page over the real fragment page: the attempts label, the price and VIP rules of a
// bought attempt, the opponents' list and its refresh, the other player's view, and the ways out.
#include <gtest/gtest.h>

#include "BuddhistFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/gestPatchLoot/GestPatchLoot.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
using testsupport::StubModules;

namespace {

// Reaches the looting page by pressing through the recipes tab and the fragment page, with a
// loopback server answering, and then checks what is shown and what was sent. The fight and the
// other player's view are stub modules, so entering them leaves an entry in StubModules::opened.
// The list is asked for when the page opens, so an answer for it has to be queued before
// openLoot(), and the rows have to be awaited before one is pressed. Attempts, purchases and VIP
// level are read from the shared role data, which setRole() rewrites under the open page.
class GestPatchLootPage : public testsupport::BuddhistTest {
 protected:
  void SetUp() override {
    BuddhistTest::SetUp();
    // A fatal assertion in the base SetUp() returns from that function alone, so the failure is
    // checked here before server is used.
    if (HasFatalFailure()) return;
    modules::gestPatchLoot::GestPatchLoot::registerFactory();
    StubModules::registerNames({ModuleName::FIGHT, ModuleName::OTHER});
    const auto vip = (*server)->fixtures().file("tables/t34_t_vip_times.json");
    ASSERT_TRUE(vip);
    data::VipUtils::getInstance().parse(platform::json::parse(*vip).value);
  }
  void TearDown() override {
    // The VIP table sits in a singleton that outlives the test, so it is emptied here or the next
    // test would start with it.
    data::VipUtils::getInstance().clear();
    BuddhistTest::TearDown();
  }
  // Gives null when the module does not exist or is of another type. The false argument asks for
  // the module without making it, so this can also prove that the page is gone.
  std::shared_ptr<modules::gestPatchLoot::GestPatchLootUI> loot() const {
    auto m = std::dynamic_pointer_cast<modules::gestPatchLoot::GestPatchLoot>(
        ModuleManager::getModule(ModuleName::GEST_PATCH_LOOT, false));
    return m ? m->view() : nullptr;
  }
  // The recipes tab, recipe 3101's fragment page, its "抢夺".
  void openLoot() {
    // PAGE is static and is read for the opening tab, so it has to be set before openPage().
    modules::buddhist::BuddhistUI::PAGE = 1;
    openPage();
    ASSERT_TRUE(recipes());
    press(recipes()->kinds()[0]);  // the attack kind, whatever an earlier page chose
    ASSERT_TRUE(waitGrid());
    tapRecipe(0);
    ASSERT_TRUE(fragments());
    press(fragments()->lootBtn());
    ASSERT_TRUE(loot());
  }
  bool waitRows(std::size_t n) {
    // loot() is fetched anew at every poll, so a page that is not there counts as "not yet"
    // instead of being dereferenced.
    return pumpUntil([&] { return loot() && loot()->rows().size() == n; });
  }
  // The values are stored as text, the form the pushed role uses too. Nothing is written back at
  // the end: the changes reach the stored role through this handle.
  static void setRole(int spent, int buys, int vip) {
    Value role = data::DataManager::getData("role_data");
    role.set("pk_gest_times", Value(std::to_string(spent)));
    role.set("gest_buy_times", Value(std::to_string(buys)));
    role.set("vip_lv", Value(std::to_string(vip)));
  }
  bool fightEntered() const {
    // The whole record is searched, because other modules may have been opened before or after the
    // fight.
    for (const auto& o : StubModules::opened)
      if (o.first == ModuleName::FIGHT) return true;
    return false;
  }
  std::string json(const Value& v) const { return platform::json::stringify(v); }
};

TEST_F(GestPatchLootPage, TheLabelCountsAttemptsLeftAndNeverBelowZero) {
  openLoot();
  // Two of the five attempts are spent in the fixture role, which leaves 3.
  EXPECT_EQ(loot()->timesLabel()->text(), "抢夺次数3/5");
  EXPECT_TRUE(shows(*loot(), "残章抢夺"));
  EXPECT_TRUE(shows(*loot(), "破军刀谱"));
  Value role = fixtureRole();
  // 5 - 8 would be -3, so the label has to stop at 0. The role arrives as a push while the page is
  // open, and the label follows without a reopening.
  role.set("pk_gest_times", Value("8"));
  push("08002", role);
  settle();
  EXPECT_EQ(loot()->timesLabel()->text(), "抢夺次数0/5");
}

TEST_F(GestPatchLootPage, SpentAttemptsArePricedByPurchaseOrTheVipRuleSpeaks) {
  openLoot();
  ASSERT_TRUE(waitRows(3));
  // The price goes by the number of the purchase, which is spent - 5 + 1: 5 spent asks 20 for the
  // first, 6 spent asks 40 for the second, and 7 spent would be the third, which has no price
  // although one purchase is left. With buys at 0 the VIP level chooses the text.
  struct Case {
    int spent, buys, vip;
    const char* question;  // the confirmation, or null for a toast
    const char* toast;
  } cases[] = {
      {5, 3, 1, "是否花费20元宝增加一次残章抢夺次数？(还能购买3次)", nullptr},
      {6, 2, 1, "是否花费40元宝增加一次残章抢夺次数？(还能购买2次)", nullptr},
      {7, 1, 1, nullptr, "今日残章抢夺次数已用尽"},  // no price for times 3
      {5, 0, 0, nullptr, "成为VIP1即可购买残章抢夺次数"},
      {5, 0, 1, nullptr, "今日残章抢夺次数已用尽"},  // the row's tips are empty
      {5, 0, 2, nullptr, "今日残章抢夺次数已用尽"},  // no row of that exact level
      {5, 0, 3, nullptr, "VIP3今日购买次数已满"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.spent) + "/" + std::to_string(c.buys) + " vip " + std::to_string(c.vip));
    setRole(c.spent, c.buys, c.vip);
    // Emptied for each case, since the check below compares the whole list of toasts and not just
    // the last one.
    toasts.clear();
    press(loot()->rows()[0]->_choseBtn);
    if (c.question) {
      ASSERT_TRUE(loot()->dialog());
      EXPECT_TRUE(shows(*loot()->dialog(), c.question));
      // The HUD is locked as long as the question is open. Closing it without buying has to
      // release the lock, or the next case would start locked.
      EXPECT_TRUE(ui().locked());
      press(loot()->dialog()->closeBtn);
      EXPECT_FALSE(loot()->dialog());
      EXPECT_FALSE(ui().locked());
    } else {
      EXPECT_FALSE(loot()->dialog());
      EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
    }
  }
  // Neither a question that was closed nor a refusal may enter the fight or send its request, and
  // the rows stay as they were.
  EXPECT_FALSE(fightEntered());
  EXPECT_TRUE(sent("04006").empty());
  EXPECT_EQ(loot()->rows().size(), 3u);
}

TEST_F(GestPatchLootPage, AnAttemptLeftFightsAtOnce) {
  openLoot();
  ASSERT_TRUE(waitRows(3));
  (*server)->queueSilence("04006");
  press(loot()->rows()[1]->_choseBtn);
  // Checked before any pumping: the press itself enters the module, while the request needs the
  // loop to reach the server.
  EXPECT_TRUE(fightEntered());
  ASSERT_TRUE(waitRequests("04006", 1));
  // Row 1 is player 602 with fragment 31013. Both ids travel as text.
  EXPECT_EQ(json(sent("04006")[0]), R"({"mod":4,"act":6,"pk_user_id":"602","item_id":"31013"})");
  EXPECT_EQ(loot()->_lootData["user_id"].toText(), "602");
}

TEST_F(GestPatchLootPage, AConfirmedPurchaseFightsAfterTheBattleModuleWasEntered) {
  openLoot();
  ASSERT_TRUE(waitRows(3));
  // The first priced case: five spent, three purchases left, VIP1, so the press on a row asks
  // before it fights.
  setRole(5, 3, 1);
  (*server)->queueSilence("04006");
  press(loot()->rows()[2]->_choseBtn);
  ASSERT_TRUE(loot()->dialog());
  press(loot()->dialog()->okBtn);
  EXPECT_FALSE(loot()->dialog());
  EXPECT_FALSE(ui().locked());
  EXPECT_TRUE(fightEntered());
  ASSERT_TRUE(waitRequests("04006", 1));
  EXPECT_EQ(json(sent("04006")[0]), R"({"mod":4,"act":6,"pk_user_id":"603","item_id":"31011"})");
}

TEST_F(GestPatchLootPage, AnEmptyListThenPlayersReplacesThePlaceholderByRows) {
  queueCanned("03021", "empty");
  openLoot();
  ASSERT_TRUE(pumpUntil([&] { return loot()->placeholder() != nullptr; }));
  EXPECT_EQ(loot()->placeholder()->text(), "暂无可抢夺的玩家");
  EXPECT_EQ(loot()->placeholder()->format().size, 30);
  EXPECT_DOUBLE_EQ(loot()->placeholder()->y(), 300);
  EXPECT_EQ(toasts, (std::vector<std::string>{"暂无可抢夺的玩家"}));
  // The manual id goes out as a number here, unlike the text ids of the fight request.
  EXPECT_EQ(json(sent("03021")[0]), R"({"mod":3,"act":21,"item_id":3101})");
  queueCanned("03021", "players");
  press(loot()->refreshBtn());
  ASSERT_TRUE(waitRows(2));
  EXPECT_FALSE(loot()->placeholder());
  const auto& rows = loot()->rows();
  EXPECT_DOUBLE_EQ(rows[0]->y(), 300);
  // Rows are stacked without a gap from y 300, where the placeholder stood, and are centred in a
  // width of 640.
  EXPECT_DOUBLE_EQ(rows[1]->y(), 300 + rows[0]->rowHeight());
  EXPECT_DOUBLE_EQ(rows[0]->x(), (640 - rows[0]->rowWidth()) / 2);
  EXPECT_EQ(rows[0]->_heroData["hero_name"].toText(), "岳不群");
  EXPECT_EQ(rows[0]->_heroData["hero_ico"].toText(), "101");
  EXPECT_EQ(rows[0]->_heroData["hero_lv"].toText(), "31");
  EXPECT_EQ(rows[0]->_heroData["rank"].toText(), "3");
  EXPECT_TRUE(shows(*rows[0], "破军刀谱残章三"));
}

TEST_F(GestPatchLootPage, ARefusedListShowsThePlaceholder) {
  queueCanned("03021", "err");
  openLoot();
  ASSERT_TRUE(pumpUntil([&] { return loot()->placeholder() != nullptr; }));
  EXPECT_TRUE(loot()->rows().empty());
}

TEST_F(GestPatchLootPage, HiddenAndShownAgainTheListIsNotAskedAgain) {
  openLoot();
  ASSERT_TRUE(waitRows(3));
  // Held so that the page after show() can be compared by identity: hiding takes it off its parent
  // but does not destroy it.
  const auto view = loot();
  auto m = ModuleManager::getModule(ModuleName::GEST_PATCH_LOOT, false);
  m->hide();
  EXPECT_FALSE(view->parent());
  m->show();
  settle();
  EXPECT_EQ(loot(), view);
  EXPECT_TRUE(view->stage());
  // Gives a second list request time to arrive, since a count taken at once could miss it.
  testnet::pumpFor(100);
  EXPECT_EQ(sent("03021").size(), 1u);
  EXPECT_EQ(loot()->rows().size(), 3u);
}

TEST_F(GestPatchLootPage, AHeadOpensTheOtherPlayerAndItsCloseDestroysIt) {
  openLoot();
  ASSERT_TRUE(waitRows(3));
  press(loot()->rows()[0]->_head);
  EXPECT_EQ(loot()->_enterModName, ModuleName::OTHER);
  ASSERT_FALSE(StubModules::opened.empty());
  EXPECT_EQ(StubModules::opened.back().first, ModuleName::OTHER);
  EXPECT_EQ(json(StubModules::opened.back().second), R"({"id":"601"})");
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::OTHER, false));
  // The close message destroys the other module and clears the remembered name as well.
  core::MessageManager::dispatch(events::ModuleMsgEvent::OTHER_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
  EXPECT_EQ(loot()->_enterModName, "");
}

TEST_F(GestPatchLootPage, BackAndTheCloseImageEachAskTheFragmentPageOnce) {
  openLoot();
  {
    // Each way out gets its own recorder, so the second count starts from zero.
    testsupport::BusRecorder rec({events::ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE});
    press(loot()->backBtn());
    EXPECT_EQ(rec.count(events::ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE), 1);
  }
  EXPECT_FALSE(loot());
  EXPECT_EQ(fragments()->_enterModName, "");
  press(fragments()->lootBtn());
  ASSERT_TRUE(loot());
  {
    testsupport::BusRecorder rec({events::ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE});
    tapOn(loot()->closeImage());
    settle();
    EXPECT_EQ(rec.count(events::ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE), 1);
  }
  EXPECT_FALSE(loot());
}

TEST_F(GestPatchLootPage, DestroyedDuringThePurchaseQuestionTheHudIsUnlocked) {
  openLoot();
  ASSERT_TRUE(waitRows(3));
  // The other player's view is opened first, so the page goes down with both that view and the
  // question still open.
  press(loot()->rows()[0]->_head);
  setRole(5, 3, 1);
  press(loot()->rows()[0]->_choseBtn);
  ASSERT_TRUE(loot()->dialog());
  ASSERT_TRUE(ui().locked());
  // This is not the looting page's own close message. It takes the page away without a press on
  // the dialog's buttons, so the unlocking has to come from the page's destruction.
  core::MessageManager::dispatch(events::ModuleMsgEvent::GEST_PATCH_INFO_CLOSE);
  settle();
  EXPECT_FALSE(loot());
  EXPECT_FALSE(ui().locked());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false)) << "the other player's view goes too";
}

}  // namespace
