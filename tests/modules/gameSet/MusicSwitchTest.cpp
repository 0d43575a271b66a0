// The music and sound switches against the audio engine (recording backend, virtual clock): music
// off fades the playing track out over 1 s and keeps its name, later tracks play silently, music
// on starts the scene music looping from silence over 3 s, and the sound switch touches nothing.
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "modules/gameSet/GameSetFixture.h"
#include "modules/gameSet/SoundSettings.h"
#include "modules/start/logic/SoundAtLogin.h"
#include "platform/audio/AudioEngine.h"
#include "support/audio/RecordingAudio.h"

using modules::gameSet::SoundSettings;
using platform::Value;

namespace {

const std::string kScene = "./sound/SceneMusic.mp3";

class MusicSwitchTest : public gameset_test::GameSetFixture {
 protected:
  void SetUp() override {
    GameSetFixture::SetUp();
    audio = testsupport::RecordingAudio::install();
    sm.reset();
  }
  void TearDown() override {
    sm.reset();
    platform::audio::AudioEngine::instance().setBackend(nullptr);
    GameSetFixture::TearDown();
  }
  // The login with no settings file: the scene music fades in and is playing at full volume.
  testsupport::RecordingAudio::Voice* loginMusic() {
    modules::start::logic::SoundAtLogin::apply();
    frame(3100);
    auto* v = audio->last();
    EXPECT_TRUE(v && v->playing && v->volume == 1.0);
    return v;
  }
  void tapSwitch(std::size_t row) { tapOn(*ui->rows()[row]->_switchBox->_img); }

  std::shared_ptr<testsupport::RecordingAudio> audio;
  core::SoundManager& sm = core::SoundManager::getInstance();
};

}  // namespace

TEST_F(MusicSwitchTest, MusicOffFadesTheTrackOutOverOneSecondAndLaterTracksPlaySilently) {
  auto* track = loginMusic();
  ASSERT_TRUE(track);
  ASSERT_EQ(storage->read(data::ClientDataManager::MUSIC_CONFIG_FILE), "");  // reading made it, empty
  open();
  ASSERT_TRUE(ui->rows()[0]->_switchBox->_status);
  tapSwitch(0);
  EXPECT_FALSE(ui->rows()[0]->_switchBox->_status);
  const Value f = file();
  EXPECT_EQ(f["music"].toInt(), 0);
  EXPECT_EQ(f["sound"].toInt(), 1);
  EXPECT_EQ(f["fight"].toInt(), 1);
  EXPECT_EQ(core::SoundName::MusicVolume, 0);
  EXPECT_EQ(core::Global::nowMusic, kScene);  // the name stays, only the sound goes
  EXPECT_FALSE(sm.isPlaying(kScene));

  frame(500);
  EXPECT_TRUE(track->playing);
  EXPECT_NEAR(track->volume, 0.5, 1e-6);
  frame(500);
  EXPECT_FALSE(track->playing);
  EXPECT_NEAR(track->volume, 0.0, 1e-9);

  // Callers pass MusicVolume: a later track plays, silently.
  sm.playByPath("./sound/fightMusic.mp3", -1, core::SoundName::MusicVolume);
  auto* later = audio->last();
  ASSERT_NE(later, track);
  EXPECT_TRUE(later->playing);
  EXPECT_EQ(later->volume, 0.0);
  frames(30);
  EXPECT_EQ(later->volume, 0.0);
}

TEST_F(MusicSwitchTest, MusicOnPlaysTheSceneMusicLoopingAndRisingFromSilenceOverThreeSeconds) {
  writeFile(R"({"music":0,"sound":1,"fight":1})");
  modules::start::logic::SoundAtLogin::apply();
  EXPECT_EQ(audio->started(), 0u);  // music off at login: nothing starts
  open();
  ASSERT_FALSE(ui->rows()[0]->_switchBox->_status);
  tapSwitch(0);
  EXPECT_EQ(file()["music"].toInt(), 1);
  EXPECT_EQ(core::SoundName::MusicVolume, -1);
  EXPECT_EQ(core::Global::nowMusic, kScene);
  ASSERT_EQ(audio->started(), 1u);
  auto* v = audio->last();
  EXPECT_EQ(v->sound, kScene);
  EXPECT_EQ(v->plays, -1);
  EXPECT_EQ(v->volume, 0.0);
  frame(1500);
  EXPECT_NEAR(v->volume, 0.5, 1e-6);
  frame(1500);
  EXPECT_NEAR(v->volume, 1.0, 1e-9);
  frames(60);
  EXPECT_TRUE(v->playing);
  EXPECT_TRUE(sm.isPlaying(kScene));
}

TEST_F(MusicSwitchTest, OffThenOnAgainLeavesOneTrackPlaying) {
  auto* first = loginMusic();
  open();
  tapSwitch(0);
  frame(400);  // mid fade, past the box's press
  tapSwitch(0);
  frame(1000);
  EXPECT_FALSE(first->playing);  // its fade-out ran on
  std::vector<testsupport::RecordingAudio::Voice*> playing = audio->playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->sound, kScene);
  EXPECT_EQ(file()["music"].toInt(), 1);
}

TEST_F(MusicSwitchTest, MusicOnReplacesATrackThatPlaysSilentlyUnderTheOldName) {
  writeFile(R"({"music":0,"sound":1,"fight":1})");
  modules::start::logic::SoundAtLogin::apply();
  // A track started while music was off: it plays at volume 0.
  core::Global::nowMusic = "./sound/gridMusic.mp3";
  sm.playByPath(core::Global::nowMusic, -1, core::SoundName::MusicVolume);
  auto* silent = audio->last();
  open();
  tapSwitch(0);
  EXPECT_FALSE(silent->playing);
  ASSERT_EQ(audio->playing().size(), 1u);
  EXPECT_EQ(audio->playing()[0]->sound, kScene);
}

TEST_F(MusicSwitchTest, MusicOffWithNothingPlayingStopsNothing) {
  open();
  tapSwitch(0);
  EXPECT_EQ(core::SoundName::MusicVolume, 0);
  EXPECT_TRUE(core::Global::nowMusic.empty());
  EXPECT_EQ(audio->started(), 0u);
  EXPECT_EQ(file()["music"].toInt(), 0);
}

TEST_F(MusicSwitchTest, SoundAndFightSwitchesTouchNothingPlaying) {
  auto* track = loginMusic();
  const std::size_t logged = track->volumeLog.size();
  open();
  struct Case {
    std::size_t row;
    const char* key;
  } cases[] = {{1, "sound"}, {2, "fight"}};
  for (const auto& c : cases) {
    tapSwitch(c.row);
    frame(400);
    EXPECT_EQ(file()[c.key].toInt(), 0) << c.key;
    tapSwitch(c.row);
    frame(400);
    EXPECT_EQ(file()[c.key].toInt(), 1) << c.key;
  }
  EXPECT_EQ(core::SoundName::SoundVolume, -1);
  EXPECT_TRUE(core::Config::fubenFight);
  EXPECT_TRUE(track->playing);
  EXPECT_EQ(track->volume, 1.0);
  EXPECT_EQ(audio->started(), 1u);
  // Any volume applied since is the same full volume.
  for (std::size_t i = logged; i < track->volumeLog.size(); ++i) EXPECT_EQ(track->volumeLog[i].second, 1.0);
  EXPECT_EQ(file()["music"].toInt(), 1);
}

TEST_F(MusicSwitchTest, EachSwitchAppliesItsOwnGlobal) {
  open();
  tapSwitch(1);
  EXPECT_EQ(core::SoundName::SoundVolume, 0);
  EXPECT_EQ(core::SoundName::MusicVolume, -1);
  tapSwitch(2);
  EXPECT_FALSE(core::Config::fubenFight);
  EXPECT_EQ(core::SoundName::SoundVolume, 0);
  const Value f = file();
  EXPECT_EQ(f["music"].toInt(), 1);
  EXPECT_EQ(f["sound"].toInt(), 0);
  EXPECT_EQ(f["fight"].toInt(), 0);
}
