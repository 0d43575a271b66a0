// The disciple battle pages on the generated resource pack against the stand-in in scenario
// "sect", driven by taps: the taking list of a wanderer, a won battle through the real battle module
// over the page to its result panel, the master's tabs after it, the rescue list, then a disciple's
// rebellion page with its countdown; and the other player's view, a refused and a lost battle from
// the taking page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "data/SkillDB.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/drop/Drop.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/home/Home.h"
#include "modules/other/Other.h"
#include "modules/side/Side.h"
#include "modules/sideInfo/SideInfo.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/sideLearn/SideLearn.h"
#include "modules/sideSwap/SideSwap.h"
#include "modules/start/Start.h"
#include "modules/student/Student.h"
#include "modules/studentLoot/StudentLoot.h"
#include "modules/studentRebel/StudentRebel.h"
#include "modules/studentSave/StudentSave.h"
#include "modules/studentStatus/StudentStatus.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/fight/FightFixture.h"
#include "support/home/StubModules.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


// A fixture on scenario "sect". joinCampTwo is the common start of both tests, and the view
// lookups go through ModuleManager at each call, giving null while a page is not open. The tests
// use that null to learn that the host has replaced a page.
class RebelOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  RebelOnThePack() : ClientOnThePackTest("sect") {}
  // The battle control, the battle's asset manager and the skill table are static or singletons
  // and would outlive the test. They are cleared after the base class is done. As the table is
  // emptied here, each test loads it again before its battle when skill 11 is missing.
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::fight::Fight::fightCtrl.reset();
    modules::fight::Fight::assetManager().purge();
    data::SkillDB::getInstance().clear();
  }

  // Home, the sect building, camp 2's join area and the confirmation.
  void joinCampTwo() {
    tapAt(370, 265);
    // The host SIDE is the current module while the join page sits inside it, so both are tested.
    // The power text is empty until the page has its data. An ASSERT in this helper leaves only
    // the helper, and the callers' next wait is what ends the test.
    ASSERT_TRUE(reach([&] { return current() == ModuleName::SIDE && joinUI() && !joinUI()->power1->text().empty(); }))
        << current();
    tapAt(91, 565);
    ASSERT_TRUE(joinUI() && joinUI()->dialog);
    tap(joinUI()->dialog->okBtn);
  }
  std::size_t requests(const std::string& id) { return standin_->server().log().requests(id).size(); }
  // The step is taken by value, so the managers are added to a copy and those set by the caller
  // stay in front. The result is returned, not asserted, so a failure is reported at the step in
  // the test that caused it.
  bool step(testsupport::ScreenStep s) {
    s.managers.push_back(&modules::side::Side::assetManager());
    s.managers.push_back(&modules::sideJoin::SideJoin::assetManager());
    s.managers.push_back(&modules::student::Student::assetManager());
    s.managers.push_back(&modules::sideLearn::SideLearn::assetManager());
    s.managers.push_back(&modules::sideInfo::SideInfo::assetManager());
    s.managers.push_back(&modules::sideSwap::SideSwap::assetManager());
    s.managers.push_back(&modules::fight::Fight::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  // Both a missing module and one that has not built its view give null, so callers can test the
  // result in one go.
  std::shared_ptr<modules::side::SideUI> sideUI() {
    auto m = std::dynamic_pointer_cast<modules::side::Side>(ModuleManager::getModule(ModuleName::SIDE, false));
    return m ? m->_sideUI : nullptr;
  }
  std::shared_ptr<modules::sideJoin::SideJoinUI> joinUI() {
    auto m = std::dynamic_pointer_cast<modules::sideJoin::SideJoin>(ModuleManager::getModule(ModuleName::SIDE_JOIN, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::student::StudentUI> studentUI() {
    auto m = std::dynamic_pointer_cast<modules::student::Student>(ModuleManager::getModule(ModuleName::STUDENT, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::studentStatus::StudentStatusUI> statusUI() {
    auto m = std::dynamic_pointer_cast<modules::studentStatus::StudentStatus>(
        ModuleManager::getModule(ModuleName::STUDENT_STATUS, false));
    return m ? m->view() : nullptr;
  }
};

}  // namespace

TEST_F(RebelOnThePack, TakingRescueAndRebellionByTaps) {
  // The stub takes the place of SIDE_INFO before login, so it is already registered when the sect
  // host opens that page after the join.
  testsupport::StubModules::registerNames({ModuleName::SIDE_INFO});
  loginByTaps();
  joinCampTwo();
  ASSERT_TRUE(reach([&] { return sideUI() && sideUI()->nav() && shown(ModuleName::SIDE_INFO); }));
  frame(200);
  tap(sideUI()->nav()->buttons()[1]);
  ASSERT_TRUE(reach([&] { return statusUI() && statusUI()->grabText; }));
  frame(200);
  // Tabs are found by id and not by position, because the strip changes with the player's
  // identity. The strip is read at each call for the same reason. The student view and its strip
  // must exist before this is called.
  auto tab = [&](const std::string& id) {
    for (const auto& b : studentUI()->strip()->buttons())
      if (b->sname == id) return b;
    // The empty pointer is spelled with its type because both returns of the lambda must deduce
    // the same one; a plain nullptr would not compile.
    return modules::common::ButtomItemPtr();
  };
  auto loot = [] {
    auto m = std::dynamic_pointer_cast<modules::studentLoot::StudentLoot>(
        ModuleManager::getModule(ModuleName::STUDENT_LOOT, false));
    return m ? m->view() : nullptr;
  };
  auto save = [] {
    auto m = std::dynamic_pointer_cast<modules::studentSave::StudentSave>(
        ModuleManager::getModule(ModuleName::STUDENT_SAVE, false));
    return m ? m->view() : nullptr;
  };
  auto rebel = [] {
    auto m = std::dynamic_pointer_cast<modules::studentRebel::StudentRebel>(
        ModuleManager::getModule(ModuleName::STUDENT_REBEL, false));
    return m ? m->view() : nullptr;
  };

  // 1. Tab "2": the beaten players.
  tap(tab("2"));
  ASSERT_TRUE(reach([&] { return loot() && loot()->rows().size() == 3; })) << current();
  frame(200);
  {
    testsupport::ScreenStep s;
    // The pages live inside the sect host, so the module stays SIDE in each step and the pages
    // themselves are named in shown.
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_LOOT};
    s.textures = {"navBtn1", "navBg"};
    s.texts = {"手下败将", "游侠甲"};
    s.png = "rebel_taking.png";
    for (const auto& r : loot()->rows()) s.uses.push_back(r->_choseBtn);
    EXPECT_TRUE(step(s));
  }

  // 2. A won battle for the wanderer's row, played over the page to its result panel.
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  // Queued before the tap, since the tap on the row's button is what asks for 04018.
  standin_->server().queueReply("04018", platform::json::stringify(testsupport::BattleFixtures::whole()));
  std::shared_ptr<modules::common::HeroListBox> wanderer;
  // The row is picked by the player's name, so the test does not depend on the order of the list.
  // The pointer shares the row and keeps it alive after the page is replaced.
  for (const auto& r : loot()->rows())
    if (r->_heroData["user_name"].toText() == "游侠甲") wanderer = r;
  ASSERT_TRUE(wanderer);
  tap(wanderer->_choseBtn);
  auto fight = [] {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  };
  // The comparison is "at least", because the battle runs on between two polls and an exact state
  // could be missed. fightCtrl is empty until a battle exists, so it is tested before it is used.
  ASSERT_TRUE(reach([&] {
    return fight() && fight()->isShow() && modules::fight::Fight::fightCtrl &&
           modules::fight::Fight::fightCtrl->currState() >= modules::fight::FightControl::STATUS_HIDE_FIRSTNAME;
  })) << current();
  // The battle lies over the page without becoming the current module.
  EXPECT_EQ(current(), ModuleName::SIDE);
  {
    // The expected pictures come from the battle's own model: each hero that is no boss adds
    // "heroImg" and its res, so a res of 101 would ask for heroImg101.
    std::vector<std::string> wave;
    for (const auto& vo : modules::fight::FightModel::getInstance().heroList)
      if (!vo->isBoss) wave.push_back("heroImg" + vo->res.toText());
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::FIGHT};
    s.textures = wave;
    s.texts = {"回合:"};
    s.png = "rebel_battle.png";
    EXPECT_TRUE(step(s));
  }
  // Null until the battle module, its view and the result panel are all there, so it can be polled
  // while the battle still plays.
  auto panel = [&] {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  };
  // Visible alone is not enough, as a button can carry that flag while it is off the stage. It
  // must be both before it can be tapped.
  ASSERT_TRUE(reach([&] { return panel() && panel()->closeButton()->visible() && panel()->closeButton()->stage(); }));
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::FIGHT};
    s.textures = {"fightoverBg"};
    s.png = "rebel_battle_result.png";
    s.uses = {panel()->closeButton()};
    EXPECT_TRUE(step(s));
  }

  // 3. The result's close with a master's identity queued: the host's six tabs and the status page.
  standin_->server().queueReply("06070", R"({"data":{"user_status":3,"list":[]}})");
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  // The old page must be gone and the new strip complete. The lookups are tested from the outside
  // in, so nothing is read from a host that is being rebuilt.
  ASSERT_TRUE(reach([&] { return !loot() && studentUI() && studentUI()->strip() &&
                                 studentUI()->strip()->buttons().size() == 6u && statusUI(); }))
      << current();
  {
    const auto& log = standin_->server().log().requests("04018");
    // The size is asserted first because the lines below read entry 0.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].request.get("pk_user_id").toInt(), 2001);
    // The identity may also have been asked before the battle, so the last request is the one that
    // counts. The seq numbers can be compared between different ids, which gives the order of the
    // two messages.
    const auto& asked = standin_->server().log().requests("06070");
    ASSERT_FALSE(asked.empty());
    EXPECT_GT(asked.back().seq, log[0].seq) << "the identity is asked after the battle";
  }
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_STATUS};
    s.textures = {"bg_studentStatus"};
    s.png = "rebel_master.png";
    s.uses = {tab("3")};
    EXPECT_TRUE(step(s));
  }

  // 4. Tab "3": the friends to rescue.
  tap(tab("3"));
  ASSERT_TRUE(reach([&] { return save() && save()->rows().size() == 2; })) << current();
  // Changing the tab must leave no taking page behind.
  EXPECT_FALSE(loot());
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_SAVE};
    s.texts = {"好友甲", "解 救"};  // two-character captions are spaced
    s.png = "rebel_rescue.png";
    for (const auto& r : save()->rows()) s.uses.push_back(r->_choseBtn);
    EXPECT_TRUE(step(s));
  }

  // 5. A disciple's identity, then tab "6": the master and the bond's countdown.
  standin_->server().queueReply(
      "06070", R"({"data":{"user_status":2,"list":[{"role":"102","level":30,"quality":"2","faction":1,"user_name":"师尊","need_time":4000}]}})");
  // The signal makes the student host ask for the identity again, so the disciple's reply has to
  // be queued before it. Status 2 brings a strip with tab "6", which is what the next wait looks
  // for.
  core::MessageManager::dispatch(events::ModuleMsgEvent::STUDENT_NEED_REFRESH);
  ASSERT_TRUE(reach([&] { return studentUI() && studentUI()->strip() && tab("6"); }));
  frame(200);
  tap(tab("6"));
  ASSERT_TRUE(reach([&] { return rebel() && rebel()->angerText->text() == "120" && !rebel()->timeText->text().empty(); }));
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_REBEL};
    s.textures = {"bg_studentRebel", "pro1", "pro2", "pro3"};
    // The countdown is read from the page at this moment, because its value depends on how much
    // virtual time the steps above have used.
    s.texts = {"师尊", "叛 师", rebel()->timeText->text()};
    s.png = "rebel_rebellion.png";
    s.uses = {rebel()->rebelBtn};
    EXPECT_TRUE(step(s));
    // rfind with start 0 can only match at the very beginning, so this tests the prefix and leaves
    // the running time open.
    EXPECT_EQ(rebel()->timeText->text().rfind("剩余时间: ", 0), 0u);
  }
}

// The order of the three parts matters. Looking at a player and a refused battle must leave the
// taking page standing, while the lost battle ends it, so that one comes last.
TEST_F(RebelOnThePack, TheOtherPlayersViewARefusedBattleAndALostOne) {
  testsupport::StubModules::registerNames({ModuleName::SIDE_INFO});
  loginByTaps();
  joinCampTwo();
  ASSERT_TRUE(reach([&] { return sideUI() && sideUI()->nav() && shown(ModuleName::SIDE_INFO); }));
  frame(200);
  tap(sideUI()->nav()->buttons()[1]);
  ASSERT_TRUE(reach([&] { return statusUI() && statusUI()->grabText; }));
  frame(200);
  auto tab = [&](const std::string& id) {
    for (const auto& b : studentUI()->strip()->buttons())
      if (b->sname == id) return b;
    return modules::common::ButtomItemPtr();
  };
  auto loot = [] {
    auto m = std::dynamic_pointer_cast<modules::studentLoot::StudentLoot>(
        ModuleManager::getModule(ModuleName::STUDENT_LOOT, false));
    return m ? m->view() : nullptr;
  };
  tap(tab("2"));
  ASSERT_TRUE(reach([&] { return loot() && loot()->rows().size() == 3; }));
  frame(200);
  // Holding the view itself lets the check after the refusal tell whether the same page is still
  // there, and not a new one with equal rows.
  const auto page = loot();
  auto grab = [&] {
    for (const auto& r : page->rows())
      if (r->_heroData["user_name"].toText() == "游侠甲") return r->_choseBtn;
    return modules::common::KitButtonPtr();
  };
  // A loading bar that exists but is hidden counts as gone.
  auto barShown = [] {
    auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
    return bar && bar->isShow();
  };
  // The message box is held weakly, so it may no longer exist; then nothing was shown. The text
  // must match in full.
  auto toasted = [](const std::string& text) {
    auto box = modules::common::PublicMsgBox::mySp.lock();
    if (!box) return false;
    for (const auto& b : box->boxes())
      if (b->msg == text) return true;
    return false;
  };
  auto fight = [] {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  };

  // A row's head: the other player's view over the page, closed by its own button.
  std::shared_ptr<modules::common::HeroListBox> row;
  for (const auto& r : page->rows())
    if (r->_heroData["user_name"].toText() == "游侠甲") row = r;
  ASSERT_TRUE(row);
  tap(row->_head);
  std::shared_ptr<modules::other::OtherUI> other;
  // The view is stored while polling, so when the wait succeeds it holds the one that was found
  // built.
  ASSERT_TRUE(reach([&] {
    auto h = std::dynamic_pointer_cast<modules::other::Other>(ModuleManager::getModule(ModuleName::OTHER, false));
    other = h ? h->view() : nullptr;
    return other && other->built();
  }));
  // The page remembers which module was opened from it. The name must be empty again once that
  // view has closed.
  EXPECT_EQ(page->_enterModName, ModuleName::OTHER);
  ASSERT_FALSE(standin_->server().log().requests("03031").empty());
  EXPECT_EQ(standin_->server().log().requests("03031").back().request.get("user_id").toInt(), 2001);
  EXPECT_EQ(other->_pages.size(), 2u) << "the standing reply's two fighting heroes";
  tap(other->_closeBtn);
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::OTHER, false); }));
  EXPECT_TRUE(page->_enterModName.empty());
  // Drops the test's own share of the closed view, which would otherwise keep it alive through the
  // battles below.
  other.reset();
  frame(400);

  // Refused: the raw text, the bar gone, the page as it was, nothing asked after it.
  const std::size_t identityAsks = requests("06070");
  standin_->server().queueReply("04018", R"({"err":"对方处于保护期"})");
  tap(grab());
  // The request alone would be too early; the message shows that the refusal has been handled.
  ASSERT_TRUE(reach([&] { return requests("04018") == 1 && toasted("对方处于保护期"); }));
  frame(200);
  EXPECT_FALSE(barShown());
  EXPECT_FALSE(fight() && fight()->isShow());
  EXPECT_EQ(loot(), page);
  EXPECT_EQ(page->rows().size(), 3u);
  EXPECT_EQ(requests("06070"), identityAsks);

  // Lost: the result panel's close asks the identity once and the host replaces the page.
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  standin_->server().queueReply("04018", platform::json::stringify(testsupport::BattleFixtures::lost(4)));
  frame(400);
  tap(grab());
  auto panel = [&] {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  };
  // failure() tells the lost panel from a won one, so a battle that ended the other way does not
  // pass this wait.
  ASSERT_TRUE(reach([&] {
    return panel() && panel()->failure() && panel()->closeButton()->visible() && panel()->closeButton()->stage();
  }));
  // Status 3 again makes the player a master, which is why the six tabs are expected after the
  // close.
  standin_->server().queueReply("06070", R"({"data":{"user_status":3,"list":[]}})");
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  ASSERT_TRUE(reach([&] { return !loot() && statusUI() && studentUI()->strip()->buttons().size() == 6u; })) << current();
  // Time is run on before counting, so that a second identity request sent late would still be
  // caught by the exact count.
  frame(500);
  EXPECT_EQ(requests("06070"), identityAsks + 1);
}
