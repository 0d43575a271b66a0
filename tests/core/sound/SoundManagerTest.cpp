/*
 * Checks the sound manager's record of active sounds against the voices that really play. A
 * recording back end stands in for the mixer and lets a test end a voice by hand; the manager
 * notices ends and moves fades only when a virtual frame runs, so a check after either needs a
 * frame first. The manager and the resource tables are shared by the process and are reset around
 * each test. The last two tests switch to the real mixer.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/loader/DisplayLoader.h"
#include "platform/assets/Fetcher.h"
#include "platform/package/Package.h"
#include "support/assets/TempAppDir.h"
#include "support/audio/RecordingAudio.h"
#include "support/runtime/VirtualTime.h"

using core::SoundCallback;
using core::SoundManager;
using core::SoundName;

namespace {
class SoundManagerTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    audio = testsupport::RecordingAudio::install();
    sm.reset();
    core::ResourceManager::reset();
    platform::package::PackageWriter w("fight");
    // Three bytes are not a playable sound but do for the recording back end; the tests on the
    // real mixer supply WAV data instead.
    for (auto name : SoundName::Definitions) w.definition(std::string(name), "sound", {1, 2, 3});
    // The lookup goes by the name "Fight_1", which needs both its data and its type filed.
    core::ResourceManager::RES_DATA["Fight_1"].package = platform::package::Package::parse(w.write());
    core::ResourceManager::RES_TYPE["Fight_1"] = std::string(core::ResourceManager::PACKAGE_TYPE);
    // As a volume, -1 asks for the manager's default, whereas 0 is a real volume and means
    // silence.
    SoundName::MusicVolume = -1;
    SoundName::SoundVolume = -1;
  }
  void TearDown() override {
    sm.reset();
    core::ResourceManager::reset();
    platform::audio::AudioEngine::instance().setBackend(nullptr);
    VirtualTimeTest::TearDown();
  }
  // The counter is captured by reference, so it must live as long as the manager may still call
  // back.
  SoundCallback counter(int& n) {
    return SoundCallback::anonymous([&n] { ++n; });
  }
  std::shared_ptr<testsupport::RecordingAudio> audio;
  SoundManager& sm = SoundManager::getInstance();
  const std::string boss = std::string(SoundName::BoxBoss);
};
}  // namespace

TEST_F(SoundManagerTest, ReplacingKeepsTheOldChannelPlayingAndItsEndDropsTheName) {
  sm.playByName(boss);
  sm.playByName(boss);
  auto voices = audio->voicesOf(boss);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0]->playing);
  // There is one record per name. The second play points it at the second voice and leaves the
  // first voice running without a record.
  EXPECT_EQ(sm.getActiveChannel(boss)->voice(), voices[1]->id);
  audio->end(voices[0]->id);
  frame();
  // The end is matched by name and not by voice, so the old voice takes away the record that
  // belonged to the new one.
  EXPECT_FALSE(sm.isPlaying(boss));  // although the second still plays
  EXPECT_TRUE(voices[1]->playing);

  sm.playByName(boss);
  // The last argument forbids a second start while the name is recorded. Two voices came from the
  // first plays and one from the line above, so the total stays at 3.
  sm.playByName(boss, 1, -1, 0, {}, false);
  EXPECT_EQ(audio->voicesOf(boss).size(), 3u);
}

TEST_F(SoundManagerTest, EndlessMusicStaysRecordedAndAFadingStopFreesTheNameAtOnce) {
  const std::string music(SoundName::MainMusic);
  sm.playByPath(music, -1);
  auto* v = audio->last();
  EXPECT_EQ(v->plays, -1);
  frames(10);
  EXPECT_TRUE(sm.isPlaying(music));
  // The record goes at once, but the voice fades over one second: at 500 ms the volume is 0.5 and
  // it still plays, at 1000 ms it stops.
  sm.stop(music, 1);
  EXPECT_FALSE(sm.isPlaying(music));
  frame(500);
  EXPECT_TRUE(v->playing);
  EXPECT_NEAR(v->volume, 0.5, 1e-9);
  frame(500);
  EXPECT_FALSE(v->playing);
  // Stopping an unknown name has no effect.
  sm.stop("never played");
}

TEST_F(SoundManagerTest, CallbacksFollowTheLoopCount) {
  struct Case {
    int loop;
    int callsAfterEnd;
    bool recordedAfterEnd;
  } cases[] = {{1, 1, false}, {3, 1, false}, {0, 0, true}};
  for (const auto& c : cases) {
    // Drops what the case before left behind, since its counter no longer exists.
    sm.reset();
    int calls = 0;
    sm.playByName(boss, c.loop, -1, 0, counter(calls));
    audio->end(audio->last()->id);
    frame();
    // The second frame shows that the callback is not called again.
    frame();
    EXPECT_EQ(calls, c.callsAfterEnd) << c.loop;
    EXPECT_EQ(sm.isPlaying(boss), c.recordedAfterEnd) << c.loop;
  }
}

// The callback belongs to the name. The second play brings none and leaves the first one in place;
// whichever voice ends first uses it up, here the second voice, so the later end of the first
// voice calls nothing.
TEST_F(SoundManagerTest, ASecondPlayWithoutCallableKeepsTheFirstOnesForTheFirstEnd) {
  int calls = 0;
  sm.playByName(boss, 1, -1, 0, counter(calls));
  sm.playByName(boss);
  auto voices = audio->voicesOf(boss);
  audio->end(voices[1]->id);
  frame();
  EXPECT_EQ(calls, 1);
  audio->end(voices[0]->id);
  frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(SoundManagerTest, VolumesDefaultsSwitchesAndGlobalVolume) {
  sm.defaultVolume = 0.6;
  sm.playByName(boss, 1, -1);
  EXPECT_DOUBLE_EQ(audio->last()->volume, 0.6);
  sm.playByName(std::string(SoundName::BoxEmpty), 1, 0.25);
  EXPECT_DOUBLE_EQ(audio->last()->volume, 0.25);

  SoundName::MusicVolume = 0;  // music off: the battle music still replaces the scene music, silent
  sm.playByPath(std::string(SoundName::Battle), -1, SoundName::MusicVolume, 3);
  auto* battle = audio->last();
  frame(3000);
  EXPECT_TRUE(sm.isPlaying(std::string(SoundName::Battle)));
  EXPECT_DOUBLE_EQ(battle->volume, 0.0);

  // The global volume is a factor over each sound's own volume. At 0 everything is silent; back at
  // 1 the boss sound returns to its own 0.6, so that value was not overwritten.
  sm.setGlobalVolume(0);
  for (auto* v : audio->playing()) EXPECT_DOUBLE_EQ(v->volume, 0.0);
  sm.setGlobalVolume(1);
  EXPECT_DOUBLE_EQ(audio->voicesOf(boss)[0]->volume, 0.6);

  sm.setVolume(boss, 0.1);
  EXPECT_DOUBLE_EQ(audio->voicesOf(boss)[0]->volume, 0.1);
  sm.setPan(boss, 1, 0);
  EXPECT_DOUBLE_EQ(audio->voicesOf(boss)[0]->pan, 1.0);
}

TEST_F(SoundManagerTest, MusicChangeOverlapsTwoStreams) {
  const std::string scene(SoundName::MainMusic), battle(SoundName::Battle);
  sm.playByPath(scene, -1, SoundName::MusicVolume, 3);
  frame(3000);
  auto* old = audio->voicesOf(scene)[0];
  EXPECT_DOUBLE_EQ(old->volume, 1.0);
  // The screen's rule: stop the old music over 1 s, fade the new one in over 3 s.
  sm.stop(scene, 1);
  sm.playByPath(battle, -1, SoundName::MusicVolume, 3);
  auto* fresh = audio->voicesOf(battle)[0];
  EXPECT_DOUBLE_EQ(fresh->volume, 0.0);
  // After 500 ms the old stream is halfway through its one-second fade, at 0.5, and the new one is
  // a sixth of the way through its three seconds, at about 0.167. At one second they stand at 0
  // and a third.
  frame(500);
  EXPECT_EQ(audio->playing().size(), 2u);
  EXPECT_NEAR(old->volume, 0.5, 1e-9);
  EXPECT_NEAR(fresh->volume, 0.5 / 3, 1e-9);
  frame(500);
  EXPECT_FALSE(old->playing);
  EXPECT_NEAR(fresh->volume, 1.0 / 3, 1e-9);
  frame(2000);
  EXPECT_DOUBLE_EQ(fresh->volume, 1.0);
  EXPECT_EQ(audio->playing().size(), 1u);
}

TEST_F(SoundManagerTest, NothingIsRecordedWithoutAChannelAFileOrADefinition) {
  int calls = 0;
  // With no free channel the play leaves no record and its callback is never called, which the
  // count of 0 at the end confirms.
  audio->freeChannels = 0;
  sm.playByName(boss, 1, -1, 0, counter(calls));
  EXPECT_FALSE(sm.isPlaying(boss));
  audio->freeChannels = 10;

  audio->unreadable = {"./sound/none.mp3"};
  sm.playByPath("./sound/none.mp3", -1);
  // An unreadable file shows only once a frame has run, so the name is recorded for that short
  // time and then dropped.
  EXPECT_TRUE(sm.isPlaying("./sound/none.mp3"));
  frame();
  EXPECT_FALSE(sm.isPlaying("./sound/none.mp3"));

  sm.playByName("sound.notInThePackage");
  EXPECT_FALSE(sm.isPlaying("sound.notInThePackage"));
  core::ResourceManager::reset();  // the fight package failed to load
  sm.playByName(boss);
  EXPECT_FALSE(sm.isPlaying(boss));
  EXPECT_EQ(calls, 0);
}

// The fight package's sounds through the real mixer on the dummy driver.
TEST_F(SoundManagerTest, FightPackageSoundsPlayThroughTheMixer) {
  platform::package::PackageWriter w("fight");
  w.definition(boss, "sound", testsupport::makeWav(500));
  core::ResourceManager::RES_DATA["Fight_1"].package = platform::package::Package::parse(w.write());
  platform::audio::AudioEngine::instance().setBackend(nullptr);  // the SDL mixer
  sm.playByName(boss);
  ASSERT_TRUE(sm.isPlaying(boss));
  sm.stop(boss);
  EXPECT_FALSE(sm.isPlaying(boss));
}

// The start-up road: the fight package read from the app directory by a display loader, filed
// as "Fight_1", and one of its sounds played through the mixer.
TEST_F(SoundManagerTest, TheFightPackageFromTheAppDirectoryFeedsTheSoundManager) {
  testsupport::TempAppDir dir("fight_package");
  platform::package::PackageWriter w("fight");
  for (auto name : SoundName::Definitions) w.definition(std::string(name), "sound", testsupport::makeWav(30));
  dir.write("Resource/fight/fight.pkg", w.write());
  platform::assets::Fetcher::install(nullptr);
  // Removes the package that SetUp filed, so the definition found below can only come from the
  // file on disk.
  core::ResourceManager::reset();
  // The path is given without its extension; the file written above is fight.pkg. This time the
  // loader is filed under "Fight_1" and not a parsed package, so the lookup has to go through it.
  auto loader = core::loader::DisplayLoader::create("Resource/fight/fight", [](const core::loader::LoaderPtr& l) {
    core::ResourceManager::RES_DATA["Fight_1"].loader = l;
    core::ResourceManager::RES_TYPE["Fight_1"] = std::string(core::ResourceManager::PACKAGE_TYPE);
  });
  loader->startLoad();
  // The load finishes on a frame, and only then is the loader filed.
  frame();
  ASSERT_TRUE(core::ResourceManager::getReourece("Fight_1", std::string(SoundName::FightEventDodge)).definition);
  platform::audio::AudioEngine::instance().setBackend(nullptr);
  sm.playByName(std::string(SoundName::FightEventDodge));
  EXPECT_TRUE(sm.isPlaying(std::string(SoundName::FightEventDodge)));
  sm.stopAll();
  EXPECT_TRUE(sm.activeSound.empty());
}
