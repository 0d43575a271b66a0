// Frame stepping of MovieClip, driven by advanceTime as the frame clock would.
#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"

using namespace platform;

namespace {

// Records every frame entered by stepping and every frame shown by choice.
class RecordingClip : public MovieClip {
 public:
  using MovieClip::MovieClip;
  // Kept as two lists so a test can tell frames reached by the passing of time from frames chosen
  // by setCurrentFrame or stop.
  std::vector<int> entered, shown;

 protected:
  void frameEntered(int f) override { entered.push_back(f); }
  void frameShown(int f) override { shown.push_back(f); }
};

// The pixels are all the same, but each call to fromPixels makes its own texture object, so
// comparing pointers tells which frame a clip shows.
std::vector<TexturePtr> frames(int n) {
  std::vector<TexturePtr> out;
  const std::uint8_t px[4] = {255, 255, 255, 255};
  for (int i = 0; i < n; ++i) out.push_back(Texture::fromPixels(1, 1, px));
  return out;
}

// Four frames at 10 fps, so 0.1 s each and 0.4 s in all. tex must stay declared before clip,
// because the initialiser of clip reads it.
struct Clip {
  std::vector<TexturePtr> tex = frames(4);
  std::shared_ptr<RecordingClip> clip = std::make_shared<RecordingClip>(tex, 10);
  int completes = 0;
  void listen() {
    // The listener holds the address of this Clip, so the struct must not be copied or moved once
    // listen() has run.
    clip->addEventListener(Event::COMPLETE, EventListener::anonymous([this](Event&) { ++completes; }));
  }
};

TEST(MovieClipStep, LoopingWithoutListenerWrapsInsideTheStep) {
  Clip a;
  // Frames 0 and 1 end at 0.1 and 0.2 s, so 0.25 s stops 0.05 s into frame 2. The starting frame 0
  // is not reported.
  a.clip->advanceTime(0.25);
  EXPECT_EQ(a.clip->entered, (std::vector<int>{1, 2}));
  EXPECT_EQ(a.clip->currentFrame(), 2);
  EXPECT_EQ(a.clip->texture(), a.tex[2]);

  Clip b;
  // The step passes the end at 0.4 s and carries the remaining 0.05 s into frame 0, which counts
  // as entered here.
  b.clip->advanceTime(0.45);
  EXPECT_EQ(b.clip->entered, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(b.clip->currentFrame(), 0);
  EXPECT_NEAR(b.clip->currentTime(), 0.05, 1e-9);
  EXPECT_EQ(b.clip->texture(), b.tex[0]);
}

TEST(MovieClipStep, NotLoopingWithListenerEndsOnTheLastFrameOnce) {
  Clip a;
  a.clip->setLoop(false);
  a.listen();
  a.clip->advanceTime(0.5);
  // Frame 3 is reported when it is reached and again when the step runs past the end at 0.4 s.
  EXPECT_EQ(a.clip->entered, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(a.clip->currentFrame(), 3);
  EXPECT_EQ(a.completes, 1);
  EXPECT_TRUE(a.clip->isComplete());
  EXPECT_FALSE(a.clip->isPlaying());
  // The clip has completed and no longer plays, so this step adds neither a frame nor a second
  // COMPLETE.
  a.clip->advanceTime(0.5);
  EXPECT_EQ(a.clip->entered.size(), 4u);
  EXPECT_EQ(a.completes, 1);
}

TEST(MovieClipStep, LoopingWithListenerCompletesThenGoesOnWithTheRest) {
  Clip a;
  a.listen();
  // Same 0.45 s as in the test without a listener. COMPLETE is sent at 0.4 s, and the remaining
  // 0.05 s is still played from frame 0.
  a.clip->advanceTime(0.45);
  EXPECT_EQ(a.clip->entered, (std::vector<int>{1, 2, 3, 3}));  // frame 0 is not entered again
  EXPECT_EQ(a.completes, 1);
  EXPECT_EQ(a.clip->currentFrame(), 0);
  EXPECT_NEAR(a.clip->currentTime(), 0.05, 1e-9);
}

TEST(MovieClipStep, LandingExactlyOnTheEndCompletesWithoutASecondLastFrame) {
  Clip a;
  a.clip->setLoop(false);
  a.listen();
  // 0.5 is exact in binary, so the four durations add up to exactly 2.0 and the step meets the end
  // without rounding error.
  a.clip->setFrameDuration(0, 0.5);
  a.clip->setFrameDuration(1, 0.5);
  a.clip->setFrameDuration(2, 0.5);
  a.clip->setFrameDuration(3, 0.5);
  a.clip->advanceTime(2.0);
  EXPECT_EQ(a.clip->entered, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.completes, 1);
}

TEST(MovieClipStep, PausedOrNonPositiveStepsDoNothing) {
  Clip a;
  a.clip->advanceTime(0);
  a.clip->advanceTime(-1);
  a.clip->pause();
  a.clip->advanceTime(1);
  EXPECT_TRUE(a.clip->entered.empty());
  a.clip->play();
  // Had the paused second been saved up, more frames than frame 1 would be entered here.
  a.clip->advanceTime(0.15);
  EXPECT_EQ(a.clip->entered, (std::vector<int>{1}));
}

TEST(MovieClipFrames, FpsScalesDurationsAndTime) {
  Clip a;
  a.clip->advanceTime(0.15);
  // Doubling the rate halves each time: 0.15 becomes 0.075, 0.4 becomes 0.2 and 0.1 becomes 0.05,
  // so the clip stays halfway through frame 1.
  a.clip->setFps(20);
  EXPECT_NEAR(a.clip->currentTime(), 0.075, 1e-12);
  EXPECT_NEAR(a.clip->totalTime(), 0.2, 1e-12);
  EXPECT_NEAR(a.clip->getFrameDuration(2), 0.05, 1e-12);
  EXPECT_NEAR(a.clip->fps(), 20, 1e-9);
}

TEST(MovieClipFrames, CurrentFrameAndStopShowWithoutEntering) {
  Clip a;
  a.clip->setCurrentFrame(2);
  EXPECT_NEAR(a.clip->currentTime(), 0.2, 1e-12);
  EXPECT_EQ(a.clip->texture(), a.tex[2]);
  a.clip->stop();
  // The 0 comes from stop(), which rewinds to the first frame and reports it as shown.
  EXPECT_EQ(a.clip->shown, (std::vector<int>{2, 0}));
  EXPECT_TRUE(a.clip->entered.empty());
  EXPECT_FALSE(a.clip->isPlaying());
}

// A screen's teardown may dispose its clips before the screen stops them.
TEST(MovieClipFrames, StopAfterDisposeOnlyStopsAndSteppingDoesNothing) {
  Clip a;
  a.clip->play();
  a.clip->dispose();
  EXPECT_NO_THROW(a.clip->stop());
  EXPECT_FALSE(a.clip->isPlaying());
  EXPECT_NO_THROW(a.clip->advanceTime(1));
  EXPECT_TRUE(a.clip->entered.empty());
}

TEST(MovieClipFrames, InvalidArgumentsAreRefusedAndLeaveTheClipUnchanged) {
  EXPECT_THROW(MovieClip({}, 12), std::invalid_argument);
  try {
    MovieClip c(frames(1), 0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid fps: 0");
  }
  Clip a;
  // Four frames have indices 0 to 3, so 5 would leave a gap even after an append at 4.
  EXPECT_THROW(a.clip->addFrameAt(5, a.tex[0]), std::invalid_argument);
  EXPECT_THROW(a.clip->setCurrentFrame(4), std::invalid_argument);
  EXPECT_THROW(a.clip->setFps(-1), std::invalid_argument);
  EXPECT_EQ(a.clip->numFrames(), 4);
  MovieClip one(frames(1));
  EXPECT_THROW(one.removeFrameAt(0), std::logic_error);
  EXPECT_EQ(one.numFrames(), 1);
}

TEST(MovieClipFrames, AddedFramesUseTheDefaultDurationAndShiftStartTimes) {
  Clip a;
  a.clip->addFrameAt(0, a.tex[3], 0.3);
  a.clip->addFrame(a.tex[1]);
  EXPECT_EQ(a.clip->numFrames(), 6);
  // The inserted frame keeps its own 0.3 s, while the four old frames and the appended one last
  // 0.1 s each: 0.8 s in all.
  EXPECT_NEAR(a.clip->totalTime(), 0.3 + 5 * 0.1, 1e-12);
  a.clip->setCurrentFrame(1);
  EXPECT_NEAR(a.clip->currentTime(), 0.3, 1e-12);
  a.clip->removeFrameAt(0);
  EXPECT_NEAR(a.clip->totalTime(), 0.5, 1e-12);
}

}  // namespace
