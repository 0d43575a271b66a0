// The stage adventure on the generated pack against the stand-in (scenario "stage"), by taps on
// the virtual clock: login and home, the "08080" prompt and its "是", the stage screen, the detail
// panel of a won stage switched to elite mode, the fight of a never-won stage behind its opening
// plot until the battle takes the screen, the way back the result screen takes, and home through
// the HUD's home button.
#include <gtest/gtest.h>

#include "conf/GameConfig.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/fight/Fight.h"
#include "modules/guide/GuideLessons.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/fight/FightFixture.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
namespace cd = modules::chuangdang;

class StageOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("stage");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::guide::GuideLessons::reset();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    core::net::GameNet::dispose();
    shell_.reset();
    modules::fight::Fight::fightCtrl.reset();
    modules::fight::Fight::assetManager().purge();
    cd::Chuangdang::assetManager().purge();
    OnThePackTest::TearDown();
    data::DataManager::reset();
    data::SkillDB::getInstance().clear();
    core::Global::passport.clear();
    core::Global::authKey.clear();
    standin_.reset();
    storage_.reset();
    platform::Settings::instance().clear();
    conf::GameConfig::applySettings();
    render_.reset();
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  std::shared_ptr<cd::Chuangdang> stageModule() {
    return std::dynamic_pointer_cast<cd::Chuangdang>(ModuleManager::getModule(ModuleName::CHUANGDANG, false));
  }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  void tapAt(double x, double y) {
    shell_->stage3D()->touches().tap(x, y);
    frame(400);
  }
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts) {
    testsupport::ScreenStep s;
    s.module = ModuleName::CHUANGDANG;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&cd::Chuangdang::assetManager(), &modules::fight::Fight::assetManager()};
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), s);
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

TEST_F(StageOnThePack, FromThePromptToAFightAndBack) {
  auto loginScreen = [] {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    return start ? start->ui() : nullptr;
  };
  ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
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
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));

  // The server's prompt, and its "是".
  ASSERT_TRUE(pumpUntil([&] { return (*standin_)->push("08080", R"({"ts":"前往闯荡？","url":"chuangdang.Chuangdang"})") > 0; }));
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(hud->pushes().prompt()); }));
  tap(hud->pushes().prompt()->okBtn);
  ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
  auto view = stageModule()->view();
  ASSERT_TRUE(view);
  auto& carousel = *view->gateways;
  ASSERT_TRUE(pumpUntil([&] {
    auto m = carousel.middle();
    return m && m->picture && m->picture->texture();
  }));
  EXPECT_EQ(carousel.mapId, 2);
  step("stage_screen.png", {"chuangdangBg", "topBtn2", "gateBorder", "ptnl_st201"}, {"风雪关", "关"});

  // The first map's last stage: won, with an elite twin.
  tap(view->topList->list->rendererAt(0));
  ASSERT_EQ(carousel.mapId, 1);
  ASSERT_TRUE(pumpUntil([&] {
    auto m = carousel.middle();
    return m && m->picture && m->picture->texture();
  }));
  tapAt(325, 410);
  ASSERT_TRUE(pumpUntil([&] { return carousel.detail && carousel.detail->state() == cd::GatewayDetail::State::Open; }));
  tap(carousel.detail->easyBtn1);
  EXPECT_EQ(carousel.middle()->currMode, 2);
  step("stage_detail_elite.png", {"gateEasyBtn2", "cdDetailBg", "ptnl_st103"}, {"关卡描述", "20"});
  tap(carousel.detail->closeBtn);
  EXPECT_FALSE(carousel.detailOpen());

  // The never-won stage of the second map: its plot, then the fight.
  tap(view->topList->list->rendererAt(1));
  ASSERT_EQ(carousel.mapId, 2);
  Value members = testsupport::FightTest::fixture("socket/04001.json");
  ASSERT_TRUE(members.isObject());
  members["node"].set("map_id", "2");
  members["node"].set("node_id", "201");
  (*standin_)->queueReply("04001", platform::json::stringify(members));
  tap(carousel.mainBtn);
  auto& layers = core::Layer3DManager::getInstance();
  ASSERT_TRUE(pumpUntil([&] { return layers.hasAlertName("plotTalkView"); }));
  for (int i = 0; i < 4 && layers.hasAlertName("plotTalkView"); ++i) tapAt(320, 500);
  ASSERT_TRUE(pumpUntil([&] { return !(*standin_)->log().requests("04001").empty(); }));
  const Value req = (*standin_)->log().requests("04001").back().request;
  EXPECT_EQ(req["map_id"].toInt(), 2);
  EXPECT_EQ(req["node_id"].toInt(), 201);
  ASSERT_TRUE(shown(ModuleName::FIGHT)) << current();
  EXPECT_FALSE(stageModule()) << "the stage module goes once the battle has loaded";

  // The way back the result screen's close takes.
  ModuleManager::switchModule(ModuleName::CHUANGDANG, Value::object({{"mapId", 2}, {"nodeId", 201}}));
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_EXIT);
  if (auto m = ModuleManager::getModule(ModuleName::BOTTOMMENU, false)) m->show();
  ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
  view = stageModule()->view();
  ASSERT_TRUE(pumpUntil([&] {
    auto m = view->gateways->middle();
    return m && m->picture && m->picture->texture();
  }));
  EXPECT_EQ(view->gateways->middle()->nowData["node_id"].toInt(), 201);
  step("stage_screen_again.png", {"chuangdangBg", "topBtn2", "ptnl_st201"}, {"风雪关"});

  hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->homeBtn);
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  EXPECT_FALSE(stageModule());
}

}  // namespace
