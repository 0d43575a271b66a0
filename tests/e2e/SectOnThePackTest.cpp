// The sect road on the generated resource pack against the stand-in in scenario "sect", driven
// by taps: home, the sect building and the camp choice, a join, the disciples tab with the
// wanderer's status, then a master's identity after a finished bond.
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
#include "modules/drop/Drop.h"
#include "modules/guide/Guide29.h"
#include "modules/home/Home.h"
#include "modules/side/Side.h"
#include "modules/sideInfo/SideInfo.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/sideLearn/SideLearn.h"
#include "modules/sideSwap/SideSwap.h"
#include "modules/start/Start.h"
#include "modules/student/Student.h"
#include "modules/studentStatus/StudentStatus.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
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


// Both roads work in the same rhythm: a tap, a reach() that waits for its result, a short frame()
// to settle, then a ScreenStep that checks what shows. The accessors look their module up again on
// each call and give null while it or its view is absent, because a failed dynamic cast yields
// null. Conditions therefore test the pointer before using it, and a view replaced by a refresh is
// picked up on the next call.
class SectOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  SectOnThePack() : ClientOnThePackTest("sect") {}

  // Home, the sect building, camp 2's join area and the confirmation.
  void joinCampTwo() {
    // The building is tapped by stage position, so moving it on the home screen means changing
    // this point here and in the first test.
    tapAt(370, 265);
    // The join page opens over the sect host, so the current module alone does not show that it is
    // ready. The wait ends when the first camp's share has text, which means the page has been
    // filled.
    ASSERT_TRUE(reach([&] { return current() == ModuleName::SIDE && joinUI() && !joinUI()->power1->text().empty(); }))
        << current();
    tapAt(91, 565);
    // ASSERT macros return from the function they stand in, so this helper has to stay void. The
    // check also keeps the next line from going through a null dialog.
    ASSERT_TRUE(joinUI() && joinUI()->dialog);
    tap(joinUI()->dialog->okBtn);
  }
  // The count covers the whole log so far. To prove a new request, take a reading first and
  // compare with it, as the practice road does with `asked`.
  std::size_t requests(const std::string& id) { return standin_->server().log().requests(id).size(); }
  // The step is taken by value, so the managers added here stay out of the caller's copy. A new
  // sect page with an atlas of its own needs its manager in this list for its textures to be found
  // by name.
  bool step(testsupport::ScreenStep s) {
    s.managers.push_back(&modules::side::Side::assetManager());
    s.managers.push_back(&modules::sideJoin::SideJoin::assetManager());
    s.managers.push_back(&modules::student::Student::assetManager());
    s.managers.push_back(&modules::sideLearn::SideLearn::assetManager());
    s.managers.push_back(&modules::sideInfo::SideInfo::assetManager());
    s.managers.push_back(&modules::sideSwap::SideSwap::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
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

TEST_F(SectOnThePack, CampChoiceJoinAndTheDisciplePagesByTaps) {
  // The camp pages stay out of this road: stand-ins that show at once.
  testsupport::StubModules::registerNames({ModuleName::SIDE_INFO});
  ASSERT_TRUE(reach([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  // The panel may open in another mode. The switch is tapped only then, since a tap while it is
  // already in login mode would lead away from it.
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->account()->input());
  panel->account()->input()->typeText("u1001");
  tap(panel->password()->input());
  panel->password()->input()->typeText("abc123");
  tap(panel->loginButton());
  ASSERT_TRUE(reach([] { return current() == ModuleName::HOME && shown(ModuleName::HOME); })) << current();
  frame(400);

  // 1. The sect building: the camp choice with both shares.
  tapAt(370, 265);
  ASSERT_TRUE(reach([&] { return current() == ModuleName::SIDE && joinUI() && !joinUI()->power1->text().empty(); }))
      << current();
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_JOIN};
    s.textures = {"camp1", "camp2", "joinBtn1", "joinBtn2"};
    s.texts = {"42%", "58%"};
    s.png = "sect_choice.png";
    EXPECT_TRUE(step(s));
  }

  // 2. Camp 2's join area and the confirmation: the tab bar over the information page.
  tapAt(91, 565);
  ASSERT_TRUE(joinUI() && joinUI()->dialog);
  tap(joinUI()->dialog->okBtn);
  // The tab bar exists only after the join is answered, so the host's view, its bar and the first
  // page are awaited in that order, each guarding the next.
  ASSERT_TRUE(reach([&] { return sideUI() && sideUI()->nav() && shown(ModuleName::SIDE_INFO); }));
  // This reads the client's own role record, so the join must have reached the shared data and not
  // just the view.
  EXPECT_EQ(data::DataManager::getData("role_data")["faction"].toInt(), 2);
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_INFO};
    s.textures = {"sideBtnOn", "apprenBtn", "learnBtn", "swapBtn"};
    s.png = "sect_tabs.png";
    // Tabs count from zero in the order information, disciples, practice, exchange, so index 1 is
    // the disciples tab that is tapped next.
    s.uses = {sideUI()->nav()->buttons()[1]};
    // The tour points at the tab with its ring.
    s.veils = {"gudie29"};
    EXPECT_TRUE(step(s));
  }

  // 3. The disciples tab: the wanderer's strip and status.
  tap(sideUI()->nav()->buttons()[1]);
  // The status page counts as ready once its grab text exists. Its view can be there earlier, and
  // the buttons used below belong to the finished page.
  ASSERT_TRUE(reach([&] { return statusUI() && statusUI()->grabText; }));
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_STATUS};
    s.textures = {"1", "2", "3", "4", "light", "bg_studentStatus", "s1", "buttomBg2"};
    s.texts = {"3/5"};
    s.png = "sect_wanderer.png";
    // The marker under the selected tab ("light") is the strip's only cue of it: its texture is
    // checked inside and seen, clear of the HUD.
    for (const auto& b : studentUI()->strip()->buttons()) s.uses.push_back(b);
    s.uses.push_back(statusUI()->recordBtn);
    s.uses.push_back(statusUI()->extractBtn);
    EXPECT_TRUE(step(s));
  }

  // 4. A finished bond: the master's identity and status.
  standin_->server().queueReply(
      "06070", R"({"data":{"user_status":3,"list":[{"role":"2","need_time":600},{"role":"3","need_time":0}]}})");
  // Two bonds are listed, one with 600 left and one with 0. That gives two slots but a single
  // countdown, which the checks below rely on. Both replies are queued before the refresh is
  // dispatched, so the requests it causes find them waiting.
  standin_->server().queueReply(
      "06076",
      R"({"data":{"user_status":3,"grab_times":"1","max_grab_times":"5","rescue_times":"0","max_rescue_times":"3",)"
      R"("interflow_times":"0","max_interflow_times":"4","mp_exp":"10","max_mp_exp":"1000","exp_storehouse":"5",)"
      R"("list":[{"role":"2","quality":"2","user_name":"乙","need_time":600},{"role":"3","quality":"1","user_name":"丙","need_time":0}],"msgList":[]}})");
  // The refresh builds a new status view, and the wait below compares against this one so that the
  // old page cannot satisfy it. Holding the shared pointer also keeps the old view alive, so the
  // new one cannot take its address.
  auto before = statusUI();
  core::MessageManager::dispatch(events::ModuleMsgEvent::STUDENT_NEED_REFRESH);
  ASSERT_TRUE(reach([&] {
    return studentUI() && studentUI()->strip() && studentUI()->strip()->buttons().size() == 6 && statusUI() &&
           statusUI() != before && statusUI()->slots().size() == 2;
  }));
  frame(200);
  const auto a = testsupport::stageBounds(*statusUI()->slots()[0]);
  const auto b = testsupport::stageBounds(*statusUI()->slots()[1]);
  // Neighbouring slots stand 268 apart on the stage, within half a unit: a first slot at 100 puts
  // the second between 367.5 and 368.5.
  EXPECT_NEAR(b.x - a.x, 268, 0.5);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_STATUS};
    s.textures = {"1", "2", "3", "7", "9", "8", "light", "heroNull", "s3"};
    // The bond counts down while the road waits: its text is checked apart.
    ASSERT_EQ(statusUI()->countdowns().size(), 1u);
    // The countdown's text is read from the label just before the check, because the frames run
    // since the reply have already moved it on.
    s.texts = {"乙", statusUI()->countdowns()[0].text->text()};
    s.png = "sect_master.png";
    for (const auto& b : studentUI()->strip()->buttons()) s.uses.push_back(b);
    EXPECT_TRUE(step(s));
  }
}

// The practice page follows the state in the 06068 reply: 2 deals three cards, 3 runs the timer
// and 4 offers the prize. Each reply is queued before the tap or the wait that asks for it, so the
// order of these lines is the script of the road.
TEST_F(SectOnThePack, CampInformationPracticeAndExchangeByTaps) {
  loginByTaps();
  joinCampTwo();
  auto info = [] {
    auto m = std::dynamic_pointer_cast<modules::sideInfo::SideInfo>(ModuleManager::getModule(ModuleName::SIDE_INFO, false));
    return m ? m->view() : nullptr;
  };
  // 1. The own camp, then the rival.
  ASSERT_TRUE(reach([&] { return info() && info()->shown().isObject(); })) << current();
  // The disciple tour the join starts has a road of its own; this one goes on through the tabs.
  if (auto tour = modules::guide::Guide29::mySp) tour->dispose();
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_INFO};
    s.textures = {"sideTitle2", "body2", "changeBtn", "noticeBg"};
    s.texts = {"盟主:", "甲", "58%"};
    s.png = "sect_info_own.png";
    s.uses = {info()->toggle()};
    EXPECT_TRUE(step(s));
  }
  tap(info()->toggle());
  // This is asserted straight after the tap with no wait, so the change from camp 2 to camp 1 has
  // to happen within the tap itself.
  ASSERT_EQ(info()->shown()["faction_id"].toInt(), 1);
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_INFO};
    s.textures = {"sideTitle1", "body1"};
    s.texts = {"丁", "42%", "正派公告"};
    s.png = "sect_info_rival.png";
    s.uses = {info()->toggle(), sideUI()->nav()->buttons()[2]};
    EXPECT_TRUE(step(s));
  }

  // 2. Practice, through its four states.
  auto learn = [] {
    auto m = std::dynamic_pointer_cast<modules::sideLearn::SideLearn>(ModuleManager::getModule(ModuleName::SIDE_LEARN, false));
    return m ? m->view() : nullptr;
  };
  // The practice tab is tapped by position, and the exchange tab further down lies 150 to its
  // right, at 545 on the same height.
  tapAt(395, 167);
  ASSERT_TRUE(reach([&] { return learn() && learn()->button("beginBtn"); })) << current();
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_LEARN};
    s.textures = {"bg_sideLearn", "learn1", "silver"};
    s.texts = {"修炼次数:2/2"};
    s.png = "sect_practice_idle.png";
    s.uses = {learn()->button("beginBtn")};
    EXPECT_TRUE(step(s));
  }
  auto& server = standin_->server();
  server.queueReply("06063", "{}");
  // One tap uses two replies: an empty one accepts the start, and this state report brings the
  // cards.
  server.queueReply("06068", R"({"data":{"state":2,"level":1}})");
  tap(learn()->button("beginBtn"));
  ASSERT_TRUE(reach([&] { return learn()->cards().size() == 3; }));
  frame(600);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_LEARN};
    s.textures = {"mapBorder", "mapChoseBorder", "hero101", "hero102", "hero103", "gold"};
    s.texts = {"令狐剑", "任盈盈", "确定修炼", "下一宗师"};
    s.png = "sect_practice_cards.png";
    s.uses = {learn()->button("okBtn"), learn()->button("changeBtn")};
    EXPECT_TRUE(step(s));
  }
  server.queueReply("06065", "{}");
  // The 5 in need_time sets how long the timer runs, and the frames stepped below must outlast it.
  server.queueReply("06068", R"({"data":{"state":3,"level":1,"need_time":5}})");
  tap(learn()->button("okBtn"));
  ASSERT_TRUE(reach([&] { return learn()->timeBox() != nullptr; }));
  // Read once the timer is up, so the request that brought state 3 is already counted.
  const std::size_t asked = requests("06068");
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_LEARN};
    s.textures = {"learning", "pro_bg1"};
    s.texts = {learn()->timeBox()->label()->text(), "快速结束"};
    s.png = "sect_practice_running.png";
    s.uses = {learn()->button("fastEndBtn")};
    EXPECT_TRUE(step(s));
  }
  server.queueReply("06068", R"({"data":{"state":4,"level":1}})");
  // Six frames of 1000 ms pass the 5 seconds of need_time with one to spare. The state 4 reply is
  // queued first because the end of the countdown makes the client ask again.
  for (int i = 0; i < 6; ++i) frame(1000);
  ASSERT_TRUE(reach([&] { return learn()->button("getPrizeBtn") != nullptr; }));
  // The end of the timer must ask exactly once. Polling on at zero would make this asked + 2 or
  // more.
  EXPECT_EQ(requests("06068"), asked + 1);
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_LEARN};
    s.textures = {"learnEnd"};
    s.texts = {"领取奖励"};
    s.png = "sect_practice_done.png";
    s.uses = {learn()->button("getPrizeBtn"), sideUI()->nav()->buttons()[3]};
    EXPECT_TRUE(step(s));
  }
  tap(learn()->button("getPrizeBtn"));
  ASSERT_TRUE(reach([&] { return requests("06066") == 1; }));

  // 3. The exchange: an open offer at its most, the points lowered by the push.
  auto swap = [] {
    auto m = std::dynamic_pointer_cast<modules::sideSwap::SideSwap>(ModuleManager::getModule(ModuleName::SIDE_SWAP, false));
    return m ? m->view() : nullptr;
  };
  tapAt(545, 167);
  ASSERT_TRUE(reach([&] { return swap() != nullptr && !swap()->items().empty(); })) << current();
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_SWAP};
    s.textures = {"swapBg", "swapListBg"};
    s.texts = {"350", "侠客令"};
    s.png = "sect_exchange.png";
    s.uses = {swap()->items()[1]->_choseBtn};
    EXPECT_TRUE(step(s));
  }
  tap(swap()->items()[1]->_choseBtn);
  ASSERT_TRUE(swap()->swapBox());
  tap(swap()->swapBox()->maxBtn);
  // The most button must land on 11 for this offer, so a change to the scenario's points or prices
  // can move this number.
  EXPECT_EQ(swap()->swapBox()->_num, 11);
  tap(swap()->swapBox()->okBtn);
  ASSERT_TRUE(reach([&] { return requests("06088") == 1; }));
  EXPECT_FALSE(swap()->swapBox());
  // The server pushes the whole role record again, with the points spent.
  platform::Value role = data::DataManager::getData("role_data").clone();
  const std::string userName = role.get("user_name").toText();
  // The name is compared with the screen further down, and an empty one would make that check
  // meaningless.
  ASSERT_FALSE(userName.empty());
  role.set("practice_gx", "20");
  server.push("08002", platform::json::stringify(role));
  ASSERT_TRUE(reach([&] { return swap()->pointsText()->text() == "20"; }));
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::SIDE_SWAP};
    s.texts = {"20", userName};
    s.png = "sect_exchange_after.png";
    for (const auto& item : swap()->items()) s.uses.push_back(item->_choseBtn);
    EXPECT_TRUE(step(s));
  }
}
