// The friends and daily-task roads by taps on the generated pack against the stand-in (scenario
// "social"): home's friends building, the random friend's dialog and the enemies tab; home's task
// button, the tier strip and the go button of the disciples task into the sect host's disciples tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "events/ModuleMsgEvent.h"
#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/friend/Friend.h"
#include "modules/side/Side.h"
#include "modules/student/Student.h"
#include "modules/studentStatus/StudentStatus.h"
#include "modules/task/Task.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/fight/FightFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


class SocialOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  SocialOnThePack() : ClientOnThePackTest("social") {}
  void SetUp() override {
    modules::friend_::FriendUI::PAGE = 0;
    ClientOnThePackTest::SetUp();
  }
  void TearDown() override {
    core::RouteWait::cancel();
    modules::fight::Fight::fightCtrl.reset();
    ClientOnThePackTest::TearDown();
    modules::friend_::FriendUI::PAGE = 0;
  }
  bool step(testsupport::ScreenStep s) {
    s.managers.push_back(&modules::friend_::Friend::assetManager());
    s.managers.push_back(&modules::task::Task::assetManager());
    s.managers.push_back(&modules::side::Side::assetManager());
    s.managers.push_back(&modules::student::Student::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  static std::shared_ptr<modules::friend_::FriendUI> friendUI() {
    auto m = std::dynamic_pointer_cast<modules::friend_::Friend>(ModuleManager::getModule(ModuleName::FRIEND, false));
    return m ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::task::TaskUI> taskUI() {
    auto m = std::dynamic_pointer_cast<modules::task::Task>(ModuleManager::getModule(ModuleName::TASK, false));
    return m ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::fight::Fight> fight() {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  static std::shared_ptr<modules::fight::FightOverUI> panel() {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  }
  static bool panelUp() {
    auto p = panel();
    return p && p->parent() == core::Layer3DManager::getInstance().alertLayer().get() && p->closeButton()->visible() &&
           p->closeButton()->stage();
  }
  std::size_t requests(const std::string& id) { return standin_->server().log().requests(id).size(); }
};

}  // namespace

TEST_F(SocialOnThePack, FriendsRandomFriendAndEnemiesByTaps) {
  loginByTaps();
  pumpFor(200);

  // 1. The friends building: the friends tab with its count.
  tapAt(55, 480);
  ASSERT_TRUE(becomesCurrent(ModuleName::FRIEND)) << current();
  ASSERT_TRUE(reach([] { return friendUI() && friendUI()->rows().size() == 3; }));
  pumpFor(300);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::FRIEND;
    s.textures = {"chatBtn"};
    s.texts = {"好友数量：3/20", "乙"};
    s.png = "social_1_friends.png";
    s.uses = {friendUI()->_btn2};
    EXPECT_TRUE(step(s));
  }

  // "撞缘分": the request, the tour's signal and the dialog.
  testsupport::BusRecorder rec({events::ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY});
  tap(friendUI()->_btn2);
  ASSERT_TRUE(reach([&] { return requests("07031") == 1 && friendUI()->_alert != nullptr; }));
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY), 1);
  pumpFor(300);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::FRIEND;
    s.texts = {"天道好运，玄机暗藏，缘分天注与此人成为好友", "缘", "等级：18"};
    s.png = "social_1_rand_friend.png";
    s.uses = {friendUI()->_alert->closeBtn};
    // The dialog over the list takes the touches until it is closed.
    s.veils = {"PublicAlert"};
    EXPECT_TRUE(step(s));
  }
  tap(friendUI()->_alert->closeBtn);
  ASSERT_TRUE(reach([] { return !friendUI()->_alert; }));
  pumpFor(400);

  // "仇人": the enemies with the humiliations left.
  tap(friendUI()->_nav->buttons().at(1));
  ASSERT_TRUE(reach([] { return modules::friend_::FriendUI::PAGE == 1; }));
  pumpFor(300);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::FRIEND;
    s.textures = {"chatBtn"};
    s.texts = {"羞辱次数：2/3", "武功抢夺"};
    s.png = "social_1_enemies.png";
    s.uses = {friendUI()->_nav->buttons().at(0), friendUI()->rows().at(0)->_choseBtn};
    EXPECT_TRUE(step(s));
  }
}

TEST_F(SocialOnThePack, TasksAndTheDisciplesLinkByTaps) {
  loginByTaps();
  pumpFor(200);

  // 3. The task button: the tier strip and the points.
  tapAt(450, 172);
  ASSERT_TRUE(becomesCurrent(ModuleName::TASK)) << current();
  ASSERT_TRUE(reach([] { return taskUI() && !taskUI()->rows().empty() && taskUI()->tiers().size() == 3; }));
  pumpFor(300);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::TASK;
    s.textures = {"tierPlate", "reachStamp", "taskBg", "goBtn"};
    s.texts = {"当前活跃点", "20", "每日必做", "10点"};
    s.png = "social_3_tasks.png";
    // The first go button the list shows.
    for (const auto& r : taskUI()->rows())
      if (r->_goBtn && r->_goBtn->stage()) {
        s.uses.push_back(r->_goBtn);
        break;
      }
    EXPECT_TRUE(step(s));
  }

  // The go button of the disciples task: the sect host, then its disciples tab.
  modules::task::TaskListBoxPtr row;
  for (const auto& r : taskUI()->rows())
    if (r->_listData["jump_scene"].isString() && r->_listData["jump_scene"].toText() == "3") row = r;
  ASSERT_TRUE(row);
  taskUI()->_list->scrollToRow(taskUI()->_list->indexOf(row.get()));
  pumpFor(300);
  tap(row->_goBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::SIDE)) << current();
  ASSERT_TRUE(reach([] { return shown(ModuleName::STUDENT) && shown(ModuleName::STUDENT_STATUS); })) << current();
  EXPECT_FALSE(core::RouteWait::pending());
  pumpFor(300);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_STATUS};
    s.textures = {"1", "2", "3", "4", "light", "bg_studentStatus"};
    s.png = "social_3_disciples.png";
    s.controls = {"tab1", "tab2", "tab3", "tab4"};
    EXPECT_TRUE(step(s));
  }
}

TEST_F(SocialOnThePack, AHumiliationBattleReturnsToTheEnemiesAsTheyWere) {
  modules::friend_::FriendUI::PAGE = 1;
  loginByTaps();
  pumpFor(200);
  tapAt(55, 480);
  ASSERT_TRUE(becomesCurrent(ModuleName::FRIEND)) << current();
  ASSERT_TRUE(reach([] { return friendUI() && friendUI()->rows().size() == 24; }));
  pumpFor(300);

  // Refused by the server: its text as a toast, the bar hidden, the screen as it was.
  {
    testsupport::BusRecorder reply({"04042"});
    standin_->server().queueRefusal("04042", "对方正在闭关");
    tap(friendUI()->rows().at(0)->_choseBtn);
    ASSERT_TRUE(reach([&] { return reply.count("04042") > 0; }));
  }
  pumpFor(300);
  auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
  EXPECT_TRUE(!bar || !bar->isShow());
  EXPECT_FALSE(fight()->isShow());
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::FRIEND;
    s.texts = {"对方正在闭关", "羞辱次数：2/3"};
    s.png = "social_1_humiliation_refused.png";
    s.uses = {friendUI()->rows().at(0)->_choseBtn};
    EXPECT_TRUE(step(s));
  }
  pumpFor(2000);

  for (const bool won : {true, false}) {
    auto ui = friendUI();
    const auto rows = ui->rows();
    const std::string count = ui->_timesText->text();
    // One wave each: the road is about the screen under the battle, not the battle.
    platform::Value battle = testsupport::BattleFixtures::oneWave();
    if (!won) battle["battle_data"]["battleResult"].set("victory", 4);
    standin_->server().queueReply("04042", platform::json::stringify(battle));
    tap(ui->rows().at(0)->_choseBtn);
    ASSERT_TRUE(pumpUntil([] { return fight() && fight()->isShow(); })) << won;
    // A battle plays for longer than a screen step: its end is waited for as an event, under a
    // wider safety net than one step's.
    ASSERT_TRUE(pumpUntil([] { return panelUp(); }, 2 * testsupport::kWallSafetyMs)) << won;
    pumpFor(300);
    EXPECT_TRUE(battles_->verifyBattle());
    tap(panel()->closeButton());
    ASSERT_TRUE(reach([] { return !fight()->isShow(); })) << won;
    pumpFor(300);
    EXPECT_EQ(current(), ModuleName::FRIEND);
    EXPECT_TRUE(shown(ModuleName::FRIEND));
    EXPECT_EQ(friendUI(), ui) << "the same screen";
    EXPECT_EQ(friendUI()->rows(), rows) << "as it was";
    EXPECT_EQ(friendUI()->_timesText->text(), count) << "the count waits for the server";
    // The server's role push after the battle: the counts redrawn and the lists asked again.
    const auto asked = requests("07030");
    auto role = data::DataManager::getData("role_data").clone();
    role.set("shame_curr_times", won ? "2" : "3");
    standin_->server().push("08002", platform::json::stringify(role));
    ASSERT_TRUE(reach([&] { return requests("07030") > asked; })) << won;
    pumpFor(300);
    EXPECT_EQ(friendUI()->_timesText->text(), won ? "羞辱次数：1/3" : "羞辱次数：0/3");
  }
  testsupport::ScreenStep s;
  s.module = ModuleName::FRIEND;
  s.texts = {"羞辱次数：0/3"};
  s.png = "social_1_after_humiliation.png";
  s.uses = {friendUI()->rows().at(0)->_choseBtn};
  EXPECT_TRUE(step(s));
}
