// The client on the generated pack against the stand-in: a stage battle from the stage list, with
// the move bar, the info card of an enemy, the pick and the start by taps, the playback with its
// counter and speed button, the countdown between the waves and the second wave up to the result
// panel; the tower and dungeon battles reach their playback through their own start requests.
#include <gtest/gtest.h>

#include <memory>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroBase.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/HeroTips.h"
#include "modules/fight/view/NextFightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/fight/BattleWatch.h"
#include "support/fight/FightFixture.h"
#include "support/fight/RecordingModules.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using modules::fight::FightControl;
using modules::fight::FightModel;

// Plays battles through the real screens, with taps and typed text instead of direct calls. Each
// test calls login() first, which also fills fight_; the other helpers then send a battle request,
// wait for a state or check a picture of the stage.
class BattleScreenOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("battle");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    // The account address goes through the settings, and applySettings() has to run before the
    // shell starts so that the client begins with the local server's address and port.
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
    // The watcher exists only if SetUp came to its end, so a skipped or failed start has nothing
    // to verify.
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  testsupport::battleSessionSteps([this] { OnThePackTest::TearDown(); }));
  }
  // Gives an empty name when no module is current, so it can be polled and printed in failure
  // messages at any time.
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    // The name is compared first: with a non-empty name, a match means there is a current module,
    // so the isShow() call does not go through null.
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  // Presses the centre of the object's bounds in stage coordinates: x 100 and width 40 give 120.
  // The object must already be on the stage. A failed assertion leaves only this helper, not the
  // test that called it.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(&stage());
    stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2, ++touch_);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  void login() {
    // Looks the module up again on each poll, because the start screen and its UI may not exist
    // yet when the wait begins.
    auto loginScreen = [] {
      auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
      return start ? start->ui() : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    // The panel may open in another mode, so the switch is tapped only when needed; an
    // unconditional tap would leave login mode if it were already active.
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    // Each field is tapped before text is typed into it, as a player would do to give it the
    // focus.
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
    auto& store = Fight::assetManager();
    // Reaching HOME does not mean the battle assets are in, so the store has to be idle before a
    // battle is requested.
    ASSERT_TRUE(pumpUntil([&] { return !store.isLoading(); }));
    // The fixture table is a fallback, parsed only when move 11 is not known yet; moves already
    // loaded are left as they are.
    if (!data::SkillDB::getInstance().get(11))
      data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
    fight_ = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT));
    ASSERT_TRUE(fight_);
  }
  void send(int act, platform::Value extra = platform::Value::object()) {
    platform::Value r = platform::Value::object({{"mod", 4}, {"act", act}});
    // Extra fields are set last, so one named mod or act would replace the default. With no
    // extras, send(1) sends just mod 4 and act 1.
    for (const auto& [k, v] : extra.members()) r.set(k, v);
    core::net::GameNet::getinstance().sendMsg(r);
  }
  std::size_t logged(const std::string& id) { return standin_->server().log().requests(id).size(); }
  // Checks one picture of the battle screen: the named textures and texts are looked for with the
  // battle's asset store as the source, and uses lists display objects that belong to the step.
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::FIGHT;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fight::assetManager());
    s.png = png;
    testsupport::screenStep(render_->renderer(), stage(), s);
  }
  // Starts a members-first battle and waits for its move bar.
  void untilMoveBar(int act) {
    send(act);
    ASSERT_TRUE(pumpUntil([&] {
      // The controller is dereferenced only once the module is shown, thanks to the short-circuit.
      // Since a timeout ends just this helper, callers check HasFatalFailure() before going on.
      return fight_->isShow() && Fight::fightCtrl->currState() == FightControl::STATUS_SELECT_SKILLING;
    }));
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
  // Null until login() has succeeded, so tests stop after a failed login instead of using it.
  std::shared_ptr<Fight> fight_;
  // Incremented before each new touch, so the first id is 101. A press held open is ended with the
  // same value, without another increment.
  int touch_ = 100;
};

TEST_F(BattleScreenOnThePack, AStageBattleFromTheMoveChoiceToTheResultPanel) {
  login();
  if (HasFatalFailure()) return;
  // The stage list, recorded, is the current module the battle replaces.
  ModuleManager::registerModuleFactory(ModuleName::CHUANGDANG,
                                       [] { return std::make_shared<testsupport::RecordingModule>(ModuleName::CHUANGDANG); });
  // Making the recording module current first gives the battle something to replace, so the later
  // check on the current module shows a real switch.
  ModuleManager::switchModule(ModuleName::CHUANGDANG);
  ASSERT_TRUE(shown(ModuleName::CHUANGDANG));
  untilMoveBar(1);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(shown(ModuleName::FIGHT)) << "opened by switch";
  auto ui = fight_->fightUI;
  auto bar = ui->startSkillBar();
  ASSERT_TRUE(bar->stage());
  // The preselected move supplies the name that must appear on the bar, and later the one the pick
  // has to differ from.
  const auto present = data::SkillDB::getInstance().get(bar->currentSkillId());
  ASSERT_TRUE(present);
  frame(200);
  {
    std::vector<platform::DisplayObjectPtr> moves{bar->startButton()};
    for (const auto& item : bar->items()) moves.push_back(item);
    step("battle_screen_move_bar.png", {"skillSelectBg", "startFightBg"}, {present->name}, moves);
  }

  auto enemy = fight_->heroLayer->getHeroById(10);
  ASSERT_TRUE(enemy && enemy->heroVo);
  // The bounds are taken once and reused for the release, so the touch ends where it began.
  const auto r = enemy->getBounds(&stage());
  // The press is held instead of tapped because the info card is shown only while the finger is
  // down; the picture has to be taken before the release.
  stage().touches().began(r.x + r.width / 2, r.y + r.height / 2, ++touch_);
  frame();
  ASSERT_TRUE(modules::fight::HeroTips::getInstance().shown());
  step("battle_screen_info_card.png", {"heroTipsBg"}, {enemy->heroVo->name, "Lv." + enemy->heroVo->lv});
  stage().touches().ended(r.x + r.width / 2, r.y + r.height / 2, touch_);
  frame();
  EXPECT_FALSE(modules::fight::HeroTips::getInstance().shown());

  // A move other than the present one, then the start.
  std::shared_ptr<modules::fight::StartSkillItem> pick;
  // Entries with skill id 0 are passed over, and so is the selected move, since picking it again
  // would prove nothing. There is no break, so the last match is used.
  for (const auto& item : bar->items())
    if (item->skillId != 0 && item->skillId != bar->currentSkillId()) pick = item;
  ASSERT_TRUE(pick);
  const int picked = pick->skillId;
  tap(pick);
  ASSERT_EQ(bar->currentSkillId(), picked);
  tap(bar->startButton());
  ASSERT_TRUE(pumpUntil([&] { return logged("04002") == 1; }));
  // The server's log shows that the tapped move was sent, not just highlighted on the bar.
  EXPECT_EQ(standin_->server().log().requests("04002")[0].request["skill_id"].toInt(), picked);
  // The counter leaving round 0 shows that playback is really running; the picture then needs only
  // the label, as the round number keeps changing.
  ASSERT_TRUE(pumpUntil([&] { return ui->topBar()->roundText()->text() != "回合:0/20"; }));
  ASSERT_TRUE(ui->speedBtn()->visible());
  step("battle_screen_playback.png", {"jiashu2"}, {"回合:"}, {ui->speedBtn()});
  EXPECT_EQ(ui->topBar()->roundText()->format().font, "fontTop");

  // The countdown panel may not have been created yet, so it is tested for null before its parent;
  // having a parent means it is on display.
  ASSERT_TRUE(pumpUntil([&] { return ui->nextFightUI() && ui->nextFightUI()->parent(); }));
  step("battle_screen_countdown.png", {"nextFightBg", "nextFightD3"}, {});
  // The second wave has number 1. Requiring the panel to be gone as well separates the running
  // wave from the countdown before it.
  ASSERT_TRUE(pumpUntil([&] { return FightModel::getInstance().nowBattleNums == 1 && !ui->nextFightUI()->parent(); }));
  ASSERT_TRUE(pumpUntil([&] { return ui->battleOverShown(); }));
  // The watcher is asked only after the result panel is up, when both waves have been played.
  EXPECT_TRUE(battles_->verifyBattle());
}

TEST_F(BattleScreenOnThePack, TowerAndDungeonBattlesReachTheirPlayback) {
  login();
  if (HasFatalFailure()) return;
  // Pairs the act that opens a battle with the id of the request its start button must send. The
  // act in that id is one higher: 97 leads to 04098 and 37 to 04038.
  struct Road {
    int act;
    const char* request;
  };
  for (const Road road : {Road{97, "04098"}, Road{37, "04038"}}) {
    SCOPED_TRACE(road.request);
    untilMoveBar(road.act);
    if (HasFatalFailure()) return;
    tap(fight_->fightUI->startSkillBar()->startButton());
    // A count of exactly one works for both roads because their ids differ, so the first battle
    // adds nothing to the second one's count.
    ASSERT_TRUE(pumpUntil([&] { return logged(road.request) == 1; }));
    // Compared with >= because playback may already have moved past this state between two polls.
    ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
    ASSERT_TRUE(pumpUntil([&] { return fight_->fightUI->speedBtn()->visible(); }));
    // The battle is left during playback, and a few frames are run so that the exit can take
    // effect before the next road sends its own request.
    core::MessageManager::dispatch(Fight::FIGHT_EXIT);
    frames(5);
  }
}

}  // namespace
