// Both waves of the scenario's battle played by the real control loop on the generated pack: the
// cards enter, flip and act, the field is captured at the telling moments, and the battle ends once.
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
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/Hero.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightUI.h"
#include "modules/start/Start.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/fight/FightFixture.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"
#include "utils/ObjectPoolMgr.h"

namespace {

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
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("battle");
    ASSERT_TRUE(standin_->running());
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    for (const auto& [ev, f] : listeners_) core::MessageManager::removeListener(ev, f);
    core::net::GameNet::dispose();
    shell_.reset();
    Fight::fightCtrl.reset();
    Fight::assetManager().purge();
    OnThePackTest::TearDown();
    data::DataManager::reset();
    data::SkillDB::getInstance().clear();
    standin_.reset();
    storage_.reset();
    render_.reset();
  }
  bool pumpUntil(const std::function<bool()>& pred, int realMs = 8000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    for (;;) {
      platform::PollRegistry::instance().pollAll();
      if (pred()) return true;
      frame();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      ::poll(nullptr, 0, 1);
    }
  }
  void listen(const char* ev, std::function<void(const platform::Args&)> f) {
    auto cb = core::MsgFunc::anonymous(std::move(f));
    core::MessageManager::addListener(ev, cb);
    listeners_.emplace_back(ev, cb);
  }
  void noteCards() {
    for (const auto& m : fight_->heroLayer->members) seen_.insert(m.get());
  }
  std::set<const void*> seen_;
  std::shared_ptr<Hero> actingCard(int atkType) const {
    for (const auto& m : fight_->heroLayer->members) {
      auto h = std::dynamic_pointer_cast<Hero>(m);
      if (h && h->currStatus == 5 && h->_atkSkillVo && (h->_atkSkillVo->atkType == 1) == (atkType == 1)) return h;
    }
    return nullptr;
  }
  // The step's check: the battle shown, the wave's portraits and names on screen.
  void step(const std::string& png, std::vector<std::string> textures, bool names = false) {
    testsupport::ScreenStep s;
    auto cur = ModuleManager::getCurrentModule();
    s.module = cur ? cur->Name() : std::string();
    s.shown = {ModuleName::FIGHT};
    for (const auto& vo : FightModel::getInstance().heroList) {
      if (!vo->isBoss) textures.push_back("heroImg" + vo->res.toText());
      if (names) textures.push_back("heroName" + std::to_string(vo->id));
    }
    s.textures = textures;
    s.managers.push_back(&Fight::assetManager());
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), s);
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::shared_ptr<Fight> fight_;
  std::vector<std::pair<std::string, core::MsgFunc>> listeners_;
};

TEST_F(BattleWaveOnThePack, BothWavesPlayFromEntryToTheResult) {
  ASSERT_TRUE(pumpUntil([&] { return shell_->startupDone(); }));
  data::DataManager::setData("hero_data", platform::json::parse(R"({"data":{"hero":[{"id":"9001","hero_id":"101",
      "hero_ico":"101","is_main":"1","is_fight":"1","action_skill":"11"}]}})").value);
  ASSERT_TRUE(data::EffectDB::getInstance().parseFromSharedAssets());
  data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  modules::start::Start::fightPreloadRes();
  auto& store = Fight::assetManager();
  ASSERT_TRUE(pumpUntil([&] { return !store.isLoading(); }));

  std::vector<std::string> rounds;
  int ends = 0;
  listen("30212", [&](const platform::Args& a) { rounds.push_back(a.at(0).toText()); });
  listen("30207", [&](const platform::Args&) { ++ends; });

  conf::GameConfig::HOST = "127.0.0.1";
  conf::GameConfig::PORT = standin_->gamePort();
  auto& sock = core::net::GameNet::getinstance();
  sock.connect(conf::GameConfig::HOST, conf::GameConfig::PORT);
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  sock.sendMsg(platform::Value::object({{"mod", 4}, {"act", 10}, {"pk_user_id", 7}}));
  fight_ = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  ASSERT_TRUE(pumpUntil([&] { return fight_ && fight_->isShow(); }));
  const auto expected = FightModel::getInstance().battleRound;

  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
  noteCards();
  step("battle_wave_entries.png", {"heroBox3", "heroHpBlock"}, true);
  ASSERT_TRUE(pumpUntil([&] { return actingCard(1) != nullptr; }));
  frames(6);
  step("battle_wave_near.png", {});
  ASSERT_TRUE(pumpUntil([&] { return actingCard(2) != nullptr || ends > 0; }));
  if (actingCard(2)) {
    frames(2);
    step("battle_wave_far.png", {});
  }
  ASSERT_TRUE(pumpUntil([&] { return ends == 1; }));
  // The model's reset of the counter (round 0) comes first.
  std::vector<std::string> wave1{"0"};
  for (const auto& a : expected.items()) wave1.push_back(a["rounds"].toText());
  EXPECT_EQ(rounds, wave1);

  // What the countdown sends; the boss wave follows.
  rounds.clear();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
  const auto expected2 = FightModel::getInstance().battleRound;
  noteCards();
  step("battle_wave_boss.png", {"heroBossBox", "heroHpBossBlock"});
  ASSERT_TRUE(pumpUntil([&] { return ends == 2; }));
  std::vector<std::string> wave2{"0"};
  for (const auto& a : expected2.items()) wave2.push_back(a["rounds"].toText());
  EXPECT_EQ(rounds, wave2);
  frames(60);
  EXPECT_EQ(std::count(fight_->fightUI->calls.begin(), fight_->fightUI->calls.end(), "showBattleOver"), 1);
  EXPECT_EQ(ends, 2);

  // Played again, the battle takes its cards from the pool.
  const std::size_t known = seen_.size();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_REPLAY);
  ASSERT_TRUE(pumpUntil([&] { return ends == 3; }));
  noteCards();
  EXPECT_EQ(seen_.size(), known);
}

}  // namespace
