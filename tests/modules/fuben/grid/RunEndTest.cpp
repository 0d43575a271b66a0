// The run-end window against the stand-in: the victory window of "04035" and the settle window of a
// run left with loot, what each button leads to, and the pay button's order and single request.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/FubenPassAllFloor.h"
#include "core/Config.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"

using modules::fuben::FubenModel;
using modules::fuben::FubenPassAllFloor;
using platform::Value;
namespace fb = testsupport::fuben;

namespace {

// Fixture for the run-end window. SetUp puts a run in progress into the shared model. A test may
// then adjust that model, opens the window with open() for a victory or settle() for a run left
// early, and checks the window, the requests logged by the server and what is left in the model.
class RunEndTest : public fb::FubenBench {
 protected:
  void SetUp() override {
    FubenBench::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a half-built bench.
    if (HasFatalFailure()) return;
    auto& am = modules::fuben::Fuben::assetManager();
    // With the title art already in the store the window fills as soon as it is opened. The tests
    // that read lines and rows right after open() or settle() depend on that.
    for (const char* n : {"winWord", "failureWord"})
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(300, 80, 0xE0C040));
    auto& shared = core::Global::assetManager();
    for (const char* n : {"globalBtn4", "globalBtn5"})
      if (!shared.getTexture(n)) shared.addTexture(n, testsupport::solidTexture(140, 56, 0x806030));
    // The run of node 1001 ("山贼", costYB 10) on map 101, the node map shown under it.
    ASSERT_TRUE(visit());
    auto& m = model();
    // The record gives node 1001 two stars, which the victory test later counts as popped.
    m.parseUserData(Value::object({{"data", Value::object({{"mapList", Value::array({Value::object({{"map_id", 101}})})},
                                                           {"nodeList", Value::array({fb::nodeRecord(1001, 101, 1, 2)})}})}}));
    m.mapId = 101;
    m.npcId = 1001;
    // The filled grid marks a run still held: the tests read 25 cells as kept and 0 as left.
    m.gridList = fb::cells();
  }
  void TearDown() override {
    // Disposed while the bench still stands. A test that has already reset the pointer is passed
    // over.
    if (win) win->dispose();
    win.reset();
    FubenBench::TearDown();
  }
  FubenModel& model() const { return FubenModel::getInstance(); }
  // Victory mode: the data takes the place of a server reply and is set before the window joins
  // the alert layer.
  void open(const Value& data) {
    win = std::make_shared<FubenPassAllFloor>();
    win->setData(Value::object({{"data", data}}));
    core::Layer3DManager::getInstance().addToAlertLayer(win, true);
  }
  // Settle mode takes no data. Silver, loot and price come from the model, so a test must set them
  // before this call.
  void settle() {
    win = std::make_shared<FubenPassAllFloor>();
    win->showGoldPay();
    core::Layer3DManager::getInstance().addToAlertLayer(win, true);
  }
  // The entries share one item_id and differ only in number, so a list that merged equal ids would
  // show up as too few cells.
  static Value items(int n) {
    Value list = Value::array();
    for (int i = 0; i < n; ++i) list.push(Value::object({{"item_id", 239}, {"number", i + 1}}));
    return list;
  }
  // Gives the cell count of each row, top to bottom. A window with no item list and one with an
  // empty list both give an empty vector.
  std::vector<std::size_t> rowSizes() const {
    std::vector<std::size_t> out;
    if (win->items())
      for (const auto& r : win->items()->dataProvider()) out.push_back(r.size());
    return out;
  }
  bool onAlert() const { return core::Layer3DManager::getInstance().hasAlertName(FubenPassAllFloor::NAME); }
  // Returns -1 when nothing was sent, which would pass as "earlier" in a comparison. Callers
  // therefore assert heard() for the id first.
  std::int64_t lastSeq(const std::string& id) const {
    const auto all = (*server)->log().requests(id);
    return all.empty() ? -1 : all.back().seq;
  }
  std::shared_ptr<FubenPassAllFloor> win;
};

TEST_F(RunEndTest, VictoryShowsTheStarsTheSilverLineOnlyWhenNotZeroAndItemsInFours) {
  open(Value::object({{"sum_money", 0}, {"itemList", items(9)}}));
  EXPECT_FALSE(win->isSettle());
  ASSERT_TRUE(win->title());
  EXPECT_EQ(win->title()->name(), "winWord");
  EXPECT_TRUE(win->lines().empty()) << "no line for a silver of 0";
  // Nine items split into rows of at most four: 4 + 4 + 1.
  EXPECT_EQ(rowSizes(), (std::vector<std::size_t>{4, 4, 1}));
  EXPECT_TRUE(win->gradeCaption()->visible());
  EXPECT_TRUE(win->stars()->visible());
  // The stars pop one after another over time, so frames must pass before they are counted.
  frames(60);
  EXPECT_EQ(win->stars()->popped(), 2);
  EXPECT_TRUE(win->closeBtn()->visible());
  EXPECT_EQ(win->closeBtn()->label(), "返回");
  EXPECT_FALSE(win->payBtn()->visible());
  EXPECT_FALSE(win->backBtn()->visible());
  EXPECT_FALSE(win->tips()->visible());
  EXPECT_EQ(audio->voicesOf("./sound/gridVictory.mp3").size(), 1u);

  // The same window is filled again without being reopened, this time with the silver as a string,
  // which must show just as a number does.
  win->setData(Value::object({{"data", Value::object({{"sum_money", "1200"}})}}));
  ASSERT_EQ(win->lines().size(), 1u);
  EXPECT_EQ(win->lines()[0]->kind, "money");
  EXPECT_EQ(win->lines()[0]->value, "1200");
  EXPECT_EQ(win->lines()[0]->caption()->text(), "获得银币");
  const auto line = win->lines()[0];
  win->clear();
  EXPECT_TRUE(win->lines().empty());
  ASSERT_EQ(win->cache().size(), 1u);
  EXPECT_EQ(win->cache()[0], line) << "taken out, kept for reuse";
  EXPECT_FALSE(line->parent());
  win->setData(Value::object({{"data", Value::object({{"sum_money", 5}})}}));
  // Pointer equality shows that the cached line was taken back into use rather than a new one
  // built.
  EXPECT_EQ(win->lines()[0], line);
}

TEST_F(RunEndTest, NodeWithoutARecordShowsNoGrade) {
  // SetUp holds a record for node 1001 only, so this node has no stars to show.
  model().npcId = 1006;
  open(Value::object({{"sum_money", 10}}));
  EXPECT_FALSE(win->gradeCaption()->visible());
  EXPECT_FALSE(win->stars()->visible());
}

TEST_F(RunEndTest, NodeOfTheNextMapMovesTheMapAndBackLeavesThenAsksForItsNodes) {
  // The reply raises node 1001 from two stars to three and adds a node on map 102. The map moves
  // on while npcId stays 1001, so the grade is still that of the node just finished.
  open(Value::object({{"nodeList", Value::array({fb::nodeRecord(1001, 101, 1, 3), fb::nodeRecord(1004, 102)})},
                      {"mapList", Value::array({Value::object({{"map_id", 102}, {"is_perfect", 0}})})}}));
  EXPECT_EQ(model().mapId, 102);
  EXPECT_TRUE(model().mapUserDB["102"].isObject());
  EXPECT_EQ(model().findNpcData(1001)["pass_star"].toInt(), 3);
  frames(60);
  EXPECT_EQ(win->stars()->popped(), 3) << "the stars of the record after the merge";
  tapOn(win->closeBtn());
  ASSERT_TRUE(heard("04034"));
  ASSERT_TRUE(heard("04029"));
  EXPECT_LT(lastSeq("04034"), lastSeq("04029"));
  // The node list asked for is that of the new map, not of map 101 where the run began.
  EXPECT_EQ(requests("04029").back()["map_id"].toInt(), 102);
  EXPECT_FALSE(onAlert());
  EXPECT_EQ(model().gridList.size(), 0u);
  win.reset();
}

TEST_F(RunEndTest, ListsOfTheWrongShapeOpenAnEmptyWindow) {
  open(Value::object({{"nodeList", "x"}, {"mapList", 3}, {"itemList", "y"}, {"sum_money", 0}}));
  EXPECT_TRUE(win->title());
  EXPECT_TRUE(win->lines().empty());
  EXPECT_TRUE(rowSizes().empty());
  EXPECT_EQ(model().mapId, 101);
  // Entries that are not objects are dropped before the rows are cut: of 1, "a" and one item, a
  // single row of one is left.
  open(Value::object({{"itemList", Value::array({1, "a", Value::object({{"item_id", 239}, {"number", 1}})})}}));
  EXPECT_EQ(rowSizes(), (std::vector<std::size_t>{1}));
}

TEST_F(RunEndTest, SettleWindowShowsThePickedLootAndThePrice) {
  model().addPropsToBox(Value::object({{"item_id", 239}, {"number", 1}}));
  model().addPropsToBox(Value::object({{"item_id", 240}, {"number", 2}}));
  // Moved off the configured 10, so the 20 in the tip can only come from this row.
  model().NpcDB[1001]->costYB = 20;
  settle();
  EXPECT_TRUE(win->isSettle());
  EXPECT_EQ(win->title()->name(), "failureWord");
  EXPECT_TRUE(win->lines().empty());
  EXPECT_EQ(rowSizes(), (std::vector<std::size_t>{2}));
  EXPECT_EQ(win->tips()->text(), "是否花费20元宝结算获得奖励？");
  EXPECT_TRUE(win->payBtn()->visible());
  EXPECT_EQ(win->closeBtn()->label(), "放弃");
  EXPECT_TRUE(win->backBtn()->visible());

  // Silver is read when the window is built, so a new one is opened to see the 70.
  model().silverNums = 70;
  win->dispose();
  settle();
  ASSERT_EQ(win->lines().size(), 1u);
  EXPECT_EQ(win->lines()[0]->value, "70");
}

// The pack's skin is 96 points, the art's 150: either way the row of three stands on the screen's
// middle, as the victory window's single button does.
TEST_F(RunEndTest, SettleButtonsAreCentredOnTheScreenWhateverTheSkinsWidth) {
  auto& shared = core::Global::assetManager();
  for (const int w : {96, 150}) {
    SCOPED_TRACE(w);
    // Replaces the 140-wide textures that SetUp stored under the same names, so each pass builds
    // its buttons from the width under test.
    for (const char* n : {"globalBtn4", "globalBtn5"}) shared.addTexture(n, testsupport::solidTexture(w, 56, 0x806030));
    settle();
    std::vector<double> centres;
    for (const auto& b : {win->payBtn(), win->closeBtn(), win->backBtn()}) {
      const auto r = b->getBounds(nullptr);
      centres.push_back(r.x + r.width / 2);
    }
    // Pay, close and back stand 185 apart around 320. The left edge moves with the skin, 135 - 48
    // = 87 at width 96 and 135 - 75 = 60 at 150, while the centre stays. Both half widths are
    // whole numbers, so exact comparison holds.
    EXPECT_EQ(centres, (std::vector<double>{135, 320, 505}));
    win->dispose();
    win.reset();
  }
}

TEST_F(RunEndTest, SettleBackKeepsTheRunAndGiveUpLeaves) {
  model().silverNums = 40;
  model().addPropsToBox(Value::object({{"item_id", 239}, {"number", 1}}));
  model().gridStatusRecord.set("5", 2);
  settle();
  // Back closes the window only: silver, loot, cell statuses and grid stay, and no leave request
  // goes out.
  tapOn(win->backBtn());
  EXPECT_FALSE(onAlert());
  EXPECT_EQ(model().silverNums, 40);
  EXPECT_EQ(model().boxPickProps.size(), 1u);
  EXPECT_EQ(model().gridStatusRecord["5"].toInt(), 2);
  EXPECT_EQ(model().gridList.size(), 25u);
  EXPECT_TRUE(requests("04034").empty());
  settle();
  EXPECT_TRUE(onAlert()) << "the next exit opens a new window";
  // Giving up sends the leave request, empties the grid and then asks for the map's nodes.
  tapOn(win->closeBtn());
  ASSERT_TRUE(heard("04034"));
  EXPECT_EQ(model().gridList.size(), 0u);
  ASSERT_TRUE(heard("04029"));
  win.reset();
}

TEST_F(RunEndTest, PayReportsTheStatusFirstAndTakesOnePressPerReply) {
  model().silverNums = 40;
  model().gridStatusRecord.set("5", 2);
  model().gridStatusRecord.set("6", 1);
  settle();
  // No reply yet: a second press sends nothing.
  tapOn(win->payBtn());
  // The frames between the presses show that the button stays locked until a reply comes, not just
  // within one frame.
  frames(30);
  tapOn(win->payBtn());
  ASSERT_TRUE(heard("04043"));
  ASSERT_TRUE(heard("04036"));
  // Leaves time for a wrongly sent second payment to arrive before the requests are counted.
  frames(30);
  EXPECT_EQ(requests("04043").size(), 1u);
  const Value report = requests("04036").back()["grid_status"];
  EXPECT_EQ(report["5"].toInt(), 2);
  EXPECT_EQ(report["6"].toInt(), 1);
  EXPECT_LT(lastSeq("04036"), lastSeq("04043"));
  // A refusal makes it usable again; with an empty record only the payment goes.
  const auto reports = requests("04036").size();
  push("04043", Value::object({{"err", "元宝不足"}}));
  EXPECT_TRUE(onAlert());
  // An object without "err" counts as success. It is queued before the tap so that it answers that
  // very request.
  queue("04043", "{}");
  tapOn(win->payBtn());
  ASSERT_TRUE(heard("04043", 2));
  // The window closes when the reply is handled, some frames after the request is heard, hence the
  // wait.
  ASSERT_TRUE(until([&] { return !onAlert(); }));
  EXPECT_EQ(requests("04036").size(), reports);
  EXPECT_EQ(model().gridList.size(), 0u);
  ASSERT_TRUE(heard("04029"));
  EXPECT_TRUE(requests("04034").empty()) << "a paid run leaves without the leave request";
  win.reset();
}

TEST_F(RunEndTest, NodeWithoutAConfigurationRowHasNoPayButton) {
  // No row exists for this id, so the price falls back to 0 and the tip still appears, but there
  // is nothing to pay for.
  model().npcId = 4242;
  model().silverNums = 5;
  settle();
  EXPECT_FALSE(win->payBtn()->visible());
  EXPECT_EQ(win->tips()->text(), "是否花费0元宝结算获得奖励？");
}

}  // namespace

TEST_F(RunEndTest, AMissingTitleIsLoadedFirstThenTheWindowFillsAndTheStoreKeepsIt) {
  auto fetcher = testsupport::RecordingFetcher::install();
  // Runs on every way out, including the early return of a failed ASSERT, so the recording fetcher
  // can't leak into later tests.
  struct Uninstall {
    ~Uninstall() { platform::assets::Fetcher::install(nullptr); }
  } uninstall;
  // Differs from the 80 in the victory reply, so the line's value tells which source each mode
  // read.
  model().silverNums = 30;
  struct Case {
    const char* title;
    bool settle;
  };
  for (const Case& c : {Case{"winWord", false}, Case{"failureWord", true}}) {
    auto& store = modules::fuben::Fuben::assetManager();
    // SetUp has put this title in the store, so it must be removed to force a load.
    store.removeTexture(c.title);
    ASSERT_FALSE(store.getTexture(c.title));
    if (c.settle) settle();
    else open(Value::object({{"sum_money", 80}, {"itemList", items(2)}}));
    const std::string path = core::Config::RES_PATH + "fuben/" + c.title + ".png";
    ASSERT_TRUE(until([&] { return fetcher->isOpen(path); })) << path;
    // Still loading: nothing of the window shows yet.
    frames(30);
    EXPECT_FALSE(win->title()) << c.title;
    EXPECT_TRUE(win->lines().empty()) << c.title;
    EXPECT_TRUE(rowSizes().empty()) << c.title;
    EXPECT_FALSE(win->closeBtn()->visible()) << c.title;
    // Completes the held request with a real PNG, and only then may the window fill.
    ASSERT_TRUE(fetcher->succeed(path, testsupport::makePng(300, 80, 0xe0c040ffu)));
    ASSERT_TRUE(until([&] { return win->title() != nullptr; })) << c.title;
    EXPECT_EQ(win->title()->name(), c.title);
    ASSERT_TRUE(store.getTexture(c.title)) << c.title << " kept in the dungeon's store";
    // The title draws the very texture the store holds, so a later window finds it there without
    // another load.
    EXPECT_EQ(win->title()->texture(), store.getTexture(c.title));
    EXPECT_EQ(win->title()->texture()->width(), 300);
    ASSERT_EQ(win->lines().size(), 1u) << c.title;
    EXPECT_EQ(win->lines()[0]->value, c.settle ? "30" : "80");
    EXPECT_EQ(win->isSettle(), c.settle);
    EXPECT_TRUE(win->closeBtn()->visible());
    win->dispose();
    win.reset();
  }
}
