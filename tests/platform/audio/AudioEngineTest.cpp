/*
 * Plays sounds through the process-wide AudioEngine, mostly against a recording backend and in two
 * tests against SdlMixerBackend. A test starts a sound, works on the channel it gets back, and
 * then reads from the recorder what volume, pan, play count or state reached the backend. End and
 * error notices and fades move forward when a pass runs, so a test calls frame() before it looks
 * for them. The engine outlives the tests, so the fixture installs a fresh recorder before a test
 * and takes the backend away after it.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SdlMixerBackend.h"
#include "support/assets/TempAppDir.h"
#include "support/audio/RecordingAudio.h"
#include "support/runtime/VirtualTime.h"

using platform::audio::AudioEngine;
using platform::audio::Sound;

namespace {
class AudioEngineTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    rec = testsupport::RecordingAudio::install();
  }
  void TearDown() override {
    // The engine lives on after the fixture, so without this it would keep using a recorder that
    // belongs to a finished test.
    AudioEngine::instance().setBackend(nullptr);
    VirtualTimeTest::TearDown();
  }
  std::shared_ptr<testsupport::RecordingAudio> rec;
  AudioEngine& engine = AudioEngine::instance();
};
}  // namespace

TEST_F(AudioEngineTest, EndNoticesArriveOnTheNextPassAndOnlyOnce) {
  int ends = 0;
  auto c = engine.play(Sound::fromFile("./sound/a.mp3"), 1, 0.5);
  ASSERT_TRUE(c);
  // Attaching the handler after play() is early enough, because notices wait for the next pass.
  c->onEnd([&] { ++ends; });
  EXPECT_EQ(rec->last()->plays, 1);
  EXPECT_DOUBLE_EQ(rec->last()->volume, 0.5);
  rec->end(c->voice());
  EXPECT_EQ(ends, 0);  // the backend's thread never calls game code
  frame();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(c->playing());
  // A second pass shows that the notice was used up by the first one and that the ended channel is
  // no longer counted.
  frame();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(engine.activeChannels(), 0u);
}

TEST_F(AudioEngineTest, AStoppedChannelGetsNoNoticeAndFreesItsVoice) {
  int ends = 0;
  auto c = engine.play(Sound::fromFile("x"), -1, 1);
  c->onEnd([&] { ++ends; });
  EXPECT_EQ(rec->last()->plays, -1);
  // The voice is read before stop(), since the test needs it afterwards to report an end for a
  // voice already given up.
  const auto voice = c->voice();
  c->stop();
  rec->end(voice);  // a late end from the mixer is ignored
  frame();
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(rec->last()->playing);
}

TEST_F(AudioEngineTest, NoFreeChannelGivesNoChannelAndUnreadableSoundsReportAnError) {
  // The two failures look different to a caller: with no free channel the result itself is empty,
  // while an unreadable sound gives a real channel that reports its error on the next pass.
  rec->freeChannels = 0;
  EXPECT_FALSE(engine.play(Sound::fromFile("a"), 1, 1));
  rec->freeChannels = 5;
  rec->unreadable = {"./sound/none.mp3"};
  std::string error;
  int ends = 0;
  auto c = engine.play(Sound::fromFile("./sound/none.mp3"), 1, 1);
  ASSERT_TRUE(c);
  c->onError([&](const std::string& e) { error = e; });
  c->onEnd([&] { ++ends; });
  frame();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ends, 0);
}

TEST_F(AudioEngineTest, FadesFollowTheClockAndMasterVolumeScalesEveryChannel) {
  auto a = engine.play(Sound::fromFile("a"), -1, 0);
  auto b = engine.play(Sound::fromFile("b"), -1, 0.8);
  bool faded = false;
  // The fade is linear over 2 s from 0 to 1: after 500 ms it stands at 0.25 and after 1500 ms at
  // 0.75. The last step reaches 2100 ms, past the end, so the volume must stop at exactly 1 and
  // the done step runs.
  a->fadeTo(1.0, 2.0, [&] { faded = true; });
  frame(500);
  EXPECT_NEAR(a->volume(), 0.25, 1e-9);
  frame(1000);
  EXPECT_NEAR(a->volume(), 0.75, 1e-9);
  EXPECT_FALSE(faded);
  frame(600);
  EXPECT_DOUBLE_EQ(a->volume(), 1.0);
  EXPECT_TRUE(faded);

  engine.setMasterVolume(0);
  EXPECT_DOUBLE_EQ(rec->voicesOf("a")[0]->volume, 0.0);
  EXPECT_DOUBLE_EQ(rec->voicesOf("b")[0]->volume, 0.0);
  EXPECT_DOUBLE_EQ(b->volume(), 0.8);  // the channel keeps its own volume
  engine.setMasterVolume(1);
  EXPECT_DOUBLE_EQ(rec->voicesOf("b")[0]->volume, 0.8);
  b->setPan(-0.5);
  EXPECT_DOUBLE_EQ(rec->voicesOf("b")[0]->pan, -0.5);
  EXPECT_DOUBLE_EQ(rec->voicesOf("b")[0]->volume, 0.8);
}

TEST_F(AudioEngineTest, AFadeDoneStepMayStopItsChannel) {
  auto a = engine.play(Sound::fromFile("a"), -1, 1);
  // The step runs inside the pass that finishes the fade, so stopping the channel here changes the
  // engine's channels while it is updating them.
  a->fadeTo(0, 1.0, [a] { a->stop(); });
  frame(1000);
  EXPECT_FALSE(a->playing());
  EXPECT_FALSE(rec->last()->playing);
}

// The real mixer on SDL's dummy driver: sounds play, stop, and bad data reports an error.
TEST_F(AudioEngineTest, SdlMixerPlaysOnTheDummyDriver) {
  testsupport::TempAppDir dir("audio_mixer");
  dir.write("sound/tone.wav", testsupport::makeWav(2000));
  auto mixer = std::make_shared<platform::audio::SdlMixerBackend>(engine);
  ASSERT_TRUE(mixer->opened());
  engine.setBackend(mixer);
  auto file = engine.play(Sound::fromFile("./sound/tone.wav"), -1, 1);
  auto bytes = engine.play(Sound::fromBytes("sound.x", std::make_shared<platform::Bytes>(testsupport::makeWav(2000))), 1, 1);
  auto music2 = engine.play(Sound::fromFile("./sound/tone.wav"), -1, 0);
  ASSERT_TRUE(file && bytes && music2);  // two music streams at once
  std::string error;
  auto bad = engine.play(Sound::fromBytes("sound.bad", std::make_shared<platform::Bytes>(platform::toBytes("junk"))), 1, 1);
  ASSERT_TRUE(bad);
  bad->onError([&](const std::string& e) { error = e; });
  int ends = 0;
  file->onEnd([&] { ++ends; });
  file->setVolume(0.3);
  file->setPan(1);
  // Stopping before the first pass means that file's end handler must stay silent, while the error
  // of the junk sound still arrives in that same pass.
  file->stop();
  bytes->stop();
  music2->stop();
  frame();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ends, 0);
  // Detaching here makes the engine let go of the mixer while the temporary folder still exists.
  engine.setBackend(nullptr);
}

// The process ends with a sound still playing and a notice not yet delivered: the engine's own
// teardown stops the sound, and the mixer's report of that end must find the engine whole.
TEST(AudioEngineExit, EndingTheProcessWhileASoundPlaysIsClean) {
  // The threadsafe style starts the test binary again for the child, so the engine and mixer are
  // built there from nothing instead of being copied by a fork along with running threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AudioEngine& engine = AudioEngine::instance();
        engine.setBackend(std::make_shared<platform::audio::SdlMixerBackend>(engine));
        auto bytes = std::make_shared<platform::Bytes>(testsupport::makeWav(2000));
        engine.play(Sound::fromBytes("sound.loop", bytes), -1, 1);
        engine.play(Sound::fromBytes("sound.bad", std::make_shared<platform::Bytes>(platform::toBytes("junk"))), 1, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
