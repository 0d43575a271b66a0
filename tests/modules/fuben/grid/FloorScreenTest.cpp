// The floor screen as the dungeon module shows it on "04032": the status report on the 10 s timer,
// the counters kept in step with "04036", the experience display, the ways out and to the log, the
// items popup and where the cells stand on the stage.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Alert.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridLogPage.h"
#include "modules/fuben/view/grid/FubenPassAllFloor.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/EncounterCells.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"

using modules::fuben::FubenGrid;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::fuben::FloorCells;
namespace fb = testsupport::fuben;

namespace {

class FloorScreenTest : public fb::GridHost {
 protected:
  void SetUp() override {
    GridHost::SetUp();
    if (HasFatalFailure()) return;
    // A setting shared by the whole test process, switched off for these tests; TearDown puts it
    // back to true so that later tests do not inherit it.
    core::Config::fubenFight = false;
    setRole({{"curr_vit", 20}, {"vit_buy_times", 0}, {"yb", 0}, {"vouchers", 0}});
    auto& am = modules::fuben::Fuben::assetManager();
    // Placeholders are added only where the store lacks a name. gridExpFg is 91 wide because the
    // table of the experience bar computes its fills from that width.
    for (const char* n : {"topBg", "gridTop", "gridExit", "gridLog", "shuziBg", "baoxing1", "gridLvBg", "gridExpBg",
                          "gridExpFg", "gridExpFg1", "floor", "gridFloorBg", "bottom", "winWord", "failureWord"})
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(n == std::string("gridExpFg") ? 91 : 60, 40, 0x605040));
    auto& shared = core::Global::assetManager();
    for (const char* n : {"globalBtn1", "globalBtn4", "globalBtn5", "alertBg"})
      if (!shared.getTexture(n)) shared.addTexture(n, testsupport::solidTexture(140, 56, 0x806030));
  }
  void TearDown() override {
    core::Config::fubenFight = true;
    GridHost::TearDown();
  }
  // The module on the node map's road: {4,32} answered with this floor of node 1001 ("山贼", 2 floors).
  void enterFloor(const FloorCells& cells = FloorCells().at(12, 1)) {
    ASSERT_TRUE(visit());
    queue("04032", fb::floor(1001, 101, cells.list()));
    // Module 4 and act 32 make up the id "04032" under which the floor was queued just before; the
    // answer must be waiting when the request arrives.
    core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 32}, {"node_id", 1001}}));
    ASSERT_TRUE(until([&] { return enter() == "grid"; }));
    screen = ui()->grid();
    ASSERT_TRUE(screen);
  }
  FubenModel& model() const { return FubenModel::getInstance(); }
  int sent(const std::string& id) { return static_cast<int>(requests(id).size()); }
  // The log's sequence number allows requests of different ids to be put in order, which the
  // separate lists of requests() cannot show.
  std::int64_t seqOf(const std::string& id, std::size_t i = 0) const { return (*server)->log().requests(id).at(i).seq; }
  // Finds the first alert on the alert layer by its type, and gives null when there is none, so a
  // test can also assert its absence.
  std::shared_ptr<modules::common::Alert> alert() const {
    auto& l = core::Layer3DManager::getInstance();
    for (int i = 0; i < l.alertLayer()->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(l.alertLayer()->getChildAt(i))) return a;
    return nullptr;
  }
  std::shared_ptr<modules::fuben::FubenPassAllFloor> runEnd() const {
    auto& l = core::Layer3DManager::getInstance();
    for (int i = 0; i < l.alertLayer()->numChildren(); ++i)
      if (auto w = std::dynamic_pointer_cast<modules::fuben::FubenPassAllFloor>(l.alertLayer()->getChildAt(i))) return w;
    return nullptr;
  }
  std::shared_ptr<FubenGrid> screen;
};

TEST_F(FloorScreenTest, ShowsTheNodeTheCountersAndTheFloor) {
  enterFloor();
  if (HasFatalFailure()) return;
  EXPECT_EQ(screen->title()->text(), "山贼");
  EXPECT_EQ(screen->floorLabel()->text(), "1/2");
  EXPECT_EQ(screen->silverLabel()->text(), "0");
  EXPECT_EQ(screen->boxLabel()->text(), "0");
  EXPECT_EQ(screen->levelLabel()->text(), "10");
  EXPECT_EQ(screen->grid()->y(), FubenGrid::GRID_Y);
}

TEST_F(FloorScreenTest, ReportSendsOnlyANonEmptyRecordOnceAtTheTickAndAtDispose) {
  enterFloor();
  if (HasFatalFailure()) return;
  const int before = sent("04036");
  // Passes the first tick, due 10 s after the screen came. The next step ends at 21 s and so
  // covers the tick at 20 s.
  seconds(11);
  EXPECT_EQ(sent("04036"), before) << "an empty record sends nothing";
  model().gridStatusRecord.set("3", 2);
  seconds(10);
  ASSERT_TRUE(heard("04036", before + 1));
  EXPECT_EQ(requests("04036").back()["grid_status"]["3"].toInt(), 2);
  // Sending empties the record. This is what keeps the tick at 30 s and the dispose below from
  // reporting the same status again.
  EXPECT_EQ(model().gridStatusRecord.size(), 0u);
  seconds(10);
  EXPECT_EQ(sent("04036"), before + 1) << "the next tick has nothing to send";
  screen->removeFromParent();
  screen->dispose();
  frames(3);
  EXPECT_EQ(sent("04036"), before + 1) << "nothing at dispose either";
}

TEST_F(FloorScreenTest, NextFloorRefreshesTheCounterAndStartsNoSecondTimer) {
  enterFloor();
  if (HasFatalFailure()) return;
  const int before = sent("04036");
  // The screen's own ticks fall at 10 s and 20 s. A second timer started here at 5 s would tick at
  // 15 s, between the record set at 11 s and the check at 17 s.
  seconds(5);
  // The message carries no floor number; the screen takes it from the model, so the model must be
  // changed first.
  model().nowFloor = 2;
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_NEXT_FLOOR);
  EXPECT_EQ(screen->floorLabel()->text(), "2/2");
  EXPECT_EQ(screen->grid()->cells().size(), 25u);
  seconds(6);  // the first tick, 10 s after the screen came
  model().gridStatusRecord.set("4", 1);
  seconds(6);  // a second timer from the next floor would tick here
  EXPECT_EQ(sent("04036"), before);
  seconds(4);
  EXPECT_TRUE(heard("04036", before + 1));
}

TEST_F(FloorScreenTest, SyncNeverLowersACounterAndCopiesExperienceOnlyWhenItMoved) {
  enterFloor();
  if (HasFatalFailure()) return;
  auto& m = model();
  // Puts the counters ahead of the server's, as if more had been picked up since its last count.
  // The reply's 200 and 2 must then leave 300 and 4 alone.
  m.silverNums = 300;
  m.boxNums = 4;
  auto reply = [](int money, int boxes, const Value& up) {
    return Value::object({{"data", Value::object({{"sum_money", money}, {"box_number", boxes}, {"upLevel", up}})}});
  };
  push("04036", reply(200, 2, Value::object({{"level", "10"}, {"curr_exp", "120"}, {"next_exp", "999"}})));
  EXPECT_EQ(m.silverNums, 300);
  EXPECT_EQ(m.boxNums, 4);
  // Only the level and the current experience decide whether anything moved. Their texts equal the
  // numbers held, so the reply's 999 is not taken and the label stays at 120 / 500 = 24%.
  EXPECT_EQ(m.upLevel["next_exp"].toInt(), 500) << "same level and experience written as text: unchanged";
  EXPECT_EQ(screen->expLabel()->text(), "24.00%");
  // Higher counters and a new level are both taken, and the label follows with 50 / 200 = 25%.
  push("04036", reply(450, 6, Value::object({{"level", 11}, {"curr_exp", 50}, {"next_exp", 200}})));
  EXPECT_EQ(m.silverNums, 450);
  EXPECT_EQ(screen->silverLabel()->text(), "450");
  EXPECT_EQ(screen->boxLabel()->text(), "6");
  EXPECT_EQ(screen->levelLabel()->text(), "11");
  EXPECT_EQ(screen->expLabel()->text(), "25.00%");
  // A refusal and a data of the wrong shape change nothing.
  push("04036", Value::object({{"err", "x"}, {"data", Value::object({{"sum_money", 9999}})}}));
  push("04036", Value::object({{"data", "text"}}));
  EXPECT_EQ(m.silverNums, 450);
}

TEST_F(FloorScreenTest, MainHeroChangeCopiesItsLevelAndExperienceAndNoMainHeroChangesNothing) {
  enterFloor();
  if (HasFatalFailure()) return;
  // The value shares its content with the data manager. The set() calls below therefore change the
  // stored hero, and the message can be dispatched without data.
  const Value hero = data::DataManager::getMainHeroData();
  ASSERT_TRUE(hero.isObject() && hero.size() > 0) << "the scenario's heroes have a main one";
  hero.set("hero_lv", "12");
  hero.set("curr_exp", "30");
  hero.set("next_exp", "120");
  core::MessageManager::dispatch(events::DataEvent::HERO_DATA_CHANGE);
  EXPECT_EQ(model().upLevel["level"].toInt(), 12);
  EXPECT_EQ(screen->levelLabel()->text(), "12");
  EXPECT_EQ(screen->expLabel()->text(), "25.00%");
  // Leaves the data without a main hero. The level of 50 set next must not reach the model, which
  // keeps 12.
  hero.set("is_main", 0);
  hero.set("hero_lv", "50");
  core::MessageManager::dispatch(events::DataEvent::HERO_DATA_CHANGE);
  EXPECT_EQ(model().upLevel["level"].toInt(), 12);
  EXPECT_EQ(screen->levelLabel()->text(), "12");
}

TEST_F(FloorScreenTest, ExperienceBarTable) {
  enterFloor();
  if (HasFatalFailure()) return;
  struct Case {
    int curr, next;
    const char* text;
    double fill;
  };
  // The fill is the share of 91 units: 505 of 1000 gives 45.955. With a next of 0 the bar counts
  // as full, so nothing is divided by zero.
  for (const Case& c : {Case{505, 1000, "50.50%", 91 * 0.505}, Case{0, 0, "100.00%", 91}, Case{0, 100, "0.00%", 0},
                        Case{100, 100, "100.00%", 91}}) {
    SCOPED_TRACE(c.text);
    model().upLevel = Value::object({{"level", 3}, {"curr_exp", c.curr}, {"next_exp", c.next}});
    core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, "exp");
    EXPECT_EQ(screen->expLabel()->text(), c.text);
    if (c.fill > 0) {
      EXPECT_NEAR(screen->expFill()->width(), c.fill, 1e-6);
      // The end piece overlaps the fill by 5 units; for the first row it starts 40.955 to the
      // right of the fill's left edge.
      EXPECT_NEAR(screen->expEnd()->x(), screen->expFill()->x() + c.fill - 5, 1e-6);
    } else {
      // At a share of 0 the fill is hidden instead of being drawn with no width.
      EXPECT_FALSE(screen->expFill()->visible());
    }
  }
}

TEST_F(FloorScreenTest, ExitWithNothingPickedConfirmsThenLeavesForTheNodeMapAndReportsLast) {
  enterFloor();
  if (HasFatalFailure()) return;
  // The requests for the node list are counted before leaving, to show afterwards that the way
  // back caused no new one.
  const int lists = sent("04029");
  tapOn(screen->exitBtn());
  auto a = alert();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->label->text(), "\n退出关卡会失去所有获得的奖励\n\n          确定是否退出？");
  EXPECT_EQ(a->style(), modules::common::Alert::All);
  EXPECT_FALSE(runEnd());
  frames(10);
  // Something must be in the record, or the closing screen would have nothing to report and the
  // check of the order would wait in vain.
  model().gridStatusRecord.set("8", 1);
  tapOn(a->okBtn);
  ASSERT_TRUE(heard("04034"));
  EXPECT_EQ(model().gridList.size(), 0u);
  EXPECT_EQ(enter(), "npcmap");
  EXPECT_FALSE(ui()->grid()) << "the node map replaced the floor";
  ASSERT_TRUE(heard("04036"));
  // Compares the latest report with the leave, since earlier reports may stand in the log as well.
  EXPECT_GT(seqOf("04036", requests("04036").size() - 1), seqOf("04034")) << "the last report follows the leave";
  frames(5);
  EXPECT_EQ(sent("04029"), lists) << "the model's own map needs no request";
}

TEST_F(FloorScreenTest, ExitWithAPropOpensTheSettleWindow) {
  enterFloor();
  if (HasFatalFailure()) return;
  // A single prop in the box is enough to bring the settle window in place of the plain question.
  model().addPropsToBox(Value::object({{"item_id", 239}, {"number", 1}}));
  tapOn(screen->exitBtn());
  auto w = runEnd();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isSettle());
  EXPECT_FALSE(alert());
}

TEST_F(FloorScreenTest, OneLogMarkWhateverTheNewsAndNoneAfterTheLogWasOpened) {
  enterFloor();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(screen->logMark());
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_NEW_LOG);
  auto mark = screen->logMark();
  ASSERT_TRUE(mark);
  EXPECT_DOUBLE_EQ(mark->scaleX(), FubenGrid::MARK_SCALE);
  EXPECT_FALSE(mark->touchable());
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_NEW_LOG);
  EXPECT_EQ(screen->logMark(), mark);
  int marks = 0;
  // Counts the marks among the screen's children, because logMark() gives one pointer and would
  // not reveal a second mark left on the screen.
  for (int i = 0; i < screen->numChildren(); ++i)
    marks += std::dynamic_pointer_cast<modules::common::RoundLight>(screen->getChildAt(i)) != nullptr;
  EXPECT_EQ(marks, 1);
  // Set by hand, as the messages above only tell the screen about news; opening the log must clear
  // the flag in the model too.
  model().hasNewLog = true;
  tapOn(screen->logBtn());
  EXPECT_FALSE(model().hasNewLog);
  EXPECT_EQ(enter(), "log");
  EXPECT_FALSE(screen->logMark());
  module()->gobackGridPage();
  // The floor is refreshed after the return from the log, and this must not bring the mark back.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_NEXT_FLOOR);
  EXPECT_FALSE(screen->logMark());
}

TEST_F(FloorScreenTest, BackFromTheLogTheFloorsTopButtonsTakeTheirTouchesAgain) {
  testsupport::fuben::encounter::addPopupPlaceholders();
  enterFloor();
  if (HasFatalFailure()) return;
  // Where a finger lands on the button: the stage's hit at its centre is the button or inside it.
  auto hits = [&](const platform::ImagePtr& button) {
    const auto b = button->getBounds(stage.get());
    // The hit test gives the innermost object, so the walk goes up through the parents until it
    // meets the button. Anything lying over the button would lead up another branch and end in
    // false.
    for (auto* o = stage->hitTest({b.x + b.width / 2, b.y + b.height / 2}); o; o = o->parent())
      if (o == button.get()) return true;
    return false;
  };
  ASSERT_TRUE(hits(screen->exitBtn()));
  ASSERT_TRUE(hits(screen->logBtn()));
  // Goes to the log and back twice, so that something left behind by the first visit shows up in
  // the second.
  for (int visit = 0; visit < 2; ++visit) {
    tapOn(screen->logBtn());
    ASSERT_EQ(enter(), "log") << visit;
    ASSERT_TRUE(ui()->logPage());
    tapOn(ui()->logPage()->closeBtn());
    ASSERT_EQ(enter(), "gobackGrid") << visit;
    EXPECT_FALSE(ui()->topBar()->visible()) << visit;
    EXPECT_TRUE(hits(screen->exitBtn())) << visit;
    EXPECT_TRUE(hits(screen->logBtn())) << visit;
  }
  tapOn(screen->exitBtn());
  EXPECT_TRUE(alert()) << "the exit asks to leave";
}

TEST_F(FloorScreenTest, ItemsPopupGroupsThePropsInFours) {
  enterFloor();
  if (HasFatalFailure()) return;
  // Nine different items make nine entries, which fill two rows of four and leave one for the
  // third.
  for (int i = 0; i < 9; ++i) model().addPropsToBox(Value::object({{"item_id", 239 + i}, {"number", 1}}));
  tapOn(screen->boxIcon());
  auto popup = screen->boxPrompt();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(core::Layer3DManager::getInstance().hasAlertName("gridBoxPrompt"));
  const auto rows = popup->list()->dataProvider();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 4u);
  EXPECT_EQ(rows[1].size(), 4u);
  EXPECT_EQ(rows[2].size(), 1u);
  tapOn(popup->closeBtn());
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("gridBoxPrompt"));
  model().boxPickProps = Value::array();
  // Well right of the icon, on the counter itself.
  model().boxNums = 12345;
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, "box");
  const auto b = screen->boxLabel()->getBounds(stage.get());
  // Guards the next tap: the long number must reach beyond the icon, or the tap could land on the
  // icon and say nothing about the counter.
  ASSERT_GT(b.right() - 4, screen->boxIcon()->getBounds(stage.get()).right());
  tap(b.right() - 4, b.y + b.height / 2);
  EXPECT_EQ(screen->boxPrompt(), popup) << "reused";
  // The popup is the same object as before but has been filled again from the emptied box;
  // otherwise the three old rows would remain.
  EXPECT_EQ(popup->list()->length(), 0);
}

TEST_F(FloorScreenTest, EveryCellStandsOnTheStageAtItsGridYPlus199) {
  for (const char* style : {"1", "3"}) {
    SCOPED_TRACE(style);
    // Clears the model before each pass, so that the second style does not start from the floor
    // left by the first.
    model().dispose();
    addPlaceholders();
    enterFloor();
    if (HasFatalFailure()) return;
    model().npcNodeBg = style;
    // Entering has laid out the cells already, so the grid is built again for the changed style to
    // count.
    screen->grid()->init();
    for (const auto& c : screen->grid()->cells())
      EXPECT_NEAR(c->localToGlobal({0, 0}).y, c->y() + 199, 1e-6) << c->position();
    // Leaves the module at the end of each pass, since enterFloor() visits it anew.
    leave();
  }
}

}  // namespace
