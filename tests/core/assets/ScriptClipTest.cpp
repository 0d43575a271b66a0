/*
 * Steps a ScriptClip by chosen amounts of time and checks which frame callables ran, which texture
 * shows, how often COMPLETE was sent and which sounds started. The fixture supplies four textures
 * and a recording audio backend, and its clips write the frames entered into ran. Callables are
 * numbered from 1, while textures, sounds and the current frame are numbered from 0. Apart from
 * the last test, which goes through the loop and the main juggler, time moves only through direct
 * advanceTime calls.
 */
#include <gtest/gtest.h>

#include "core/animation/ScriptClip.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/AudioEngine.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/display/Event.h"
#include "support/assets/TempAppDir.h"
#include "support/audio/RecordingAudio.h"

using core::animation::ScriptClip;

namespace {
class ScriptClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = testsupport::RecordingAudio::install();
    // The textures are separate objects, which lets shown() tell them apart by pointer. Their
    // widths run from 2 to 5.
    for (int i = 0; i < 4; ++i)
      textures.push_back(platform::Texture::fromBytes(testsupport::makePng(2 + i, 2, 0xffffffff)));
  }
  // The audio engine is shared by the process, so the recorder must not stay behind as its
  // backend.
  void TearDown() override { platform::audio::AudioEngine::instance().setBackend(nullptr); }
  // A clip of the four textures at 10 fps whose callables log their frame index.
  std::shared_ptr<ScriptClip> clip(bool loop, bool listener) {
    auto c = std::make_shared<ScriptClip>(textures, 10);
    c->setLoop(loop);
    // Numbers start at 1 here, so f - 1 is logged to make ran comparable with currentFrame(). f is
    // copied because the callable outlives the loop.
    for (int f = 1; f <= 4; ++f) c->addFrameFunction(f, [this, f] { ran.push_back(f - 1); });
    if (listener)
      c->addEventListener(platform::Event::COMPLETE,
                          platform::EventListener::anonymous([this](platform::Event&) { ++completes; }));
    return c;
  }
  // Gives the index of the texture on show, or -1 when it is none of the four.
  int shown(const ScriptClip& c) const {
    for (int i = 0; i < 4; ++i)
      if (c.texture() == textures[static_cast<std::size_t>(i)]) return i;
    return -1;
  }
  std::shared_ptr<testsupport::RecordingAudio> audio;
  std::vector<platform::TexturePtr> textures;
  std::vector<int> ran;
  int completes = 0;
};
}  // namespace

TEST_F(ScriptClipTest, StepsAtTenFramesASecond) {
  // Four frames of 0.1 s end at 0.4 s. The starting frame is not entered, so 0.25 s runs 1 and 2.
  // A plain loop stepped by 0.45 s wraps, runs 0 and stands at 0.05 s. With a COMPLETE listener,
  // going past the end runs the last callable a second time instead. A looping clip then shows
  // frame 0 without running its callable, and one that does not loop stays at 0.4 s.
  struct Case {
    const char* name;
    bool loop, listener;
    double step;
    std::vector<int> ran;
    int shows;
    int completes;
    double timeAfter;
  } cases[] = {
      {"loop, 0.25 s", true, false, 0.25, {1, 2}, 2, 0, 0.25},
      {"loop wraps inside the step", true, false, 0.45, {1, 2, 3, 0}, 0, 0, 0.05},
      {"no loop, listener", false, true, 0.5, {1, 2, 3, 3}, 3, 1, 0.4},
      {"loop, listener", true, true, 0.45, {1, 2, 3, 3}, 0, 1, 0.05},
  };
  for (const auto& c : cases) {
    ran.clear();
    completes = 0;
    auto s = clip(c.loop, c.listener);
    s->advanceTime(c.step);
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(shown(*s), c.shows) << c.name;
    EXPECT_EQ(s->currentFrame(), c.shows) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    // Tenths have no exact binary form, so 0.45 less 0.4 is only close to 0.05.
    EXPECT_NEAR(s->currentTime(), c.timeAfter, 1e-9) << c.name;
  }
}

TEST_F(ScriptClipTest, AnEndedClipThatDoesNotLoopStaysAndAnExactLandingCompletesWithoutTheRerun) {
  auto s = clip(false, true);
  s->advanceTime(0.5);
  ran.clear();
  // The clip already stands at its end, so further time runs no callable and sends no second
  // COMPLETE.
  s->advanceTime(0.3);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(s->isComplete());
  EXPECT_FALSE(s->isPlaying());

  completes = 0;
  // Two frames at 4 fps last 0.25 s each. Quarters and halves are exact in binary, so the step of
  // 0.5 s meets the end precisely, which tenths could not promise.
  auto exact = std::make_shared<ScriptClip>(std::vector<platform::TexturePtr>{textures[0], textures[1]}, 4);
  exact->setLoop(false);
  int last = 0;
  exact->addFrameFunction(2, [&] { ++last; });
  exact->addEventListener(platform::Event::COMPLETE,
                          platform::EventListener::anonymous([this](platform::Event&) { ++completes; }));
  exact->advanceTime(0.5);  // 2 frames of 0.25 s: lands on the end exactly
  // Once, not twice: the last callable is repeated only when a step goes beyond the end.
  EXPECT_EQ(last, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(ScriptClipTest, FpsScalesDurationsAndTime) {
  auto s = clip(true, false);
  s->setFrameDuration(1, 0.3);
  s->advanceTime(0.05);
  // Going from 10 to 20 fps halves every time in the clip: the position 0.05 becomes 0.025, an
  // ordinary frame 0.05 and the long one 0.15. The total is then three times 0.05 plus 0.15, which
  // is 0.3.
  s->setFps(20);
  EXPECT_DOUBLE_EQ(s->fps(), 20);
  EXPECT_NEAR(s->currentTime(), 0.025, 1e-12);
  EXPECT_NEAR(s->getFrameDuration(0), 0.05, 1e-12);
  EXPECT_NEAR(s->getFrameDuration(1), 0.15, 1e-12);  // its own duration keeps its proportion
  EXPECT_NEAR(s->totalTime(), 0.3, 1e-12);
  EXPECT_THROW(s->setFps(0), std::invalid_argument);
}

TEST_F(ScriptClipTest, SettingTheFramePlaysItsSoundButNotItsCallable) {
  auto s = clip(true, false);
  auto sound = platform::audio::Sound::fromBytes("sound.fx", std::make_shared<platform::Bytes>(platform::Bytes{1}));
  s->setFrameSound(2, sound);
  s->setFrameSound(0, platform::audio::Sound::fromBytes("sound.first", std::make_shared<platform::Bytes>(platform::Bytes{1})));
  // Jumping sets the time to the start of the frame, 2 times 0.1 s, and starts its sound.
  // Callables are left to advanceTime.
  s->setCurrentFrame(2);
  EXPECT_TRUE(ran.empty());
  EXPECT_NEAR(s->currentTime(), 0.2, 1e-12);
  EXPECT_EQ(shown(*s), 2);
  ASSERT_EQ(audio->started(), 1u);
  EXPECT_EQ(audio->last()->sound, "sound.fx");
  // stop() also rewinds to frame 0, which counts as setting the frame and so starts the sound
  // there.
  s->stop();
  EXPECT_EQ(audio->last()->sound, "sound.first");
  EXPECT_FALSE(s->isPlaying());
  s->advanceTime(1);
  EXPECT_TRUE(ran.empty());
  s->play();
  s->advanceTime(0.25);  // callable first, then the sound, per frame entered
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(audio->last()->sound, "sound.fx");
}

TEST_F(ScriptClipTest, InvalidArgumentsAreRefusedAndLeaveTheClipAsItWas) {
  EXPECT_THROW(ScriptClip({}, 10), std::invalid_argument);
  try {
    ScriptClip c(textures, 0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid fps: 0");
  }
  auto s = clip(true, false);
  // With four frames, index 4 would append and is accepted further down. 5 would leave a gap.
  EXPECT_THROW(s->addFrameAt(5, textures[0]), std::invalid_argument);
  EXPECT_THROW(s->removeFrameAt(4), std::invalid_argument);
  EXPECT_THROW(s->setCurrentFrame(-1), std::invalid_argument);
  EXPECT_THROW(s->getFrameTexture(4), std::invalid_argument);
  // Callable numbers start at 1, so 0 names no frame.
  EXPECT_THROW(s->addFrameFunction(0, [] {}), std::invalid_argument);
  EXPECT_EQ(s->numFrames(), 4);
  // Appends a silent frame of 0.5 s to the 0.4 s already there. Removing the first frame then
  // takes 0.1 s off and moves the second texture to index 0.
  s->addFrameAt(4, textures[0], nullptr, 0.5);
  EXPECT_NEAR(s->totalTime(), 0.9, 1e-12);
  s->removeFrameAt(0);
  EXPECT_NEAR(s->totalTime(), 0.8, 1e-12);
  EXPECT_EQ(s->getFrameTexture(0), textures[1]);

  ScriptClip one({textures[0]}, 10);
  // A clip keeps at least one frame, so removing its last one is refused and the count stays.
  EXPECT_THROW(one.removeFrameAt(0), std::logic_error);
  EXPECT_EQ(one.numFrames(), 1);
}

TEST_F(ScriptClipTest, ACallableMayDisposeItsClip) {
  auto s = std::make_shared<ScriptClip>(textures, 10);
  // Number 3 is index 2, so the clip is emptied in the middle of a step that had more frames to
  // enter. The step has to notice this and stop. s is captured by reference because a copy would
  // make the clip own itself.
  s->addFrameFunction(3, [&] { s->dispose(); });
  s->advanceTime(0.45);
  EXPECT_EQ(s->numFrames(), 0);
  // A disposed clip must also tolerate a later step, for example from a juggler that still lists
  // it.
  s->advanceTime(0.1);
}

// A sound belongs to its frame: inserting or removing frames before it moves it along.
TEST_F(ScriptClipTest, FrameSoundsMoveWithTheirFrames) {
  auto fx = [](const char* name) {
    return platform::audio::Sound::fromBytes(name, std::make_shared<platform::Bytes>(platform::Bytes{1}));
  };
  auto s = std::make_shared<ScriptClip>(textures, 10);
  s->setFrameSound(2, fx("sound.third"));
  // The insert at 1 pushes the sound from frame 2 to 3. Removing frame 0 then moves both sounds
  // back by one, to 0 and 2, and leaves frame 1 silent.
  s->addFrameAt(1, textures[0], fx("sound.inserted"));
  EXPECT_EQ(s->getFrameSound(1)->name(), "sound.inserted");
  EXPECT_EQ(s->getFrameSound(3)->name(), "sound.third");
  s->removeFrameAt(0);
  EXPECT_EQ(s->getFrameSound(0)->name(), "sound.inserted");
  EXPECT_EQ(s->getFrameSound(2)->name(), "sound.third");
  EXPECT_EQ(s->getFrameSound(1), nullptr);
  s->advanceTime(0.25);  // enters frames 1 and 2
  // Frame 1 has no sound, so entering two frames starts only one.
  ASSERT_EQ(audio->started(), 1u);
  EXPECT_EQ(audio->last()->sound, "sound.third");
  EXPECT_THROW(s->getFrameSound(4), std::invalid_argument);
}

// The owner may drop its clip from a frame callable; the step still ends cleanly.
TEST_F(ScriptClipTest, ACallableMayReleaseTheLastReference) {
  auto s = std::make_shared<ScriptClip>(textures, 10);
  std::weak_ptr<ScriptClip> weak = s;
  // This drops the only owner while advanceTime is still running on the object, so the step itself
  // must keep the clip alive until it returns. The expired weak pointer shows that it lets go
  // afterwards.
  s->addFrameFunction(2, [&] { s.reset(); });
  ScriptClip* raw = s.get();  // as a juggler steps it: no reference of its own
  raw->advanceTime(0.35);
  EXPECT_EQ(s, nullptr);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ScriptClipTest, TheBattleReuseRecipe) {
  auto s = clip(false, false);
  s->advanceTime(0.2);
  // A used clip is made ready again: rewound, stripped of its old callables and given a new speed
  // before the new callable is added.
  s->setCurrentFrame(0);
  s->clearFrameFunction();
  s->setFps(50);
  int taken = 0;
  s->addFrameFunction(s->numFrames() - 1, [&] { ++taken; });  // the second-to-last frame
  ran.clear();
  // At 50 fps a frame lasts 0.02 s, so 0.05 s enters frames 1 and 2. Number 3 is index 2 and runs
  // once, while the empty ran shows that the old callables are gone.
  s->advanceTime(0.05);
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(ran.empty());
}

// On the frame clock of the loop, as the battle runs its effects.
TEST_F(ScriptClipTest, AdvancesOnTheMainJuggler) {
  // The virtual clock is set first and the loop then takes it as its starting point, so no time
  // from earlier tests leaks into the first step.
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  auto s = clip(true, false);
  platform::Juggler::main().add(s);
  platform::Loop::instance().step(100);
  platform::Loop::instance().step(150);
  // The two steps add up to 250 ms, enough for frames 1 and 2. Once removed, the clip must not
  // move with the next 500 ms.
  platform::Juggler::main().remove(s.get());
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(shown(*s), 2);
  platform::Loop::instance().step(500);
  EXPECT_EQ(ran.size(), 2u);
}
