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
    if (auto m = stageModule(); m && m->view()) s.managers.push_back(&m->view()->words->assets());
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), s);
  }

  // Login by taps, home, and the "08080" prompt's "是": the stage screen with its cards' pictures.
  void toStageScreen() {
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
    ASSERT_TRUE(pumpUntil([&] { return (*standin_)->push("08080", R"({"ts":"前往闯荡？","url":"chuangdang.Chuangdang"})") > 0; }));
    auto hud = modules::bottommenu::BottomMenu::current();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(hud->pushes().prompt()); }));
    tap(hud->pushes().prompt()->okBtn);
    ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
    auto& carousel = *stageModule()->view()->gateways;
    ASSERT_TRUE(pumpUntil([&] {
      auto m = carousel.middle();
      return m && m->picture && m->picture->texture();
    }));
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

TEST_F(StageOnThePack, SweepAwardAndDrops) {
  toStageScreen();
  auto view = stageModule()->view();
  auto& carousel = *view->gateways;
  ASSERT_TRUE(pumpUntil([&] { return view->words->running(); }));
  // The first map's first stage: won, so it sweeps; the role has 30 stamina.
  tap(view->topList->list->rendererAt(0));
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, 1, Value::object({{"nodeId", 101}}));
  ASSERT_TRUE(pumpUntil([&] {
    auto m = carousel.middle();
    return m && m->picture && m->picture->texture();
  }));
  frames(40);  // the words rise into view
  step("stage_words.png", {"chuangdangBg", "eword1", "ptnl_st101"}, {"1.青石镇"});
  tap(carousel.secondBtn);
  ASSERT_TRUE(pumpUntil([&] { return carousel.saodangSetting && carousel.saodangSetting->bg; }));
  step("stage_sweep_settings.png", {"gateSaodangBg", "gateSaodangPgFg"}, {"扫荡次数：10", "消耗体力：10"});
  tap(carousel.saodangSetting->startBtn);
  ASSERT_TRUE(pumpUntil([&] { return carousel.saodangPage && carousel.saodangPage->bg; }));
  auto& page = *carousel.saodangPage;
  ASSERT_TRUE(pumpUntil([&] {
    frame(100);
    return page.runs->length() == 10;
  }));
  EXPECT_EQ((*standin_)->log().requests("04004").size(), 10u);
  step("stage_sweep_run.png", {"cdDetailBg", "gateSaodangPgFg"}, {"10/10", "第10场战斗", "12级"});
  tap(page.backBtn);
  ASSERT_TRUE(pumpUntil([&] { return carousel.saodangSetting->parent() != nullptr; }));
  step("stage_sweep_again.png", {"gateSaodangBg"}, {"扫荡次数：10"});
  tap(carousel.saodangSetting->backBtn);

  // The award card, its page and the claim.
  while (carousel.selection < 5) {
    auto& t = shell_->stage3D()->touches();
    t.began(320, 300);
    frame();
    t.moved(250, 300);
    frame();
    t.ended(250, 300);
    frame(400);
  }
  tap(carousel.mainBtn);
  ASSERT_TRUE(pumpUntil([&] { return carousel.awardPage && carousel.awardPage->bg; }));
  step("stage_award_page.png", {"gateAwardBg", "gateAwardClose"}, {"精铁"});
  tap(carousel.awardPage->claimBtn);
  ASSERT_TRUE(pumpUntil([&] { return carousel.middle()->awardYes->visible(); }));
  tap(carousel.awardPage->closeBtn);
  step("stage_award_taken.png", {"gateAwardYes"}, {});

  tap(carousel.dropBox);
  ASSERT_TRUE(pumpUntil([&] { return carousel.drop && carousel.drop->bg; }));
  step("stage_drops.png", {"gateDropBg"}, {"通关普通关卡", "完美通关普通关卡"});
  tap(carousel.drop->closeBtn);

  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->homeBtn);
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
}

}  // namespace
