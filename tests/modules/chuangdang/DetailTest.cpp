// The stage detail panel: contents from the normal or the elite record, the mode switch, the
// grow that a close interrupts, a card without its picture, a map change under the panel, and
// data that breaks the progress invariant.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "support/chuangdang/StageFixture.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Opens the panel by tapping the middle card. In a stage record currMode 1 is the normal mode and
// 2 the elite one, and a test may write it directly before showing the map.
class StageDetailTest : public testsupport::StageTest {
 protected:
  void open(const Value& args) {
    enter(args);
    ASSERT_TRUE(waitShown());
    settle();
  }
  Value record(int map, int node) { return cd::ChuangdangModel::getInstance().stageRecord(map, node); }
  void showMap(int mapId, const Value& args = Value()) {
    core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, mapId, args);
    settle();
  }
  // Taps the middle card and lets the panel finish its grow.
  void openPanel() {
    // A drag whose start and end are both 325 is a tap on the middle card at its rest position.
    // The frames after it carry the panel from Opening to Open.
    drag(325, {325}, 410);
    settle(30);
  }
  // Dereferences the list's panel without a test, so it belongs after the screen has opened.
  cd::GatewayDetail& panel() { return *list().detail; }
  std::vector<int> boxItems() {
    std::vector<int> out;
    // A box taken off the panel may still be in the array, so the parent decides whether it
    // counts.
    for (const auto& b : panel().items)
      if (b && b->parent()) out.push_back(b->_itemData["id"].toInt());
    return out;
  }
  // An object's own visible flag says nothing about a hidden parent, so the whole chain is walked,
  // and the object must also be attached to a stage.
  bool onScreen(const platform::DisplayObjectPtr& o) {
    for (auto* p = o.get(); p; p = p->parent())
      if (!p->visible()) return false;
    return o->stage() != nullptr;
  }
};

// Level, stamina, money, experience and text are compared with the table's own row. The number of
// attempts and the item boxes are written out, because the panel derives those by rules of its
// own.
TEST_F(StageDetailTest, ContentOfTheNormalStage) {
  struct Case {
    int node;
    std::string times;
    std::vector<int> items;
  };
  // The text for 101 means "unlimited". 103 shows that extra award entries are dropped once both
  // boxes are filled.
  const Case cases[] = {
      {101, "无限制", {2001}},
      {102, "3", {}},             // passAward "0": none, though passAward1 names an item
      {103, "5", {2001, 2002}},   // three entries, two boxes
  };
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    showMap(1, Value::object({{"nodeId", c.node}}));
    openPanel();
    ASSERT_TRUE(list().detailOpen());
    // The contents are filled in for an open panel, so the state is checked before the fields.
    ASSERT_EQ(panel().state(), cd::GatewayDetail::State::Open);
    auto vo = data::GatewayDB::getInstance().get(c.node);
    EXPECT_EQ(panel().times->text(), c.times);
    EXPECT_EQ(panel().lv->text(), std::to_string(vo->lv));
    EXPECT_EQ(panel().tili->text(), std::to_string(vo->tili));
    EXPECT_EQ(panel().money->text(), std::to_string(vo->money));
    EXPECT_EQ(panel().exp->text(), std::to_string(vo->exp));
    EXPECT_EQ(panel().desc->text(), vo->desc);
    EXPECT_EQ(boxItems(), c.items);
    for (const auto& b : panel().items)
      if (b) { EXPECT_FALSE(b->tipsEnabled()); }
    EXPECT_TRUE(onScreen(panel().bg));
    // The end width and position show that the grow ran to its end and did not stop partway.
    EXPECT_DOUBLE_EQ(panel().bg->width(), cd::GatewayDetail::END_W);
    EXPECT_DOUBLE_EQ(panel().bg->x(), cd::GatewayDetail::END_X);
    panel().close();
    EXPECT_FALSE(list().detailOpen());
  }
  // Three stages were opened in turn, but later openings reuse the background that the first one
  // loaded.
  EXPECT_EQ(panel().bgLoads(), 1) << "the background is loaded once";
}

// The first button offers the elite mode and needs both a twin and a win. The second leads back to
// normal, so it stays hidden in every case here.
TEST_F(StageDetailTest, ModeSwitchFollowsTheTwinAndThePassState) {
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  struct Case {
    const char* name;
    int node;
    bool pass;
    bool btn1, btn2;
  };
  const Case cases[] = {
      {"no twin", 101, true, false, false},
      {"twin, passed", 102, true, true, false},
      {"twin, never won", 102, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the map is shown again, so that the card and the panel start from the changed
    // record.
    record(1, c.node).set("is_pass", c.pass ? "1" : "0");
    showMap(1, Value::object({{"nodeId", c.node}}));
    openPanel();
    EXPECT_EQ(panel().easyBtn1->visible(), c.btn1);
    EXPECT_EQ(panel().easyBtn2->visible(), c.btn2);
    panel().close();
  }
}

// Level, cost, rewards and attempts come from the twin 1103, while the picture stays that of 103.
TEST_F(StageDetailTest, EliteModeShowsTheTwinWithTheNormalPicture) {
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  openPanel();
  ASSERT_TRUE(panel().easyBtn1->visible());
  pressGap();
  tapOn(panel().easyBtn1);
  frames(2);
  // The mode must reach the model's record as well as the card, since the record is what remains
  // when the map is shown again.
  EXPECT_EQ(record(1, 103)["currMode"].toInt(), 2) << "written through the card";
  EXPECT_EQ(list().middle()->currMode, 2);
  EXPECT_FALSE(panel().easyBtn1->visible());
  EXPECT_TRUE(panel().easyBtn2->visible());
  EXPECT_EQ(panel().lv->text(), "20");
  EXPECT_EQ(panel().tili->text(), "12");
  EXPECT_EQ(panel().times->text(), "1");
  EXPECT_EQ(panel().money->text(), "900");
  EXPECT_EQ(panel().exp->text(), "90");
  // The twin gives one item where 103 gives two, so the second box has to be emptied on the way in
  // and filled again on the way back.
  EXPECT_EQ(boxItems(), std::vector<int>{2002});
  EXPECT_EQ(panel().picture->texture(), cd::Chuangdang::assetManager().getTexture("ptnl_st103"));
  pressGap();
  // The way back must undo the whole switch: mode 1, level 3 and both item boxes.
  tapOn(panel().easyBtn2);
  frames(2);
  EXPECT_EQ(record(1, 103)["currMode"].toInt(), 1);
  EXPECT_EQ(panel().lv->text(), "3");
  EXPECT_EQ(boxItems(), (std::vector<int>{2001, 2002}));
}

// The first opening and closing bring the background in. The second opening then grows at once and
// can be caught halfway, after five frames of 16 ms.
TEST_F(StageDetailTest, ClosingDuringTheGrowLeavesNothingOnScreen) {
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  openPanel();  // the background is in from now on
  panel().close();
  drag(325, {325}, 410);
  frames(5, 16);
  ASSERT_EQ(panel().state(), cd::GatewayDetail::State::Opening);
  EXPECT_FALSE(panel().desc->visible()) << "contents wait for the grow";
  // The titles are already up during the grow while the description still waits, so the close has
  // to deal with a half-filled panel.
  EXPECT_TRUE(panel().titles.front()->visible());
  panel().close();
  // Frames go on after the close so that a grow still running in the background would have time to
  // show the contents.
  frames(30, 16);
  EXPECT_FALSE(panel().parent());
  EXPECT_FALSE(list().detailOpen());
  EXPECT_FALSE(panel().desc->visible());
  EXPECT_FALSE(panel().easyBtn1->visible());
  EXPECT_EQ(panel().state(), cd::GatewayDetail::State::Closed);
}

// The file is held before the screen opens, so the card has no texture when it is tapped. The veil
// must stay away too, since with no panel over it nothing could be closed.
TEST_F(StageDetailTest, ACardWithoutItsPictureOpensNeitherPanelNorVeil) {
  holdFile("Images/mapImg/st101.jpg");
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  openPanel();
  EXPECT_FALSE(list().detailOpen());
  EXPECT_FALSE(list().veil->parent());
  // Let go at the end so that the held load does not outlive the test.
  releaseFiles();
}

// The tab at index 1 is map 2. Changing to it must close the panel and drop its card, which
// belongs to the map being left.
TEST_F(StageDetailTest, AMapChangeClosesThePanel) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  openPanel();
  ASSERT_TRUE(list().detailOpen());
  pressGap();
  tapOn(tabs().list->rendererAt(1));
  settle();
  EXPECT_EQ(list().mapId, 2);
  EXPECT_FALSE(list().detailOpen());
  EXPECT_FALSE(panel().card());
  // The mode of the stage left behind is still the normal one.
  EXPECT_EQ(record(1, 102)["currMode"].toInt(), 1);
}

// Each step changes the tables or the progress in place and shows the map again, so the broken
// values build up through the test.
TEST_F(StageDetailTest, DataBreakingTheInvariantShowsWithoutACrash) {
  auto& db = data::GatewayDB::getInstance().db;
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  // A next stage the table lacks: as no next stage (perfect map: award and next map).
  db[103]->nextNodeId = 9999;
  showMap(1);
  // Block 6 is the next-map card, the same ending as for a stage with no successor.
  EXPECT_EQ(list().entries.back()["block"].toInt(), 6);
  // A twin the table lacks: no mark, no switch, the stage's own id.
  db[102]->eliteId = 8888;
  // The record asks for elite mode although the twin's row cannot be found, so the card falls back
  // to mode 0 and not to 1.
  record(1, 102).set("currMode", 2);
  showMap(1, Value::object({{"nodeId", 102}}));
  EXPECT_EQ(list().middle()->currMode, 0);
  EXPECT_FALSE(list().middle()->modeMark->visible());
  openPanel();
  EXPECT_FALSE(panel().easyBtn1->visible());
  EXPECT_FALSE(panel().easyBtn2->visible());
  pressGap();
  tapOn(list().mainBtn);
  ASSERT_TRUE(pumpUntil([&] { return !sentFor("04001").empty(); }));
  // 102 goes out, neither the missing twin 8888 nor nothing at all.
  EXPECT_EQ(sentFor("04001").back()["node_id"].toInt(), 102);
  core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)->hide();
  frames(2);
  // A stage record the table lacks: the card shows no stage and starts no fight.
  auto& model = cd::ChuangdangModel::getInstance();
  // The push reaches the model's own list, because the element refers to the stored array.
  model.gatewayList["2"].push(Value::object({{"map_id", "2"}, {"node_id", "7777"}, {"is_pass", "0"}, {"pass_star", "0"}}));
  showMap(2, Value::object({{"nodeId", 7777}}));
  ASSERT_EQ(list().middle()->nowData["node_id"].toInt(), 7777);
  pressGap();
  tapOn(list().mainBtn);
  settle();
  // The one request is the earlier one for 102; tapping the button on 7777 has added none.
  EXPECT_EQ(sentFor("04001").size(), 1u);
  // A map whose stages are all elite twins: title, words and closing blocks.
  model.gatewayList.set("2", Value::array({record(1, 1103)}));
  // 1103 is now the only record of map 2 and twins get no card, so the list has no stage between
  // its opening and closing blocks, yet something still stands in the middle.
  showMap(2);
  std::vector<int> blocks;
  for (const auto& e : list().entries) blocks.push_back(e["block"].toInt());
  EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(list().middle());
}

}  // namespace
