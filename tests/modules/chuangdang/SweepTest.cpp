// The sweep settings and the sweep run against the stand-in: the count from the stamina, plus
// and minus, the start test; one {4,4} every 3 virtual seconds up to the count, the replies as
// rows and a merged item strip, refusals adding nothing, and the way back to the settings.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/chuangdang/view/SaodangItem.h"
#include "support/chuangdang/StageFixture.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Combines virtual time, which drives the sweep timer, with real waits for the socket: advance()
// moves the first, pumpUntil the second.
class StageSweepTest : public testsupport::StageTest {
 protected:
  // The map number comes from node / 100, which holds for normal ids such as 103 but not for a
  // twin such as 1103.
  void open(int node = 101) {
    enter(Value::object({{"mapId", node / 100}, {"nodeId", node}}));
    ASSERT_TRUE(waitShown());
    settle();
  }
  // The set reaches the stored role, so a popup that is already open meets the new stamina on its
  // next check.
  void setVit(int v) { data::DataManager::getData("role_data").set("curr_vit", v); }
  // "扫荡" on the middle stage, the settings' background loaded.
  cd::SaodangSetting& settings() {
    // Goes through the real button, so the middle stage must be one that offers a sweep.
    pressGap();
    tapOn(list().secondBtn);
    settle();
    return *list().saodangSetting;
  }
  void tapIn(const modules::common::ButtomItemPtr& b) {
    pressGap();
    tapOn(b);
    frames(2);
  }
  std::size_t sweeps() { return sentFor("04004").size(); }
  // Virtual time in 100 ms frames, the socket pumped between them.
  void advance(double seconds) {
    // Ten frames of 100 ms make a second. The added 0.5 rounds to the nearest frame, so that 2.8
    // seconds cannot become 27 frames through a floating-point error.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      frame(100);
    }
  }
  bool repliesIn(std::size_t rows) {
    return pumpUntil([&] {
      frame();
      // The page may not exist before the first run, so it is tested before its rows are counted.
      return list().saodangPage && list().saodangPage->runs->length() >= static_cast<int>(rows);
    });
  }
};

// The count is the stamina with a ceiling of 10, and the bar is that count in tenths of 247: a
// stamina of 4 gives 4 sweeps and 98.8 points.
TEST_F(StageSweepTest, CountCostAndBarFollowTheStamina) {
  open();
  struct Case {
    int vit, count;
    double bar;
  };
  for (const Case c : {Case{25, 10, 247}, Case{4, 4, 247 * 0.4}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.vit);
    setVit(c.vit);
    auto& s = settings();
    EXPECT_EQ(s._nowTimes, c.count);
    EXPECT_EQ(s.countText->text(), "扫荡次数：" + std::to_string(c.count));
    EXPECT_EQ(s.costText->text(), "消耗体力：" + std::to_string(c.count));
    // At zero the bar may be hidden and not narrowed, so a hidden bar counts as width 0.
    EXPECT_NEAR(s.barFg->visible() ? s.barFg->width() : 0, c.bar, 0.01);
    s.close();
    frames(2);
  }
}

TEST_F(StageSweepTest, PlusMinusAndTheStartTest) {
  open();
  setVit(4);
  auto& s = settings();
  // Eight taps from 4 would give 12, so both the stamina of 4 and the limit of 10 are passed over.
  for (int i = 0; i < 8; ++i) tapIn(s.plusBtn);
  EXPECT_EQ(s._nowTimes, 10) << "plus ignores the stamina and stops at 10";
  // 10 - 3 = 7 is still above the stamina of 4. The start is refused, and the toast names the 4
  // sweeps that the stamina allows.
  for (int i = 0; i < 3; ++i) tapIn(s.subBtn);
  ASSERT_EQ(s._nowTimes, 7);
  tapIn(s.startBtn);
  settle();
  ASSERT_FALSE(toasts().empty());
  EXPECT_EQ(toasts().back(), "您的体力只能扫荡4次");
  EXPECT_TRUE(s.parent()) << "stays open";
  // Eight taps from 7 would go below zero, but the count stops at 1.
  for (int i = 0; i < 8; ++i) tapIn(s.subBtn);
  EXPECT_EQ(s._nowTimes, 1) << "minus stops at 1";
  s.close();
  frames(2);
  setVit(0);
  auto& z = settings();
  tapIn(z.subBtn);
  // The lower limit of 1 must not lift a count that opened at 0.
  EXPECT_EQ(z._nowTimes, 0);
  tapIn(z.startBtn);
  settle();
  EXPECT_EQ(toasts().back(), "您的体力只能扫荡0次");
  // The stamina rose while the popup stayed open: a count of 0 is still refused.
  setVit(5);
  tapIn(z.startBtn);
  settle();
  EXPECT_EQ(toasts().back(), "您的体力只能扫荡5次");
  EXPECT_FALSE(list().saodangPage && list().saodangPage->parent());
  EXPECT_EQ(sweeps(), 0u);
}

// Tests the shortest and the longest run. The page has to stop by itself at the count and then
// hand back to the settings.
TEST_F(StageSweepTest, RunsOnePer3SecondsUpToTheCount) {
  open();
  for (int count : {1, 10}) {
    SCOPED_TRACE(count);
    setVit(count);
    auto& s = settings();
    // The requests of the first run stay in the log, so the second is counted from here.
    const std::size_t before = sweeps();
    tapIn(s.startBtn);
    // Just a short settle, since time spent here would already count towards the first 3 seconds.
    settle(2);
    ASSERT_TRUE(list().saodangPage && list().saodangPage->parent());
    auto& page = *list().saodangPage;
    ASSERT_TRUE(pumpUntil([&] {
      frame();
      return page.running() || page.runs;
    }));
    // Counted from the opening.
    advance(2.8);
    EXPECT_EQ(sweeps(), before);
    // Together with the 2.8 this is 3.1 seconds for one sweep and 30.1 for ten, just past the last
    // one due.
    advance(0.3 + 3.0 * (count - 1));
    ASSERT_TRUE(pumpUntil([&] { return sweeps() == before + count; }));
    // Two more intervals go by, enough for a timer still running to send again.
    advance(6);
    settle();
    EXPECT_EQ(sweeps(), before + count) << "no request after the count";
    EXPECT_FALSE(page.running());
    const Value req = sentFor("04004").back();
    EXPECT_EQ(req["map_id"].toInt(), 1);
    EXPECT_EQ(req["node_id"].toInt(), 101);
    ASSERT_TRUE(repliesIn(count));
    EXPECT_EQ(page.progress->text(), std::to_string(count) + "/" + std::to_string(count));
    EXPECT_EQ(page.level->text(), "12级");
    EXPECT_EQ(page.exp->text(), "经验：150/1000");
    page.close();
    settle();
    ASSERT_TRUE(list().saodangSetting->parent()) << "closing the run reopens the settings";
    EXPECT_EQ(list().saodangSetting->_nowTimes, count);
    list().saodangSetting->close();
    frames(2);
  }
}

// By 12.2 seconds the sweeps at 3, 6, 9 and 12 have gone out, four of the ten planned.
TEST_F(StageSweepTest, ClosingStopsTheRunAndReopensTheSettingsCappedByTheStamina) {
  open();
  setVit(25);
  tapIn(settings().startBtn);
  settle(2);
  auto& page = *list().saodangPage;
  advance(12.2);
  ASSERT_TRUE(pumpUntil([&] { return sweeps() == 4; }));
  setVit(3);
  tapIn(page.backBtn);
  // Nine more seconds would bring three sweeps if closing did not stop the timer.
  advance(9);
  settle();
  EXPECT_EQ(sweeps(), 4u) << "no fifth";
  ASSERT_TRUE(list().saodangSetting->parent());
  // The settings opened at 10 before. They now come back with 3, because the stamina is read again
  // when they reopen.
  EXPECT_EQ(list().saodangSetting->_nowTimes, 3);
}

// Six replies are queued in order, one for each sweep. The third is a refusal and the fourth has
// text in place of its data, so four rows remain.
TEST_F(StageSweepTest, RepliesMergeTheStripAndAddRows) {
  for (const char* body : {R"({"data":{"itemList":[{"id":"2001","number":"1"}],"level":12,"currExp":1,"sumExp":9,"money":5,"exp":6}})",
                           R"({"data":{"itemList":[{"id":2001,"number":2},{"id":"2002","number":"1"}],"level":12,"currExp":2,"sumExp":9,"money":5,"exp":6}})",
                           R"({"err":"no_vit"})",
                           R"({"data":"none"})",
                           R"({"data":{"itemList":[{"id":"2001","number":"3"},"x",{"id":"9999","number":"1"}],"level":13,"currExp":3,"sumExp":9,"money":5,"exp":6}})",
                           R"({"data":{"itemList":[],"level":13,"currExp":4,"sumExp":9,"money":7,"exp":8}})"})
    (*server)->queueReply("04004", body);
  open();
  // A stamina of 6 makes exactly six sweeps, and the last is due at 18 seconds.
  setVit(6);
  tapIn(settings().startBtn);
  settle(2);
  auto& page = *list().saodangPage;
  advance(18.5);
  ASSERT_TRUE(pumpUntil([&] { return sweeps() == 6; }));
  ASSERT_TRUE(repliesIn(4));
  settle();
  ASSERT_EQ(page.runs->length(), 4) << "the refused run and the one without data add nothing";
  const auto& rows = page.runs->dataProvider();
  EXPECT_EQ(rows[0]["props"].toText(), "精铁x1");
  EXPECT_EQ(rows[1]["props"].toText(), "精铁x2\n寒玉x1");
  // The text entry "x" and the item 9999 are left out, and the known item in the same reply still
  // counts.
  EXPECT_EQ(rows[2]["props"].toText(), "精铁x3");
  EXPECT_EQ(rows[3]["props"].toText(), "") << "a run without items";
  ASSERT_EQ(page.strip->length(), 2);
  // 1 + 2 + 3 = 6 in a single cell, although the id came once as a number and twice as text.
  EXPECT_EQ(page.strip->dataProvider()[0]["count"].toInt(), 6);
  EXPECT_EQ(page.strip->dataProvider()[1]["count"].toInt(), 1);
  EXPECT_TRUE(page.runs->rendererAt(3)) << "the newest row in view";
  EXPECT_TRUE(page.strip->rendererAt(1)) << "the newest cell in view";
  auto title = std::dynamic_pointer_cast<cd::SaodangItem>(page.runs->rendererAt(3));
  ASSERT_TRUE(title);
  // The fourth row is titled as the sixth battle: the number counts runs, including the two that
  // added no row.
  EXPECT_EQ(title->title->text(), "第6场战斗");
}

TEST_F(StageSweepTest, EliteModeSweepsTheTwin) {
  open(103);
  cd::ChuangdangModel::getInstance().stageRecord(1, 103).set("currMode", 2);
  // The record alone does not change the card; showing the map again makes it take up the elite
  // mode.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, 1, Value::object({{"nodeId", 103}}));
  settle();
  ASSERT_EQ(list().middle()->currMode, 2);
  setVit(1);
  tapIn(settings().startBtn);
  settle(2);
  // Just over 3 seconds, so the single sweep that a stamina of 1 allows has gone out.
  advance(3.2);
  ASSERT_TRUE(pumpUntil([&] { return sweeps() == 1; }));
  // The sweep follows the same rule as the fight: the card shows 103, but the twin's id is sent.
  EXPECT_EQ(sentFor("04004").back()["node_id"].toInt(), 1103);
}

}  // namespace
