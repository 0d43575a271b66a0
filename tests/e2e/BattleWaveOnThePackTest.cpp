// The client logs in and comes home, then opens a battle over home as the friends screen does; both
// waves of the scenario's battle play by the real control loop on the generated pack: the cards
// enter, flip and act, the field is captured at the telling moments, and the battle ends once. A
// replay takes every card and buff icon from the pools.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <poll.h>
#include <set>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/BufferItem.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/Hero.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightUI.h"
#include "modules/home/Home.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/Start.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/fight/BattleWatch.h"
#include "support/runtime/WallSafety.h"
#include "support/display/RenderFixture.h"
#include "support/fight/FightFixture.h"
#include "support/fight/PanelShowings.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"
#include "utils/ObjectPoolMgr.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(image at * covered by image)~",
     R"~(a striking card is drawn over its target for the moment of the blow)~"},
};


using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using modules::fight::FightControl;
using modules::fight::FightModel;
using modules::fight::Hero;

class BattleWaveOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip in the base only marks the test, so this return is needed to stop the rest from being
    // built. TearDown still runs and then finds the pointers null.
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
  }
  void TearDown() override {
    // Null when SetUp was skipped or stopped at a failed assertion, since TearDown runs in those
    // cases too.
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    // The callbacks hold references to locals of the test body, which are gone by now. They must
    // be removed before the session is closed, or a message sent during shutdown would write to
    // dead variables.
    for (const auto& [ev, f] : listeners_) core::MessageManager::removeListener(ev, f);
    // The base TearDown is handed over as a step of the session's end instead of being called
    // here, so its place in the order is set by that sequence.
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  testsupport::battleSessionSteps([this] { OnThePackTest::TearDown(); }));
  }
  // Keeps the very function object that was registered, because TearDown has to pass the same one
  // to removeListener.
  void listen(const char* ev, std::function<void(const platform::Args&)> f) {
    auto cb = core::MsgFunc::anonymous(std::move(f));
    core::MessageManager::addListener(ev, cb);
    listeners_.emplace_back(ev, cb);
  }
  void noteCards() {
    // Only the address is kept, as the card's identity. Noting the same card again leaves the set
    // unchanged, so its size grows only when a new object appears.
    for (const auto& m : fight_->heroLayer->members) seen_.insert(m.get());
  }
  // Every buff icon made so far: those on the cards and those back in their pool.
  std::set<const void*> icons() const {
    // A set, so an icon met both on a card and in the pool counts once. Members that are not a
    // Hero are passed over, and a missing pool adds nothing.
    std::set<const void*> all;
    for (const auto& m : fight_->heroLayer->members)
      if (auto h = std::dynamic_pointer_cast<Hero>(m))
        for (const auto& b : h->_bufferList) all.insert(b.get());
    if (auto* pool = utils::ObjectPoolMgr::poolOf<modules::fight::BufferItem>())
      for (const auto& b : pool->getAll()) all.insert(b.get());
    return all;
  }
  void noteIcons() {
    for (const void* b : icons()) icons_.insert(b);
  }
  // Addresses for comparison only; they are never dereferenced and own nothing.
  std::set<const void*> seen_, icons_;
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  // Taps the centre of the object's bounds in stage coordinates: x 100 and width 40 give a tap at
  // x 120. A failed assertion here leaves only this helper, and the test body goes on.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  // The frames of the acting card's effects that are on screen now.
  std::vector<std::string> effectFrames() const {
    // Works by elimination: every frame of the acting cards' effect atlases is given to the screen
    // check as expected, and those it reports as missing are taken out. What remains is on screen.
    std::vector<std::string> names;
    auto& store = Fight::assetManager();
    std::set<std::string> res;
    for (const auto& m : fight_->heroLayer->members) {
      auto h = std::dynamic_pointer_cast<Hero>(m);
      if (!h || h->currStatus != 5 || !h->_atkSkillVo) continue;
      for (const auto* r : {&h->_atkSkillVo->atkStartEctRes, &h->_atkSkillVo->atkEctRes, &h->_atkSkillVo->hurtEctRes})
        if (!r->empty()) res.insert(*r);
    }
    testsupport::ScreenStep all;
    all.managers = {&store};
    for (const auto& r : res)
      if (auto atlas = store.getTextureAtlas(r))
        for (const auto& n : atlas->getNames()) all.textures.push_back(n);
    // No card is acting, or its atlases are not available yet. The empty result lets the caller's
    // pumpUntil try again.
    if (all.textures.empty()) return names;
    std::set<std::string> missing;
    // Cuts the frame name out of the problem line. The prefix "texture " is 8 characters long, so
    // in "texture hit3 ..." the next space is at 12 and substr(8, 4) gives "hit3".
    for (const auto& p : testsupport::screenProblems(render_->renderer(), *shell_->stage3D(), all))
      if (p.rfind("texture ", 0) == 0) missing.insert(p.substr(8, p.find(' ', 8) - 8));
    for (const auto& n : all.textures)
      if (!missing.count(n)) names.push_back(n);
    return names;
  }
  std::shared_ptr<Hero> actingCard(int atkType) const {
    for (const auto& m : fight_->heroLayer->members) {
      auto h = std::dynamic_pointer_cast<Hero>(m);
      // Only type 1 is told apart from the rest: actingCard(1) wants a skill of type 1, while
      // actingCard(2) accepts a skill of any other type, 3 included.
      if (h && h->currStatus == 5 && h->_atkSkillVo && (h->_atkSkillVo->atkType == 1) == (atkType == 1)) return h;
    }
    return nullptr;
  }
  // The step's check: the battle shown, the wave's portraits and names on screen.
  void step(const std::string& png, std::vector<std::string> textures, bool names = false) {
    testsupport::ScreenStep s;
    s.module = ModuleName::HOME;  // the battle opens over home
    s.shown = {ModuleName::FIGHT};
    // The speed button, while the battle shows it.
    if (auto f = std::dynamic_pointer_cast<Fight>(core::ModuleManager::getModule(ModuleName::FIGHT, false));
        f && f->fightUI && f->fightUI->speedBtn() && f->fightUI->speedBtn()->visible() && f->fightUI->speedBtn()->stage())
      s.uses = {f->fightUI->speedBtn()};
    // Expected names come from the model's current heroes: res 5 asks for "heroImg5", and id 12
    // with names on asks for "heroName12". A boss is left out of the portraits but not out of the
    // names.
    for (const auto& vo : FightModel::getInstance().heroList) {
      if (!vo->isBoss) textures.push_back("heroImg" + vo->res.toText());
      if (names) textures.push_back("heroName" + std::to_string(vo->id));
    }
    s.textures = textures;
    s.managers.push_back(&Fight::assetManager());
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), testsupport::allowing(s, kScreenFaults));
  }

  // Declared in the order they are built. Members still held at destruction go in reverse, so the
  // shell goes before the renderer it was started with.
  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
  std::shared_ptr<Fight> fight_;
  std::vector<std::pair<std::string, core::MsgFunc>> listeners_;
};

TEST_F(BattleWaveOnThePack, BothWavesPlayFromEntryToTheResult) {
  // Looks the module up afresh on each call and gives null until it exists, so it can be polled
  // from the first frame.
  auto loginScreen = [] {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    return start ? start->ui() : nullptr;
  };
  ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  // The mode is switched only when the panel did not open on login; an unconditional tap would
  // leave the login form.
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->account()->input());
  panel->account()->input()->typeText("u1001");
  tap(panel->password()->input());
  panel->password()->input()->typeText("abc123");
  tap(panel->loginButton());
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  // The login's teardown started the battle preload.
  auto& store = Fight::assetManager();
  ASSERT_TRUE(pumpUntil([&] { return !store.isLoading(); }));
  // The fixture table is parsed only if skill 11 is not there after the preload, so a table that
  // is already loaded stays in use.
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));

  std::vector<std::string> rounds;
  int ends = 0;
  // Registered before the battle is opened, so that the first round message, the reset to 0, is
  // recorded too.
  listen("30212", [&](const platform::Args& a) { rounds.push_back(a.at(0).toText()); });
  listen("30207", [&](const platform::Args&) { ++ends; });
  testsupport::PanelShowings panels;

  // What the friends screen does for a humiliation: the battle module first, then the request.
  ModuleManager::enterModule(ModuleName::FIGHT);
  core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 4}, {"act", 42}, {"pk_user_id", 7}}));
  fight_ = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  ASSERT_TRUE(pumpUntil([&] { return fight_ && fight_->isShow(); }));
  EXPECT_EQ(current(), ModuleName::HOME);
  const auto expected = FightModel::getInstance().battleRound;

  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
  noteCards();
  step("battle_wave_entries.png", {"heroBox3", "heroHpBlock"}, true);
  // Mid-move, once the move's effect shows.
  std::vector<std::string> nearFrames, farFrames;
  // The frames are assigned inside the condition, so the list handed to step is the one seen in
  // the same pass that ended the wait.
  ASSERT_TRUE(pumpUntil([&] { return actingCard(1) && !(nearFrames = effectFrames()).empty(); }));
  step("battle_wave_near.png", nearFrames);
  // The end of the wave also ends the wait, so a wave without a visible far attack fails at once
  // with the message below.
  ASSERT_TRUE(pumpUntil([&] { return (actingCard(2) && !(farFrames = effectFrames()).empty()) || ends > 0; }));
  ASSERT_FALSE(farFrames.empty()) << "the wave ended before a far attack showed its effect";
  step("battle_wave_far.png", farFrames);
  ASSERT_TRUE(pumpUntil([&] { return ends == 1; }));
  // The model's reset of the counter (round 0) comes first.
  std::vector<std::string> wave1{"0"};
  // With battle rounds 1, 2 and 3 the expected list is "0", "1", "2", "3". Comparing whole lists
  // also catches a round that is repeated, left out or out of order.
  for (const auto& a : expected.items()) wave1.push_back(a["rounds"].toText());
  EXPECT_EQ(rounds, wave1);

  noteIcons();
  // What the countdown sends; the boss wave follows.
  rounds.clear();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
  const auto expected2 = FightModel::getInstance().battleRound;
  noteCards();
  noteIcons();
  step("battle_wave_boss.png", {"heroBossBox", "heroHpBossBlock"});
  ASSERT_TRUE(pumpUntil([&] { return ends == 2; }));
  std::vector<std::string> wave2{"0"};
  for (const auto& a : expected2.items()) wave2.push_back(a["rounds"].toText());
  EXPECT_EQ(rounds, wave2);
  // Extra frames after the last end give a late second panel or a repeated end message time to
  // show in the counts below.
  frames(60);
  EXPECT_EQ(panels.count(), 1);
  EXPECT_TRUE(battles_->verifyBattle());
  EXPECT_EQ(ends, 2);

  // Played again, the battle takes its cards and buff icons from the pools.
  noteIcons();
  EXPECT_FALSE(icons_.empty()) << "the fixture shows no buff icon";
  // Both totals are taken before the replay and serve as the baseline for the comparison after it.
  const std::size_t knownCards = seen_.size(), knownIcons = icons_.size();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_REPLAY);
  // The condition collects on every pass, not just at the end, so cards and icons that come and go
  // during the replay are noted as well.
  ASSERT_TRUE(pumpUntil([&] {
    noteCards();
    noteIcons();
    return ends == 3;
  }));
  // Equal sizes mean the replay brought no unknown address: with 12 known cards, one freshly made
  // card would give 13.
  EXPECT_EQ(seen_.size(), knownCards);
  EXPECT_EQ(icons_.size(), knownIcons);
}

}  // namespace
