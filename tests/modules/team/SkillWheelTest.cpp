// The passive-skill wheel's spin on the virtual clock, its slots and the info panel.
#include <gtest/gtest.h>

#include "TeamWidgetFixture.h"
#include "modules/mental/ui/MentalArea.h"
#include "modules/mental/ui/MentalInfo.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/TimerScheduler.h"

using modules::common::SkillBox;
using modules::mental::MentalArea;
using modules::mental::MentalInfo;
using platform::Value;
using teamtest::TeamWidgetTest;

namespace {
// A positive id with a name and a description, which the info panel shows as a learnt skill.
Value passive(int id) {
  return Value::object({{"id", id}, {"skill_name", "心法" + std::to_string(id)}, {"skill_desc", "描述"},
                        {"skill_ico", 201}, {"level", 2}});
}
}  // namespace

class SkillWheelTest : public TeamWidgetTest {
 protected:
  void SetUp() override {
    TeamWidgetTest::SetUp();
    wheel = place(std::make_shared<MentalArea>());
    // The end times are counted from started, so a test that reads them must set it just before
    // showMove, as spin() does.
    wheel->addEventListener(MentalArea::SHOW_MOVE_END, platform::EventListener::bound(this, "end", [this](platform::Event&) {
                              ends.push_back(platform::Clock::instance().nowMs() - started);
                            }));
  }
  // Slot values as the hero's list holds them: a skill id, 0 (locked) or -1 (empty).
  void fill(const std::vector<int>& values) {
    for (int v : values) {
      // A positive value becomes a skill record. The others become a bare type, from which the box
      // picks the lock (0) or the empty picture (-1).
      const Value data = v > 0 ? passive(v) : Value::object({{"type", v}});
      wheel->addSkillBox(std::make_shared<SkillBox>(Value::null(), data, 0, 0, 1));
    }
  }
  // Spins to the stop slot; returns the tick times (ms after the start) and the lit slot after each.
  std::vector<std::pair<double, int>> spin(int stop) {
    std::vector<std::pair<double, int>> ticks;
    started = platform::Clock::instance().nowMs();
    wheel->showMove(stop);
    // When this listener reads lit(), the wheel has already moved the light: a spin from slot 3
    // records 4 at its first tick.
    wheel->_timer.addTickListener(platform::Callback<>::bound(this, "tick", [this, &ticks] {
      ticks.push_back({platform::Clock::instance().nowMs() - started, lit()});
    }));
    // Steps of 10 ms meet the tick times exactly, as these are multiples of 50 ms. The limit of
    // 1000 steps is 10 s, well above the longest spin of 4400 ms, so a wheel that never stops
    // fails the test instead of hanging it.
    for (int i = 0; i < 1000 && wheel->spinning(); ++i) frame(10);
    // The tick lambda holds the local list by reference, so it must be off the timer before this
    // function returns. Owner and name identify it, which is why the body here can be empty.
    wheel->_timer.removeTickListener(platform::Callback<>::bound(this, "tick", [] {}));
    return ticks;
  }
  // Gives the highest lit slot, or -1 with none lit.
  int lit() {
    int at = -1;
    for (std::size_t i = 0; i < wheel->_skillBoxArr.size(); ++i)
      if (wheel->_skillBoxArr[i]->_choseStatus) at = static_cast<int>(i);
    return at;
  }
  std::shared_ptr<MentalArea> wheel;
  std::vector<double> ends;
  double started = 0;
};

TEST_F(SkillWheelTest, SlotsStandAtTheWheelPositionsAndOnlySkillsTakeTouches) {
  // Nine values for eight places: the ninth box is not taken into the wheel.
  fill({11, 0, -1, 12, 13, 14, 15, 16, 17});
  ASSERT_EQ(wheel->_skillBoxArr.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(wheel->_skillBoxArr[i]->x(), MentalArea::kPositions[i].x);
    EXPECT_EQ(wheel->_skillBoxArr[i]->y(), MentalArea::kPositions[i].y);
  }
  EXPECT_EQ(wheel->_skillBoxArr[1]->_skillImg->name(), "skillLock");
  EXPECT_EQ(wheel->_skillBoxArr[2]->_skillImg->name(), "skillNull");
  EXPECT_FALSE(wheel->_skillBoxArr[1]->touchable());
  EXPECT_FALSE(wheel->_skillBoxArr[2]->touchable());
  EXPECT_TRUE(wheel->_skillBoxArr[0]->touchable());
  EXPECT_EQ(wheel->getChoseId(), -1);
  wheel->setChoseSkill(3);
  // The chosen id is the slot index, not the skill's id: slot 3 holds skill 12.
  EXPECT_EQ(wheel->getChoseId(), 3);
  EXPECT_EQ(wheel->_choseBox, wheel->_skillBoxArr[3]);
  wheel->setChoseSkill(0);
  // lit() gives the highest lit slot, so 0 also proves that slot 3 went dark.
  EXPECT_EQ(lit(), 0);
}

TEST_F(SkillWheelTest, TheStudyClipRestsOnItsFirstFrameOnTheFrameClock) {
  auto& clip = *wheel->_studyMv;
  EXPECT_TRUE(platform::Juggler::main().contains(&clip));
  EXPECT_FALSE(clip.touchable());
  EXPECT_EQ(clip.numFrames(), 9);
  EXPECT_EQ(clip.y(), 390);
  EXPECT_EQ(clip.x(), (640 - 200) / 2);
  // The clip is on the juggler yet stands still, since it does not play before a spin.
  frames(30);
  EXPECT_EQ(clip.currentFrame(), 0);
}

TEST_F(SkillWheelTest, SpinTable) {
  struct Case {
    const char* what;
    int start;  // lit before the spin, -1 none
    int stop;
    int ticks;
    double endMs;
    double fps;
    int endsOn;
  };
  // A spin makes one full turn of 8 ticks at 200 ms, then goes on to the stop slot. From 3 to 2
  // that is 8 + 7 ticks: 1600 + (250 + 300 + ... + 550) = 4400 ms. The clip's fps is 8 after the
  // turn and drops by one with each further tick, here to 1. The third case starts from slot 2,
  // where the second one stopped, so the order of the cases matters.
  const Case cases[] = {
      {"stop equal to start", 3, 3, 8, 1600, 8, 3},
      {"stop just before start", 3, 2, 15, 4400, 1, 2},
      {"no lit slot: from where the last spin stopped", -1, 3, 9, 1850, 7, 3},
      {"stop outside the wheel", 5, 8, 8, 1600, 8, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This empties the slots but keeps the last stop, which the case without a lit slot needs.
    wheel->reSetData();
    ends.clear();
    fill({11, 12, 13, 14, 15, 16, 17, 18});
    if (c.start >= 0) wheel->setChoseSkill(c.start);
    auto ticks = spin(c.stop);
    ASSERT_EQ(static_cast<int>(ticks.size()), c.ticks);
    EXPECT_NEAR(ticks.back().first, c.endMs, 1e-6);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], c.endMs, 1e-6);
    EXPECT_EQ(lit(), c.endsOn);
    EXPECT_EQ(wheel->_stopPos, c.endsOn);
    EXPECT_DOUBLE_EQ(wheel->_studyMv->fps(), c.fps);
    EXPECT_EQ(wheel->_studyMv->currentFrame(), 0);
    // Skill slots take touches before a spin, and the spin leaves them untouchable.
    for (auto& b : wheel->_skillBoxArr) EXPECT_FALSE(b->touchable());
  }
}

TEST_F(SkillWheelTest, TheLongestSpinSlowsDown50MsATickAfterOneTurn) {
  fill({11, 12, 13, 14, 15, 16, 17, 18});
  wheel->setChoseSkill(3);
  auto ticks = spin(2);
  std::vector<double> gaps;
  double prev = 0;
  for (auto& [t, slot] : ticks) {
    gaps.push_back(t - prev);
    prev = t;
  }
  // Eight steps of the full turn, then seven that grow by 50 ms. They add up to the 4400 ms of the
  // spin table.
  const std::vector<double> want = {200, 200, 200, 200, 200, 200, 200, 200, 250, 300, 350, 400, 450, 500, 550};
  ASSERT_EQ(gaps.size(), want.size());
  for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], want[i], 1e-6) << i;
  EXPECT_EQ(ticks[0].second, 4);
  EXPECT_EQ(ticks[4].second, 0);  // wraps after the last slot
  frames(100, 100);
  EXPECT_EQ(ends.size(), 1u);  // "show_move_end" once
}

TEST_F(SkillWheelTest, TheFirstSpinStartsFromSlotZero) {
  fill({11, 12, 13, 14, 15, 16, 17, 18});
  std::vector<int> lights;
  started = platform::Clock::instance().nowMs();
  wheel->showMove(4);
  // One tick of 200 ms. With no lit slot and no earlier stop the light goes from 0 to 1, and the
  // clip still runs at its full 9 fps.
  frame(200);
  EXPECT_EQ(lit(), 1);
  EXPECT_EQ(wheel->_studyMv->fps(), 9);
}

TEST_F(SkillWheelTest, AWheelWithoutSlotsEndsAfterOneTurnLightingNothing) {
  auto ticks = spin(0);
  EXPECT_EQ(ticks.size(), 8u);
  EXPECT_EQ(ends.size(), 1u);
  // The stop is -1 although slot 0 was asked for, because there is no box to stop on.
  EXPECT_EQ(wheel->_stopPos, -1);
  EXPECT_EQ(wheel->_choseBox, nullptr);
}

TEST_F(SkillWheelTest, DestroyDuringASpinLeavesNothingOnTheClocks) {
  fill({11, 12, 13, 14, 15, 16, 17, 18});
  wheel->showMove(5);
  frames(5, 100);
  ASSERT_TRUE(wheel->spinning());
  // Taken before destroy() and used afterwards just as a key to look up the clip on the juggler.
  platform::MovieClip* clip = wheel->_studyMv.get();
  wheel->destroy();
  EXPECT_FALSE(wheel->_timer.running());
  EXPECT_FALSE(platform::Juggler::main().contains(clip));
  EXPECT_EQ(wheel->parent(), nullptr);
  // 5 s is longer than the longest spin, so an end event still pending would have come by now.
  frames(50, 100);
  EXPECT_TRUE(ends.empty());
}

TEST_F(SkillWheelTest, AWheelGoneMidSpinFiresNothing) {
  fill({11, 12, 13, 14, 15, 16, 17, 18});
  wheel->showMove(5);
  frames(3, 100);
  // Here the wheel goes through its parent and the dropped handle, without a call of destroy().
  // Its timer and clip must leave the clocks on this way too.
  stage().removeChildren(0, -1, true);
  wheel.reset();
  frames(50, 100);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
}

TEST_F(SkillWheelTest, ALockedOrEmptySlotStoppedOnReadsAFailedComprehension) {
  fill({11, 0, -1, 14, 15, 16, 17, 18});
  MentalInfo info;
  // Slots 1 and 2 are the locked and the empty one. Lighting slot 0 before each spin gives both
  // the same start.
  for (int stop : {1, 2}) {
    wheel->setChoseSkill(0);
    spin(stop);
    ASSERT_EQ(wheel->_stopPos, stop);
    info.setText(wheel->_skillBoxArr[wheel->_stopPos]->_skillData);
    EXPECT_EQ(info._nameText->text(), "");
    EXPECT_EQ(info._descText->text(), "招式领悟失败");
  }
  info.setText(passive(14));
  EXPECT_EQ(info._nameText->text(), "心法14");
  EXPECT_EQ(info._descText->text(), "描述");
  EXPECT_EQ(info._nameText->format().size, 22);
  EXPECT_EQ(info._descText->format().size, 18);
  EXPECT_EQ(info._nameText->boxWidth(), 260);
  // No data reads the same as a slot without a skill.
  info.setText(Value::null());
  EXPECT_EQ(info._descText->text(), "招式领悟失败");
}

TEST_F(SkillWheelTest, ResetKeepsTheClipAndTheLastStop) {
  fill({11, 12, 13});
  wheel->setChoseSkill(1);
  spin(2);
  // The copied list keeps the boxes alive past the reset, so that their disposal can be asked
  // about.
  auto old = wheel->_skillBoxArr;
  wheel->reSetData();
  EXPECT_TRUE(wheel->_skillBoxArr.empty());
  EXPECT_EQ(wheel->_choseBox, nullptr);
  EXPECT_EQ(wheel->_stopPos, 2);
  for (auto& b : old) EXPECT_TRUE(b->isDisposed());
  EXPECT_EQ(wheel->_studyMv->parent(), wheel.get());
}
