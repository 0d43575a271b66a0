// The disciple battle pages on the generated resource pack against the stand-in in scenario
// "sect", driven by taps: the taking list and the rescue list of a wanderer, then a disciple's
// rebellion page with its countdown.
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
#include "modules/guide/GuideLessons.h"
#include "modules/home/Home.h"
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
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

std::shared_ptr<modules::start::StartUI> loginScreen() {
  auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
  return start ? start->ui() : nullptr;
}

class RebelOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("sect");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
    modules::guide::GuideLessons::reset();
    testsupport::StubModules::reset();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    modules::drop::Drop::removeListenerDrop();
    core::net::GameNet::dispose();
    shell_.reset();
    OnThePackTest::TearDown();
    data::DataManager::reset();
    core::Global::passport.clear();
    core::Global::authKey.clear();
    standin_.reset();
    storage_.reset();
    platform::Settings::instance().clear();
    conf::GameConfig::applySettings();
    render_.reset();
    testsupport::StubModules::reset();
  }

  // Pumps until pred holds; a step not reached within 60 virtual seconds fails.
  bool reach(const std::function<bool()>& pred) {
    const double end = platform::Clock::instance().nowMs() + 60000;
    pumpUntil([&] { return pred() || platform::Clock::instance().nowMs() >= end; });
    return pred();
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  static bool shown(const std::string& name) {
    auto m = ModuleManager::getModule(name, false);
    return m && m->isShow();
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  void tapAt(double x, double y) {
    stage().touches().tap(x, y);
    frame(400);
  }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(&stage());
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  void login() {
    ASSERT_TRUE(reach([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(reach([] { return current() == ModuleName::HOME && shown(ModuleName::HOME); })) << current();
    frame(400);
  }
  // Home, the sect building, camp 2's join area and the confirmation.
  void joinCampTwo() {
    tapAt(370, 265);
    ASSERT_TRUE(reach([&] { return current() == ModuleName::SIDE && joinUI() && !joinUI()->power1->text().empty(); }))
        << current();
    tapAt(91, 565);
    ASSERT_TRUE(joinUI() && joinUI()->dialog);
    tap(joinUI()->dialog->okBtn);
  }
  std::size_t requests(const std::string& id) { return standin_->server().log().requests(id).size(); }
  bool step(testsupport::ScreenStep s) {
    s.managers.push_back(&modules::side::Side::assetManager());
    s.managers.push_back(&modules::sideJoin::SideJoin::assetManager());
    s.managers.push_back(&modules::student::Student::assetManager());
    s.managers.push_back(&modules::sideLearn::SideLearn::assetManager());
    s.managers.push_back(&modules::sideInfo::SideInfo::assetManager());
    s.managers.push_back(&modules::sideSwap::SideSwap::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), s);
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

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

}  // namespace

TEST_F(RebelOnThePack, TakingRescueAndRebellionByTaps) {
  testsupport::StubModules::registerNames({ModuleName::SIDE_INFO});
  login();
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
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_LOOT};
    s.textures = {"navBtn1", "navBg"};
    s.texts = {"手下败将", "游侠甲"};
    s.png = "rebel_taking.png";
    EXPECT_TRUE(step(s));
  }

  // 2. Tab "3": the friends to rescue.
  tap(tab("3"));
  ASSERT_TRUE(reach([&] { return save() && save()->rows().size() == 2; })) << current();
  EXPECT_FALSE(loot());
  frame(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, ModuleName::STUDENT_SAVE};
    s.texts = {"好友甲", "解 救"};  // two-character captions are spaced
    s.png = "rebel_rescue.png";
    EXPECT_TRUE(step(s));
  }

  // 3. A disciple's identity, then tab "6": the master and the bond's countdown.
  standin_->server().queueReply(
      "06070", R"({"data":{"user_status":2,"list":[{"role":"102","level":30,"quality":"2","faction":1,"user_name":"师尊","need_time":4000}]}})");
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
    s.texts = {"师尊", "叛 师", rebel()->timeText->text()};
    s.png = "rebel_rebellion.png";
    EXPECT_TRUE(step(s));
    EXPECT_EQ(rebel()->timeText->text().rfind("剩余时间: ", 0), 0u);
  }
}
