// The stage adventure on the generated pack against the stand-in (scenario "stage"), by taps on
// the virtual clock: login and home, the "08080" prompt and its "是", the stage screen, the detail
// panel of a won stage switched to elite mode, the fight of a never-won stage behind its opening
// plot, its move chosen by a tap, its closing plot and the result screen, whose close comes back to
// the stage screen on the newly opened stage, and home through the HUD's home button.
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
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fight/view/victory/FightVictory.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/fight/BattleWatch.h"
#include "support/fight/FightFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using platform::Value;
namespace cd = modules::chuangdang;

class StageOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be passed on
    // here. TearDown still runs after a skip and then finds the members below null.
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("stage");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
    battles_ = std::make_unique<testsupport::BattleWatch>();
  }
  void TearDown() override {
    // The watch is the last thing SetUp creates, so it is null when SetUp skipped or stopped at a
    // failed ASSERT. It is released before the shell whose battles it follows.
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    // The base TearDown is handed over as a callback and runs as one of the session's closing
    // steps. Calling it here as well would run it twice. The purge of the stage module's textures
    // is passed along the same way.
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  testsupport::battleSessionSteps([this] { OnThePackTest::TearDown(); },
                                                                  [] { cd::Chuangdang::assetManager().purge(); }));
  }
  // Gives an empty string while no module is current, so it can also be printed in failure
  // messages at any moment.
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  // Being current is not enough: the module must also report itself as shown, so that the taps
  // that follow meet a screen that is up.
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  // Gives null when the manager holds no stage module. The tests use that as the sign that the
  // module has been released after a battle has loaded or on the way home.
  std::shared_ptr<cd::Chuangdang> stageModule() {
    return std::dynamic_pointer_cast<cd::Chuangdang>(ModuleManager::getModule(ModuleName::CHUANGDANG, false));
  }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    // The bounds are taken in stage coordinates and the touch lands in their centre: x 100 and
    // width 80 give 140. Just the point is passed on, so an object lying on top at that point
    // would meet the touch instead of this one.
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  // For spots that have no object at hand, such as the plot's talk view or the middle card. It
  // lets the same 400 pass as tap() does, so that the next press is not ignored.
  void tapAt(double x, double y) {
    shell_->stage3D()->touches().tap(x, y);
    frame(400);
  }
  // Bundles one screen check: the module expected, the textures and texts that must be found, the
  // controls in use and the names of the layers allowed to cover others. The picture is written
  // under the name in `png`.
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            const std::string& module = ModuleName::CHUANGDANG,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    s.module = module;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&cd::Chuangdang::assetManager(), &modules::fight::Fight::assetManager()};
    // The words' own textures can be looked up just while the stage view exists. The result screen
    // is checked with the stage module already released, so the module and its view are both
    // tested first.
    if (auto m = stageModule(); m && m->view()) s.managers.push_back(&m->view()->words->assets());
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), testsupport::allowing(s, kScreenFaults));
  }

  // Login by taps, home, and the "08080" prompt's "是": the stage screen with its cards' pictures.
  void toStageScreen() {
    // Looks the module up again at each poll, since the start module or its screen may not exist
    // yet when the waiting begins.
    auto loginScreen = [] {
      auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
      return start ? start->ui() : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    // The panel may open in another mode. The switch is pressed just in that case, because
    // pressing it in login mode would lead away from the login fields.
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
    // The push is tried again until it reports a count above zero, and the wait ends there, so a
    // prompt that has been counted is not sent a second time.
    ASSERT_TRUE(pumpUntil([&] { return (*standin_)->push("08080", R"({"ts":"前往闯荡？","url":"chuangdang.Chuangdang"})") > 0; }));
    auto hud = modules::bottommenu::BottomMenu::current();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(hud->pushes().prompt()); }));
    tap(hud->pushes().prompt()->okBtn);
    ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
    auto& carousel = *stageModule()->view()->gateways;
    // The middle card exists before its picture does. Waiting for the texture keeps the later
    // screen checks from running on an empty card.
    ASSERT_TRUE(pumpUntil([&] {
      auto m = carousel.middle();
      return m && m->picture && m->picture->texture();
    }));
  }

  // One battle of the carousel's middle stage by its "闯关": the members and the script queued, the
  // plots tapped through, the start by a tap, and the result screen's "关 闭". Whether the closing
  // plot played is returned in `closingPlot`.
  void fightAndClose(int mapId, int nodeId, const Value& whole, bool& closingPlot) {
    // The fixture's members reply is kept except for the map and node ids, written as text to
    // match the stage being fought. Both replies are queued before the tap, as the client may ask
    // for them soon after it.
    Value members = testsupport::FightTest::fixture("socket/04001.json");
    members["node"].set("map_id", std::to_string(mapId));
    members["node"].set("node_id", std::to_string(nodeId));
    (*standin_)->queueReply("04001", platform::json::stringify(members));
    (*standin_)->queueReply("04002", platform::json::stringify(testsupport::BattleFixtures::script(whole)));
    // The log keeps growing over the battles of one test, so "not empty" would be true at once
    // from the second battle on. The wait below compares with this count: the second battle starts
    // at 1 and waits for 2.
    const auto scripts = (*standin_)->log().requests("04002").size();
    auto& layers = core::Layer3DManager::getInstance();
    tap(stageModule()->view()->gateways->mainBtn);
    auto fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
    // An opening plot is tapped away inside the poll, so the same wait serves stages with and
    // without one. The fight module is looked up anew each time because it may not exist yet just
    // after the tap.
    ASSERT_TRUE(pumpUntil([&] {
      if (layers.hasAlertName("plotTalkView")) tapAt(320, 500);
      fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
      return fight && fight->isShow() && modules::fight::Fight::fightCtrl &&
             modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING;
    })) << "no move bar";
    // No move is picked here; the battle starts with the one the bar already holds.
    tap(fight->fightUI->startSkillBar()->startButton());
    ASSERT_TRUE(pumpUntil([&] { return (*standin_)->log().requests("04002").size() > scripts; }));
    // Reset after the script has been asked for, so a plot seen from here on is the closing one
    // and the opening plot does not count.
    closingPlot = false;
    auto panelUp = [&] {
      if (layers.hasAlertName("plotTalkView")) {
        closingPlot = true;
        tapAt(320, 500);
      }
      // The result panel can exist before it is displayed. It counts as up when it hangs on the
      // alert layer and its close button is visible and on the stage, since that button is tapped
      // next.
      auto p = fight->fightUI->fightOverUI();
      return p && p->parent() == layers.alertLayer().get() && p->closeButton()->visible() && p->closeButton()->stage();
    };
    ASSERT_TRUE(pumpUntil(panelUp)) << "no result screen";
    // The battle is checked before the close, while the fight and its result screen are still
    // there.
    EXPECT_TRUE(battles_->verifyBattle());
    tap(fight->fightUI->fightOverUI()->closeButton());
    ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
    // The stage module was released for the battle, so its view is fetched afresh. A view or
    // carousel that a caller took before this call belongs to the old screen and has to be fetched
    // again.
    ASSERT_TRUE(pumpUntil([&] {
      auto m = stageModule()->view()->gateways->middle();
      return m && m->picture && m->picture->texture();
    }));
  }
  // A won battle with its award lists replaced. The award lies under "battle_data" here because
  // this is the whole battle; in the reply that script() makes from it, the award is under "data".
  // An empty array for the maps means that no map is opened.
  static Value won(const Value& mapInfo, const Value& nodeInfo) {
    Value w = testsupport::BattleFixtures::whole();
    w["battle_data"]["battleAward"].set("mapInfo", mapInfo);
    w["battle_data"]["battleAward"].set("nodeInfo", nodeInfo);
    return w;
  }
  // One row of progress with its values as text. The node comes before the map: stage("103", "1",
  // "1", "3") is node 103 of map 1, won with three stars.
  static Value stage(const char* node, const char* map, const char* pass, const char* star) {
    return Value::object({{"node_id", node}, {"map_id", map}, {"is_pass", pass}, {"pass_star", star}});
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
};

// Goes through the login and the battle step by step instead of using the helpers, because it also
// checks what lies between: the ids sent to the server, the release of the stage module and the
// move chosen.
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
  // Skill 11 serves as the probe for a loaded table. The fixture is parsed just when it is absent,
  // so a table that is already there stays as it is.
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
  // The screen opens on map 2, though map 1 has a tab as well. Tabs count from 0, so renderer 0 is
  // map 1 and renderer 1 is map 2.
  EXPECT_EQ(carousel.mapId, 2);
  step("stage_screen.png", {"chuangdangBg", "topBtn2", "gateBorder", "ptnl_st201"}, {"风雪关", "关"},
       ModuleName::CHUANGDANG, {carousel.mainBtn, view->topList->list->rendererAt(0)});

  // The first map's last stage: won, with an elite twin.
  tap(view->topList->list->rendererAt(0));
  ASSERT_EQ(carousel.mapId, 1);
  ASSERT_TRUE(pumpUntil([&] {
    auto m = carousel.middle();
    return m && m->picture && m->picture->texture();
  }));
  // The tap falls on the middle card and opens its detail panel. The wait is for the state Open,
  // not just for the panel to exist, as its buttons are pressed next.
  tapAt(325, 410);
  ASSERT_TRUE(pumpUntil([&] { return carousel.detail && carousel.detail->state() == cd::GatewayDetail::State::Open; }));
  tap(carousel.detail->easyBtn1);
  EXPECT_EQ(carousel.middle()->currMode, 2);
  // The veil takes the cards and the drop box while the panel is open.
  step("stage_detail_elite.png", {"gateEasyBtn2", "cdDetailBg", "ptnl_st103"}, {"关卡描述", "20"}, ModuleName::CHUANGDANG,
       {carousel.detail->closeBtn, carousel.detail->easyBtn2, carousel.mainBtn, carousel.secondBtn}, {"gatewayVeil"});
  // The overlap matters just when the drop box is displayed; a hidden one may lie anywhere.
  if (carousel.dropBox->visible()) {
    EXPECT_TRUE(testsupport::stageBounds(*carousel.detail->closeBtn)
                    .intersection(testsupport::stageBounds(*carousel.dropBox))
                    .isEmpty())
        << "the panel's close mark lies over the drop box";
  }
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
  // At most four taps, ending early when the plot is gone. A plot that does not close thus cannot
  // hold the test here forever; the wait for the 04001 request follows.
  for (int i = 0; i < 4 && layers.hasAlertName("plotTalkView"); ++i) tapAt(320, 500);
  ASSERT_TRUE(pumpUntil([&] { return !(*standin_)->log().requests("04001").empty(); }));
  const Value req = (*standin_)->log().requests("04001").back().request;
  EXPECT_EQ(req["map_id"].toInt(), 2);
  EXPECT_EQ(req["node_id"].toInt(), 201);
  ASSERT_TRUE(shown(ModuleName::FIGHT)) << current();
  EXPECT_FALSE(stageModule()) << "the stage module goes once the battle has loaded";

  // The move bar: a pick and the start by taps. The script's award opens the map's next stage.
  auto fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  ASSERT_TRUE(fight);
  ASSERT_TRUE(pumpUntil([&] {
    return fight->isShow() && modules::fight::Fight::fightCtrl &&
           modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING;
  }));
  // The award marks node 201 as won with three stars and adds node 202 of the same map, not yet
  // won. That second row is what moves the carousel on to 202 after the result screen.
  Value script = testsupport::BattleFixtures::script(testsupport::BattleFixtures::whole());
  script["data"]["battleAward"].set(
      "mapInfo", Value::array({Value::object({{"map_id", "2"}, {"is_perfect", "0"}, {"is_receive", "0"}})}));
  script["data"]["battleAward"].set(
      "nodeInfo", Value::array({Value::object({{"node_id", "201"}, {"map_id", "2"}, {"is_pass", "1"}, {"pass_star", "3"}}),
                                Value::object({{"node_id", "202"}, {"map_id", "2"}, {"is_pass", "0"}, {"pass_star", "0"}})}));
  (*standin_)->queueReply("04002", platform::json::stringify(script));
  auto bar = fight->fightUI->startSkillBar();
  ASSERT_TRUE(bar && bar->stage());
  std::shared_ptr<modules::fight::StartSkillItem> pick;
  // Takes the last filled slot whose move is not the current one. With the current move the test
  // would pass even if the tap did nothing, since the request would carry the same id.
  for (const auto& item : bar->items())
    if (item->skillId != 0 && item->skillId != bar->currentSkillId()) pick = item;
  ASSERT_TRUE(pick);
  const int picked = pick->skillId;
  tap(pick);
  ASSERT_EQ(bar->currentSkillId(), picked);
  tap(bar->startButton());
  ASSERT_TRUE(pumpUntil([&] { return !(*standin_)->log().requests("04002").empty(); }));
  EXPECT_EQ((*standin_)->log().requests("04002").back().request["skill_id"].toInt(), picked);

  // The closing plot of the first win, then the result screen.
  ASSERT_TRUE(pumpUntil([&] { return layers.hasAlertName("plotTalkView"); })) << "no closing plot";
  for (int i = 0; i < 4 && layers.hasAlertName("plotTalkView"); ++i) tapAt(320, 500);
  // Stricter than the wait in fightAndClose: the victory view must also be attached, because the
  // screen check below looks for its contents.
  auto panelUp = [&] {
    auto p = fight->fightUI->fightOverUI();
    return p && p->parent() == layers.alertLayer().get() && p->victory() && p->victory()->parent() &&
           p->closeButton()->visible() && p->closeButton()->stage();
  };
  ASSERT_TRUE(pumpUntil(panelUp)) << "no result screen after the closing plot";
  step("stage_result.png", {"fightoverBg", "fightoverExpBg"}, {"获得经验"}, ModuleName::FIGHT,
       {fight->fightUI->fightOverUI()->closeButton()});
  EXPECT_TRUE(battles_->verifyBattle());
  tap(fight->fightUI->fightOverUI()->closeButton());
  ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
  EXPECT_FALSE(fight->isShow());
  // The earlier view and the `carousel` reference belong to the module released during the battle,
  // so they are not used from here on.
  view = stageModule()->view();
  ASSERT_TRUE(pumpUntil([&] {
    auto m = view->gateways->middle();
    return m && m->picture && m->picture->texture();
  }));
  EXPECT_EQ(view->gateways->mapId, 2);
  EXPECT_EQ(view->gateways->middle()->nowData["node_id"].toInt(), 202);
  const Value stages = cd::ChuangdangModel::getInstance().gatewayList["2"];
  // Two rows show that the award's 201 took the place of the old row and 202 was added; a plain
  // append would leave the old 201 in the list too.
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0]["is_pass"].toText(), "1");
  // After the battle the carousel's buttons stand clear of the HUD.
  step("stage_screen_again.png", {"chuangdangBg", "topBtn2", "ptnl_st202"}, {"风雪关"}, ModuleName::CHUANGDANG,
       {view->gateways->mainBtn});

  hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->homeBtn);
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  EXPECT_FALSE(stageModule());
}

TEST_F(StageOnThePack, SweepAwardAndDrops) {
  toStageScreen();
  // A failed ASSERT in the helper does not end this body. Without the check the next line would go
  // on to use a stage module that may be null.
  if (HasFatalFailure()) return;
  auto view = stageModule()->view();
  auto& carousel = *view->gateways;
  ASSERT_TRUE(pumpUntil([&] { return view->words->running(); }));
  // The first map's first stage: won, so it sweeps; the role has 30 stamina.
  tap(view->topList->list->rendererAt(0));
  // The tab alone leaves the carousel on the map's last stage, 103. This message moves it to node
  // 101 of map 1, the stage to be swept.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, 1, Value::object({{"nodeId", 101}}));
  ASSERT_TRUE(pumpUntil([&] {
    auto m = carousel.middle();
    return m && m->picture && m->picture->texture();
  }));
  frames(40);  // the words rise into view
  step("stage_words.png", {"chuangdangBg", "eword1", "ptnl_st101"}, {"1.青石镇"}, ModuleName::CHUANGDANG,
       {carousel.secondBtn});
  tap(carousel.secondBtn);
  // The popup object can exist before its contents. Its background serves as the sign that it has
  // been built and that its buttons can be tapped; the other popups below are awaited the same
  // way.
  ASSERT_TRUE(pumpUntil([&] { return carousel.saodangSetting && carousel.saodangSetting->bg; }));
  // Each popup below lies over the carousel and takes the touches on its part of it.
  step("stage_sweep_settings.png", {"gateSaodangBg", "gateSaodangPgFg"}, {"扫荡次数：10", "消耗体力：10"},
       ModuleName::CHUANGDANG, {carousel.saodangSetting->startBtn, carousel.saodangSetting->backBtn},
       {"saodangsetting"});
  tap(carousel.saodangSetting->startBtn);
  ASSERT_TRUE(pumpUntil([&] { return carousel.saodangPage && carousel.saodangPage->bg; }));
  auto& page = *carousel.saodangPage;
  // Each poll also lets 100 pass on the virtual clock, because the runs appear one after another.
  ASSERT_TRUE(pumpUntil([&] {
    frame(100);
    return page.runs->length() == 10;
  }));
  // A sweep of ten is ten requests, one for each run, and not a single request with a count.
  EXPECT_EQ((*standin_)->log().requests("04004").size(), 10u);
  step("stage_sweep_run.png", {"cdDetailBg", "gateSaodangPgFg"}, {"10/10", "第10场战斗", "12级"},
       ModuleName::CHUANGDANG, {page.backBtn}, {"saodangpage"});
  tap(page.backBtn);
  // The settings popup returns once the run page is closed. It is the same object, so having a
  // parent again, and not being non-null, tells that it is back on the screen.
  ASSERT_TRUE(pumpUntil([&] { return carousel.saodangSetting->parent() != nullptr; }));
  step("stage_sweep_again.png", {"gateSaodangBg"}, {"扫荡次数：10"}, ModuleName::CHUANGDANG,
       {carousel.saodangSetting->backBtn}, {"saodangsetting"});
  tap(carousel.saodangSetting->backBtn);

  // The award card, its page and the claim.
  while (carousel.selection < 5) {
    // A swipe of 70 to the left, from 320 to 250, with frames between the touch phases so that
    // each is handled by itself. The longer wait lets the carousel settle before `selection` is
    // read again; the loop ends at 5, the award card.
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
  step("stage_award_page.png", {"gateAwardBg", "gateAwardClose"}, {"精铁"}, ModuleName::CHUANGDANG,
       {carousel.awardPage->claimBtn, carousel.awardPage->closeBtn}, {"gateAwardPage"});
  tap(carousel.awardPage->claimBtn);
  // The mark on the card appears after the claim has been answered, so waiting for it comes before
  // the page is closed and the card is checked.
  ASSERT_TRUE(pumpUntil([&] { return carousel.middle()->awardYes->visible(); }));
  tap(carousel.awardPage->closeBtn);
  step("stage_award_taken.png", {"gateAwardYes"}, {}, ModuleName::CHUANGDANG, {carousel.dropBox});

  tap(carousel.dropBox);
  ASSERT_TRUE(pumpUntil([&] { return carousel.drop && carousel.drop->bg; }));
  step("stage_drops.png", {"gateDropBg"}, {"通关普通关卡", "完美通关普通关卡"}, ModuleName::CHUANGDANG,
       {carousel.drop->closeBtn}, {"gatewaydrop"});
  tap(carousel.drop->closeBtn);

  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->homeBtn);
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
}

// The stage progress the result screen merges, each battle played on the pack and closed back onto
// the stage screen.
TEST_F(StageOnThePack, ProgressMergedByTheResultScreen) {
  toStageScreen();
  if (HasFatalFailure()) return;
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  auto& model = cd::ChuangdangModel::getInstance();
  ASSERT_EQ(stageModule()->view()->gateways->middle()->nowData["node_id"].toInt(), 201);

  // A lost battle changes nothing and plays no closing plot.
  const std::string mapsBefore = platform::json::stringify(model.openMapList);
  // Whole lists are compared as text, so a change in any row or field would show, not just one in
  // stage 201.
  const std::string stagesBefore = platform::json::stringify(model.gatewayList);
  // Starts as true so that the EXPECT_FALSE after the battle proves that fightAndClose has set it.
  bool plot = true;
  Value lost = testsupport::BattleFixtures::lost(4);
  // The lost battle's reply still claims that 201 was won with three stars. The model staying
  // unchanged therefore shows that the result decides, not just an empty award.
  lost["battle_data"]["battleAward"].set("nodeInfo", Value::array({stage("201", "2", "1", "3")}));
  fightAndClose(2, 201, lost, plot);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(plot);
  EXPECT_EQ(platform::json::stringify(model.openMapList), mapsBefore);
  EXPECT_EQ(platform::json::stringify(model.gatewayList), stagesBefore);
  EXPECT_EQ(stageModule()->view()->gateways->middle()->nowData["node_id"].toInt(), 201);

  // The first win of a stage with a closing plot plays it; a second win of it does not.
  fightAndClose(2, 201, won(Value::array(), Value::array({stage("201", "2", "1", "1")})), plot);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(plot);
  fightAndClose(2, 201, won(Value::array(), Value::array({stage("201", "2", "1", "3")})), plot);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(plot);
  // The second win brought three stars after the first one's single star, and the row at index 0
  // holds the newer value.
  EXPECT_EQ(model.gatewayList["2"][0]["pass_star"].toText(), "3");

  // An already won stage of the first map replaced in place, and the first stage of a new map: a
  // new list, the map's tab last, and back on the fought map at the fought stage.
  auto view = stageModule()->view();
  tap(view->topList->list->rendererAt(0));
  ASSERT_EQ(view->gateways->mapId, 1);
  ASSERT_TRUE(pumpUntil([&] {
    auto m = view->gateways->middle();
    return m && m->picture && m->picture->texture();
  }));
  ASSERT_EQ(view->gateways->middle()->nowData["node_id"].toInt(), 103);
  // The count before the battle tells a replaced row from an added one: the win of 103 must leave
  // it the same.
  const auto firstMapStages = model.gatewayList["1"].size();
  // The award spans two maps: the row for 103 belongs to the fought map 1, while 301 belongs to
  // map 3, which has no list yet and needs one made.
  fightAndClose(1, 103,
                won(Value::array({Value::object({{"map_id", "3"}, {"is_perfect", "0"}, {"is_receive", "0"}})}),
                    Value::array({stage("103", "1", "1", "3"), stage("301", "3", "0", "0")})),
                plot);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(plot);
  view = stageModule()->view();
  EXPECT_EQ(view->gateways->mapId, 1);
  EXPECT_EQ(view->gateways->middle()->nowData["node_id"].toInt(), 103);
  ASSERT_EQ(model.gatewayList["1"].size(), firstMapStages);
  // Node 103 is still the fourth row, index 3, so the merge has kept the order of the list.
  EXPECT_EQ(model.gatewayList["1"][3]["node_id"].toText(), "103");
  EXPECT_EQ(model.gatewayList["1"][3]["pass_star"].toText(), "3");
  ASSERT_TRUE(model.gatewayList["3"].isArray());
  ASSERT_EQ(model.gatewayList["3"].size(), 1u);
  EXPECT_EQ(model.gatewayList["3"][0]["node_id"].toText(), "301");
  // Two maps were open before and the new one is put last, which gives map 3 the index 2 and the
  // third tab.
  ASSERT_EQ(model.openMapList.size(), 3u);
  EXPECT_EQ(model.openMapList[2]["map_id"].toText(), "3");
  EXPECT_TRUE(view->topList->list->rendererAt(2));
}

}  // namespace
