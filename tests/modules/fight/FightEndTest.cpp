// The end of a battle (end plots, the boss event's own panel), the fight music, exits while
// something of the battle still waits, and the toast of a refused start.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/GatewayDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/talk/Talk.h"
#include "platform/audio/AudioEngine.h"
#include "platform/value/Json.h"
#include "support/audio/RecordingAudio.h"
#include "support/fight/FightFixture.h"

namespace {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::fight::Fight;
using modules::fight::FightModel;
using platform::Value;
using testsupport::BattleFixtures;

// The plot dialogue, played by a module that records the plots it was asked for.
class RecordingTalk : public core::Module, public modules::talk::ITalk {
 public:
  RecordingTalk() : core::Module(ModuleName::TALK) {}
  void story(int plotId) override { plots.push_back(plotId); }
  std::vector<int> plots;
};

// Battles fought in a story stage or a dungeon node. Whether an end plot plays depends on the
// node's progress record, which lives in shared models: gatewayList for story stages and npcUserDB
// for dungeons. Both are emptied on the way out so that no record reaches another test.
class FightEnd : public testsupport::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    ModuleManager::registerModuleFactory(ModuleName::TALK, [] { return core::Module::create<RecordingTalk>(); });
    data::GatewayDB::getInstance().parse(fixture("socket/07003.json"));
    auto& fb = modules::fuben::FubenModel::getInstance();
    fb.dispose();
    fb.parseNpcData(fixture("tables/t28_dungeon_node.json"));
  }
  void TearDown() override {
    modules::chuangdang::ChuangdangModel::getInstance().gatewayList = Value::object();
    modules::fuben::FubenModel::getInstance().dispose();
    FightTest::TearDown();
  }
  // May be null while there is no talk module; plots() reads that as no plot played.
  std::shared_ptr<RecordingTalk> talk() const {
    return std::dynamic_pointer_cast<RecordingTalk>(ModuleManager::getModule(ModuleName::TALK, false));
  }
  std::vector<int> plots() const { return talk() ? talk()->plots : std::vector<int>{}; }
  // Result panels shown since the last battle began.
  int panels() { return panelShowings() - panelsBefore_; }
  // Baseline for panels(). panelShowings() goes on counting, so this is moved forward whenever a
  // count should begin anew.
  int panelsBefore_ = 0;

  // A members-first battle to its script: the start reply, the move bar's start, the script in.
  void playMembersFirst(int startAct, const char* scriptId, const Value& whole) {
    // Queued ahead, so that the script is waiting when the chosen move asks for it.
    standin().server().queueReply(scriptId, platform::json::stringify(BattleFixtures::script(whole)));
    request(4, startAct, Value::object({{"map_id", 1}, {"node_id", 101}, {"index", 5}}));
    ASSERT_TRUE(waitShown());
    // The loop keeps its state between battles: wait for this script's release.
    auto released = std::make_shared<int>(0);
    const auto heard = core::MsgFunc::anonymous([released](const platform::Args& a) {
      *released += !a.empty() && a[0].toInt() == modules::fight::FightControl::STATUS_HIDE_FIRSTNAME;
    });
    // The listener goes in before the move is chosen, so that a release sent while the choice is
    // handled is heard too.
    MessageManager::addListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS, heard);
    const bool chosen = chooseMove();
    const bool ok = chosen && pumpUntil([&] { return *released == 1; });
    // Taken off before the checks: a failed ASSERT returns from here at once and would leave the
    // listener behind for later battles.
    MessageManager::removeListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS, heard);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(ok) << *released << " releases of the script";
    panelsBefore_ = panelShowings();
  }
  // Plays the waves before the last through their countdowns, then ends the last one.
  void endLastWave() {
    // With two waves this runs once, for w = 1: it ends the first wave, cuts its countdown short
    // with the next-battle event and waits until the second wave is on the field. With a single
    // wave it does not run.
    for (int w = 1; w < FightModel::getInstance().totalBattleNums; ++w) {
      MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
      MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
      ASSERT_TRUE(pumpUntil([&] { return waveOnField() && FightModel::getInstance().nowBattleNums == w; }));
    }
    panelsBefore_ = panelShowings();
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  }
};

// One way for a battle to end. isPass is the text in the progress record, "0" before the first
// clear; victory 1 is a win, 4 and 5 are losses; plot says whether an end plot is expected.
struct EndCase {
  const char* name;
  bool dungeon;
  bool record;        // a progress record of the node exists
  const char* isPass;
  int victory;
  int cellType;       // gridType of the cell fought (dungeon)
  bool plot;
};

// The plot needs all of these at once: a record, is_pass still "0", victory 1 and, in a dungeon,
// cell type 3. The rows without a plot each break one of these conditions.
const EndCase kEnds[] = {
    {"story first clear", false, true, "0", 1, 0, true},
    {"story second clear", false, true, "1", 1, 0, false},
    {"story lost", false, true, "0", 4, 0, false},
    {"story lost another way", false, true, "0", 5, 0, false},
    {"story without a record", false, false, "0", 1, 0, false},
    {"dungeon final cell", true, true, "0", 1, 3, true},
    {"dungeon other cell", true, true, "0", 1, 1, false},
    {"dungeon passed node", true, true, "1", 1, 3, false},
    {"dungeon without a record", true, false, "0", 1, 3, false},
};

TEST_F(FightEnd, EndPlotOnlyOnAWonFirstClearThenThePanelAfterThePlot) {
  for (const auto& c : kEnds) {
    SCOPED_TRACE(c.name);
    auto& stages = modules::chuangdang::ChuangdangModel::getInstance();
    auto& fb = modules::fuben::FubenModel::getInstance();
    // The models outlive a case, so both kinds of record are emptied first, or a record from an
    // earlier case would turn up in one that should have none.
    stages.gatewayList = Value::object();
    fb.npcUserDB = Value::array();
    const Value record = Value::object({{"node_id", "101"}, {"is_pass", c.isPass}});
    if (c.record && !c.dungeon) stages.gatewayList.set("1", Value::array({record}));
    if (c.record && c.dungeon) fb.npcUserDB.push(record);
    fb.npcId = 101;
    fb.gridList = Value::array();
    // Index 5 in the request means the cell at position 4 here. The other four keep type 1, so
    // reading a neighbouring cell would lose the plot in the final-cell case.
    for (int i = 0; i < 5; ++i) fb.gridList.push(Value::object({{"gridType", i == 4 ? c.cellType : 1}}));
    // The talk module is kept between cases and would still list the earlier plots.
    if (talk()) talk()->plots.clear();

    const Value whole = c.victory == 1 ? BattleFixtures::whole() : BattleFixtures::lost(c.victory);
    if (c.dungeon)
      playMembersFirst(37, "04038", whole);
    else
      playMembersFirst(1, "04002", whole);
    endLastWave();
    if (c.plot) {
      EXPECT_EQ(plots(), std::vector<int>{501});
      EXPECT_EQ(panels(), 0);
      MessageManager::dispatch(ModuleMsgEvent::PLOT_TALK_FINISH);
    } else {
      EXPECT_TRUE(plots().empty());
    }
    EXPECT_EQ(panels(), 1);
    // A later plot end belongs to someone else.
    MessageManager::dispatch(ModuleMsgEvent::PLOT_TALK_FINISH);
    EXPECT_EQ(panels(), 1);
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  }
}

TEST_F(FightEnd, AReplayOfAFirstClearShowsThePanelAtOnce) {
  // The test does not mark the stage as passed after the first win, so it is the replay, and not
  // the record, that has to hold back a second plot.
  modules::chuangdang::ChuangdangModel::getInstance().gatewayList.set(
      "1", Value::array({Value::object({{"node_id", "101"}, {"is_pass", "0"}})}));
  playMembersFirst(1, "04002", BattleFixtures::oneWave());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  ASSERT_EQ(plots(), std::vector<int>{501});
  MessageManager::dispatch(ModuleMsgEvent::PLOT_TALK_FINISH);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY);
  // 250 ms outlasts the 200 ms wait between the replay event and the restart.
  frame(250);
  panelsBefore_ = panelShowings();
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  EXPECT_EQ(plots(), std::vector<int>{501});
  EXPECT_EQ(panels(), 1);
}

TEST_F(FightEnd, BossEventBossEndsOnItsOwnPanelOnTheAlertLayer) {
  // The reply to the start request carries the whole script here, so there is no move to choose
  // first.
  standin().server().queueReply("04061", platform::json::stringify(BattleFixtures::oneWave()));
  request(4, 61);
  ASSERT_TRUE(waitShown());
  panelsBefore_ = panelShowings();
  auto& layers = core::Layer3DManager::getInstance();
  // The layer may already hold something, so the test looks for one child more and not for a fixed
  // number.
  const int before = layers.getAlertLayerChildNums();
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  auto panel = std::dynamic_pointer_cast<modules::activity::guangmingding::Failure>(fight()->failure);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->parent(), layers.alertLayer().get());
  EXPECT_EQ(layers.getAlertLayerChildNums(), before + 1);
  EXPECT_EQ(panel->x(), 5);
  EXPECT_EQ(panel->y(), 72);
  EXPECT_EQ(panel->filled, 1);
  // The usual result panel must stay away, as the boss event's panel takes its place.
  EXPECT_EQ(panels(), 0);
  EXPECT_FALSE(fight()->fightUI->battleOverShown());
  EXPECT_TRUE(plots().empty());
}

// ---------------------------------------------------------------- music

class FightMusic : public testsupport::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    audio = testsupport::RecordingAudio::install();
    core::SoundManager::getInstance().reset();
  }
  // The sound manager, the audio backend and Global::nowMusic are shared by the whole process. If
  // nowMusic still named the battle music, the next battle would take it as already current and
  // start none.
  void TearDown() override {
    core::SoundManager::getInstance().reset();
    platform::audio::AudioEngine::instance().setBackend(nullptr);
    core::Global::nowMusic.clear();
    FightTest::TearDown();
  }
  std::shared_ptr<testsupport::RecordingAudio> audio;
};

TEST_F(FightMusic, FightMusicFadesInOverTheSceneMusicAndIsNotRestartedByTheNextBattle) {
  const std::string scene(core::SoundName::MainMusic), battle(core::SoundName::Battle);
  core::SoundManager::getInstance().playByPath(scene, -1, core::SoundName::MusicVolume);
  core::Global::nowMusic = scene;
  auto* town = audio->last();
  ASSERT_TRUE(town && town->playing);

  request(4, 10);
  ASSERT_TRUE(waitShown());
  EXPECT_EQ(core::Global::nowMusic, battle);
  auto voices = audio->voicesOf(battle);
  ASSERT_EQ(voices.size(), 1u);
  auto* fightVoice = voices[0];
  EXPECT_EQ(fightVoice->plays, -1);
  EXPECT_NEAR(fightVoice->volume, 0.0, 1e-3);
  // The checks fall 500, 1100, 1500 and 3100 ms after the start. The volumes fit a scene fade-out
  // of one second and a battle fade-in of about three: half at 1500 ms, full by 3100 ms.
  frame(500);
  EXPECT_NEAR(town->volume, 0.5, 0.05);
  frame(600);
  EXPECT_FALSE(town->playing);
  frame(400);
  EXPECT_NEAR(fightVoice->volume, 0.5, 0.05);
  frame(1600);
  EXPECT_NEAR(fightVoice->volume, 1.0, 1e-9);

  // A dungeon battle's exit leaves the music as it is; the next battle finds it current.
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  // Read after the exit, so a voice started by the second battle would raise the count.
  const auto started = audio->started();
  request(4, 16);
  ASSERT_TRUE(waitShown());
  EXPECT_EQ(audio->started(), started);
  EXPECT_TRUE(fightVoice->playing);
}

// ---------------------------------------------------------------- exits while something waits

class FightWaits : public testsupport::FightTest {
 protected:
  bool barUp() const {
    auto bar = testsupport::recording(ModuleName::LOADINGBAR);
    return bar && bar->isShow();
  }
};

TEST_F(FightWaits, ABattleStartedDuringAnAwaitedUploadShowsOnlyWhenTheStoreSendsItsWaitEvent) {
  holdAwaitedUpload();
  int waits = 0;
  MessageManager::addListener(ModuleMsgEvent::FIGHT_RESLOAD_OK,
                              core::MsgFunc::anonymous([&](const platform::Args&) { ++waits; }));
  request(4, 10);
  // The module counts as shown while the upload is still held, so modShows is what tells whether
  // the battle has really appeared. The fifty frames after this give a showing that comes too
  // early time to happen.
  ASSERT_TRUE(pumpUntil([&] { return fight()->isShow(); }));
  pumpFrames(50);
  EXPECT_EQ(modShows, 0);
  EXPECT_TRUE(fight()->isShow());
  EXPECT_TRUE(barUp());
  endAwaitedUpload();
  ASSERT_TRUE(pumpUntil([&] { return modShows == 1; }));
  EXPECT_EQ(waits, 1);
  EXPECT_FALSE(barUp());
}

TEST_F(FightWaits, ExitDuringTheWaitEventLeavesNothingToShow) {
  holdAwaitedUpload();
  request(4, 10);
  ASSERT_TRUE(pumpUntil([&] { return fight()->isShow(); }));
  pumpFrames(20);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  // The upload ends only after the exit, and the frames pumped next would let a late wait event
  // bring the closed battle up.
  endAwaitedUpload();
  pumpFrames(50);
  EXPECT_EQ(modShows, 0);
  EXPECT_FALSE(fight()->isShow());
  // This also holds when no UI was built, in which case fightUI is null.
  EXPECT_FALSE(fight()->fightUI && fight()->fightUI->parent());
}

TEST_F(FightWaits, ExitDuringAnEndPlotShowsNoPanelWhenThePlotEnds) {
  // This fixture sets up neither a talk module nor a progress record, so the test provides what
  // the end plot needs and empties the record again at the end.
  ModuleManager::registerModuleFactory(ModuleName::TALK, [] { return core::Module::create<RecordingTalk>(); });
  data::GatewayDB::getInstance().parse(fixture("socket/07003.json"));
  auto& stages = modules::chuangdang::ChuangdangModel::getInstance();
  stages.gatewayList = Value::object({{"1", Value::array({Value::object({{"node_id", "101"}, {"is_pass", "0"}})})}});
  standin().server().queueReply("04002", platform::json::stringify(BattleFixtures::script(BattleFixtures::oneWave())));
  request(4, 1);
  ASSERT_TRUE(waitShown());
  ASSERT_TRUE(chooseMove());
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() == 6; }));
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  auto t = std::dynamic_pointer_cast<RecordingTalk>(ModuleManager::getModule(ModuleName::TALK, false));
  ASSERT_TRUE(t && t->plots.size() == 1u);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  // The baseline is read after the exit, so only the late end of the plot can change the count.
  const int before = panelShowings();
  MessageManager::dispatch(ModuleMsgEvent::PLOT_TALK_FINISH);
  EXPECT_EQ(panelShowings(), before);
  EXPECT_FALSE(fight()->fightUI->battleOverShown());
  stages.gatewayList = Value::object();
}

// ---------------------------------------------------------------- refused start

TEST_F(FightWaits, ARefusedStartShowsItsErrTextAsReceived) {
  // The box has to exist before the request goes out, so that it is there when the refusal comes
  // back.
  auto box = modules::common::PublicMsgBox::create();
  // Chinese text, a counter and font markup together show that the message is not cut, replaced or
  // stripped on its way to the box.
  const std::string err = "今日挑战次数已用完 (0/5) <font color='#ff0000'>VIP</font>";
  standin().server().queueRefusal("04061", err);
  request(4, 61);
  ASSERT_TRUE(pumpUntil([&] { return !box->boxes().empty(); }));
  ASSERT_EQ(box->boxes().size(), 1u);
  EXPECT_EQ(box->boxes()[0]->msg, err);
  EXPECT_FALSE(barUp());
  EXPECT_FALSE(fight()->isShow());
}

}  // namespace
