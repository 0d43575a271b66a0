// The result panel on the generated pack, driven by taps: a battle opened over home as the friends
// screen opens it plays its waves and their countdown to its victory page; a replay shows it again without a second notice; the
// close goes home with the HUD; a lost battle shows the defeat page, whose equipment shortcut
// leaves for the equipment screen; a story stage started from the stage list by the move bar's taps
// is won and closed back onto the stage list.
#include <gtest/gtest.h>

#include <memory>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/NextFightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fight/view/victory/FightFailure.h"
#include "modules/fight/view/victory/FightVictory.h"
#include "modules/home/Home.h"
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
#include "support/fight/RecordingModules.h"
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
using events::ModuleMsgEvent;
using modules::fight::Fight;
using modules::fight::FightOverUI;

class ResultOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip raised in the base SetUp returns only from the base, so this one must stop by itself.
    // TearDown still runs after that, which is why it tests battles_ and notices_ before using
    // them.
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("battle");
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
    // The lambda captures this, so the listener has to be removed before the fixture dies. The
    // handle is kept in a member so that TearDown can pass the same one to removeListener.
    notices_ = core::MsgFunc::anonymous([this](const platform::Args&) { ++notices; });
    core::MessageManager::addListener(ModuleMsgEvent::PUBLIC_MSG, notices_);
  }
  void TearDown() override {
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    if (notices_.valid()) core::MessageManager::removeListener(ModuleMsgEvent::PUBLIC_MSG, notices_);
    // The base TearDown is handed over as a callback instead of being called here, so its place
    // among the steps that end the session is settled by endClientSession.
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  testsupport::battleSessionSteps([this] { OnThePackTest::TearDown(); }));
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  // The name is compared first: with no current module current() gives "", which matches no real
  // name, so isShow() is not reached through a null pointer.
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  // Taps the middle of the object's bounds in stage coordinates: with x 100 and width 40 the tap
  // lands at x 120. An object off the stage fails the test instead of being tapped at a
  // meaningless place.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  void login() {
    // Looked up anew on each poll, because the start module or its screen may not exist yet during
    // the first frames.
    auto loginScreen = [] {
      auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
      return start ? start->ui() : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    // The panel may open in another mode; the switch is tapped only then, since tapping it in
    // login mode would lead away from the login fields.
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
    // Home being shown does not mean that the battle's own assets have finished loading, so they
    // are waited for separately.
    ASSERT_TRUE(pumpUntil([&] { return !Fight::assetManager().isLoading(); }));
    // Skill 11 serves as the probe for a filled table: the fixture is parsed only when the lookup
    // finds nothing, so a table that is already loaded stays as it is.
    if (!data::SkillDB::getInstance().get(11))
      data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  }
  // What the friends screen does for a humiliation: the battle module first, then the request.
  void humiliation() {
    ModuleManager::enterModule(ModuleName::FIGHT);
    core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 4}, {"act", 42}, {"pk_user_id", 7}}));
    // Fetched once, right after entering the module; the wait below does not look again, so a null
    // here makes it fail. The later story stage goes on using this same pointer.
    fight_ = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
    ASSERT_TRUE(pumpUntil([&] { return fight_ && fight_->isShow(); }));
  }
  std::shared_ptr<FightOverUI> panel() const { return fight_ && fight_->fightUI ? fight_->fightUI->fightOverUI() : nullptr; }
  // The panel object can exist while it is detached or its buttons are still hidden. It counts as
  // up only when it hangs on the alert layer and its close button can be tapped.
  bool panelUp() const {
    auto p = panel();
    auto& layers = core::Layer3DManager::getInstance();
    return p && p->parent() == layers.alertLayer().get() && p->closeButton()->visible() && p->closeButton()->stage();
  }
  void step(const std::string& png, std::string module, std::vector<std::string> shownToo,
            std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = std::move(module);
    s.shown = std::move(shownToo);
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fight::assetManager());
    s.managers.push_back(&modules::home::Home::assetManager());
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), testsupport::allowing(s, kScreenFaults));
  }

  // Counts PUBLIC_MSG events from SetUp on and is never reset, so later checks compare against a
  // saved value.
  int notices = 0;
  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
  std::shared_ptr<Fight> fight_;
  core::MsgFunc notices_;
};

TEST_F(ResultOnThePack, VictoryReplayCloseThenADefeatShortcut) {
  // Registered before the shortcut is tapped, so that opening the equipment screen creates a
  // recorder whose opens list keeps the data it was given.
  ModuleManager::registerModuleFactory(ModuleName::EQUIP, [] {
    return core::Module::create<testsupport::RecordingModule>(ModuleName::EQUIP);
  });
  login();
  if (HasFatalFailure()) return;
  humiliation();
  if (HasFatalFailure()) return;
  // The first wave over home, its portraits and names in, then the countdown before the second.
  ASSERT_TRUE(pumpUntil([&] {
    return Fight::fightCtrl && Fight::fightCtrl->currState() >= modules::fight::FightControl::STATUS_HIDE_FIRSTNAME;
  }));
  // Builds the texture names expected for the heroes now in the model: a hero with res 101 and id
  // 5 gives "heroImg101" and "heroName5". A boss adds only his name.
  std::vector<std::string> wave;
  for (const auto& vo : modules::fight::FightModel::getInstance().heroList) {
    if (!vo->isBoss) wave.push_back("heroImg" + vo->res.toText());
    wave.push_back("heroName" + std::to_string(vo->id));
  }
  step("result_wave.png", ModuleName::HOME, {ModuleName::FIGHT}, wave, {"回合:"});
  ASSERT_TRUE(pumpUntil([&] { return fight_->fightUI->nextFightUI() && fight_->fightUI->nextFightUI()->parent(); }));
  step("result_countdown.png", ModuleName::HOME, {ModuleName::FIGHT}, {"nextFightBg"}, {});
  ASSERT_TRUE(pumpUntil([&] { return panelUp(); })) << "no victory page with its buttons";
  auto& layers = core::Layer3DManager::getInstance();
  EXPECT_EQ(layers.alertLayer()->getChildByName("fightOverUI"), panel());
  ASSERT_TRUE(panel()->victory());
  ASSERT_FALSE(panel()->victory()->boxes().empty());
  // The experience bar's frame inside the screen.
  step("result_victory.png", ModuleName::HOME, {ModuleName::FIGHT}, {"fightoverBg", "fightoverExpBg"}, {"获得经验"},
       {panel()->replayButton(), panel()->closeButton()});
  EXPECT_EQ(notices, 1);

  // Replayed: both waves again, the page again, no second notice.
  tap(panel()->replayButton());
  // Checked before the next wait, because otherwise the old page, if still up, would satisfy it
  // and the replay would go untested.
  EXPECT_FALSE(panelUp()) << "the panel leaves for the replay";
  ASSERT_TRUE(pumpUntil([&] { return panelUp(); }));
  EXPECT_EQ(notices, 1);

  EXPECT_TRUE(battles_->verifyBattle());

  tap(panel()->closeButton());
  // This battle lies over home, so home being current would not prove that the battle has closed;
  // its own flag is waited for first.
  ASSERT_TRUE(pumpUntil([&] { return !fight_->isShow(); }));
  ASSERT_TRUE(shown(ModuleName::HOME));
  auto hud = ModuleManager::getModule(ModuleName::BOTTOMMENU, false);
  ASSERT_TRUE(hud && hud->isShow());
  step("result_closed_home.png", ModuleName::HOME, {ModuleName::BOTTOMMENU}, {"bg_main", "bottomBg"}, {});

  // A lost one, as the friends screen would open it.
  standin_->server().queueReply(
      "04042", platform::json::stringify(testsupport::BattleFixtures::lost(4)));
  humiliation();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pumpUntil([&] { return panelUp() && panel()->failure() && panel()->failure()->parent(); }));
  platform::DisplayObjectPtr equip;
  std::vector<platform::DisplayObjectPtr> shortcuts{panel()->closeButton()};
  // Only shortcuts that can be seen go to the screen check as usable. The equipment one is found
  // by its caption; if none matches, equip stays null and tap() fails the test.
  for (const auto& s : panel()->failure()->shortcuts()) {
    if (s.button->visible() && s.button->stage()) shortcuts.push_back(s.button);
    if (s.caption == "装备强化") equip = s.button;
  }
  step("result_defeat.png", ModuleName::HOME, {ModuleName::FIGHT}, {"fightoverRs4"}, {"装备强化"}, shortcuts);
  tap(equip);
  ASSERT_TRUE(shown(ModuleName::EQUIP));
  auto rec = testsupport::recording(ModuleName::EQUIP);
  ASSERT_TRUE(rec && !rec->opens.empty());
  EXPECT_EQ(rec->opens.back()["page"].toInt(), 0);
  EXPECT_FALSE(fight_->isShow());
  EXPECT_TRUE(hud->isShow());

  // A story stage from the stage list (recorded): the move bar's pick and start by taps, the win,
  // and the close back onto the stage list at the fought map and its stage.
  ModuleManager::registerModuleFactory(ModuleName::CHUANGDANG, [] {
    return core::Module::create<testsupport::RecordingModule>(ModuleName::CHUANGDANG);
  });
  ModuleManager::switchModule(ModuleName::CHUANGDANG);
  ASSERT_TRUE(shown(ModuleName::CHUANGDANG));
  // The battles before have already raised the counter, so the win is measured from here: from 2
  // it must go to 3.
  const int sentBefore = notices;
  // Unlike humiliation(), nothing enters the battle module first; the request alone has to bring
  // the battle up.
  core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 4}, {"act", 1}, {"map_id", 1}, {"node_id", 101}}));
  ASSERT_TRUE(pumpUntil([&] {
    return fight_->isShow() && Fight::fightCtrl &&
           Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING;
  }));
  ASSERT_TRUE(shown(ModuleName::FIGHT)) << "a stage battle replaces the stage list";
  auto bar = fight_->fightUI->startSkillBar();
  ASSERT_TRUE(bar && bar->stage());
  std::shared_ptr<modules::fight::StartSkillItem> pick;
  // Empty items and the move already chosen are passed over, so the tap must visibly change the
  // choice. The last match wins: with 11, 12 and 0 on the bar and 11 current, 12 is picked.
  for (const auto& item : bar->items())
    if (item->skillId != 0 && item->skillId != bar->currentSkillId()) pick = item;
  ASSERT_TRUE(pick);
  const int picked = pick->skillId;
  tap(pick);
  ASSERT_EQ(bar->currentSkillId(), picked);
  tap(bar->startButton());
  ASSERT_TRUE(pumpUntil([&] { return !standin_->server().log().requests("04002").empty(); }));
  EXPECT_EQ(standin_->server().log().requests("04002").back().request["skill_id"].toInt(), picked);
  // The page must have a parent as well as exist, since the same battle module has shown a defeat
  // page before.
  ASSERT_TRUE(pumpUntil([&] { return panelUp() && panel()->victory() && panel()->victory()->parent(); }))
      << "no victory page after the stage battle";
  EXPECT_EQ(notices, sentBefore + 1);
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  ASSERT_TRUE(shown(ModuleName::CHUANGDANG)) << current();
  auto list = testsupport::recording(ModuleName::CHUANGDANG);
  ASSERT_TRUE(list && !list->opens.empty());
  // The stage list is reopened with the map and stage of the request sent above, where they were
  // called map_id and node_id.
  EXPECT_EQ(list->opens.back()["mapId"].toInt(), 1);
  EXPECT_EQ(list->opens.back()["nodeId"].toInt(), 101);
  EXPECT_FALSE(fight_->isShow());
  // Fetched again, so the check does not depend on the earlier HUD object having outlived the
  // stage battle.
  hud = ModuleManager::getModule(ModuleName::BOTTOMMENU, false);
  ASSERT_TRUE(hud && hud->isShow());
  step("result_closed_stage_list.png", ModuleName::CHUANGDANG, {ModuleName::BOTTOMMENU}, {"bottomBg"}, {});
}

}  // namespace
