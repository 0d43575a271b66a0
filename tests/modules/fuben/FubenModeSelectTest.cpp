// The difficulty choice, the sweep result window, the perfect-clear award page and the drop list
// on the dungeon bench (node records of map 101: 1001 passed with its twin 1002 of 3 floors).
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/Alert.h"
#include "modules/common/FristPayAlert.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/GridBoxRenderer.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/fuben/view/npcmap/SaodangResult.h"
#include "modules/fuben/view/smallmap/PassAwardPage.h"
#include "modules/fuben/view/smallmap/SmallMapDrop.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/fuben/FubenBench.h"
#include "support/fuben/FubenReplies.h"
#include "support/net/Loopback.h"

using modules::fuben::FubenModel;
using modules::fuben::NodeModeSelect;
using modules::fuben::PassAwardPage;
using modules::fuben::SaodangResult;
using modules::fuben::SmallMapDrop;
using platform::Value;
using testsupport::BusRecorder;
namespace fb = testsupport::fuben;

namespace {

// Opens the dungeon on the bench with maps 101 and 102 and three node records, then gives each
// test an unopened mode popup. Tests change the model through the records that the lookups return
// and drive the popup by calling its handlers. They then look at the alert layer, the toasts and
// the requests the server received.
class FubenModeSelectTest : public fb::FubenBench {
 protected:
  void SetUp() override {
    FubenBench::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    // The progress reply must be queued before the visit that asks for it.
    queue("04030", fb::progress({101, 102}, nodes(30)));
    ASSERT_TRUE(visit());
    popup = std::make_shared<NodeModeSelect>();
  }
  void TearDown() override {
    // The popup is still null when SetUp stopped early.
    if (popup) popup->dispose();
    popup.reset();
    FubenBench::TearDown();
  }
  // Only the twin 1002 takes the entry counts and the price. The last argument given for the other
  // two records is their pass_star, 2 for 1001 and 3 for 1003.
  Value nodes(int needYb, int curr = 1, int max = 3) {
    return Value::array({fb::nodeRecord(1001, 101, 1, 2), fb::nodeRecord(1002, 101, 1, 3, curr, max, needYb),
                         fb::nodeRecord(1003, 101, 1, 3)});
  }
  FubenModel& model() { return FubenModel::getInstance(); }
  Value record(int nodeId) { return model().findNpcData(nodeId); }
  void show(int nodeId) {
    popup->open(record(nodeId));
    core::Layer3DManager::getInstance().addToAlertLayer(popup, true);
  }
  // Finds the first child of the alert layer that has type T and, unless the name is empty, that
  // name. The result is null when there is none, so tests use it to prove absence as well.
  template <class T>
  std::shared_ptr<T> onAlertLayer(const std::string& name = "") {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<T>(layer->getChildAt(i)))
        if (name.empty() || a->name() == name) return a;
    return nullptr;
  }
  // Lets the window run six frames before tapping its OK button. The assertion only leaves this
  // helper when the alert is null; the calling test goes on.
  void ok(const std::shared_ptr<modules::common::Alert>& a) {
    ASSERT_TRUE(a);
    frames(6);
    tapOn(a->okBtn);
    frame();
  }
  bool hasToast(const std::string& t) {
    for (const auto& s : toastTexts())
      if (s == t) return true;
    return false;
  }
  std::shared_ptr<NodeModeSelect> popup;
};

// The question depends on two things, a price above 0 and a 0 in the middle field of cost_tips.
// Each is switched off in turn, and the question must then stay away.
TEST_F(FubenModeSelectTest, TheOneTimeConfirmFollowsThePriceAndTheRolesFlag) {
  setRole({{"cost_tips", "0|0|0"}});
  show(1001);
  popup->onHard();
  popup->onEnter();
  auto ask = onAlertLayer<modules::common::FristPayAlert>();
  ASSERT_TRUE(ask) << "need_yb 30, field 1 at 0";
  // Taken away without an answer, so nothing is remembered and the next OK has to ask again.
  core::Layer3DManager::getInstance().removeToAlertLayer(ask);
  popup->onEnter();
  EXPECT_TRUE(onAlertLayer<modules::common::FristPayAlert>()) << "at every hard OK";
  core::Layer3DManager::getInstance().removeAlertAllChild();
  setRole({{"cost_tips", "0|1|0"}});
  show(1001);
  popup->onHard();
  popup->onEnter();
  EXPECT_FALSE(onAlertLayer<modules::common::FristPayAlert>());
  ASSERT_TRUE(heard("04032", 1));
  // The popup was opened for 1001, but a hard entry names the twin.
  EXPECT_EQ(requests("04032")[0]["node_id"].toInt(), 1002);

  // need_yb 0 never asks.
  model().findNpcData(1002).set("need_yb", "0");
  // The flag goes back to unanswered, so that only the price of 0 can explain the missing
  // question.
  setRole({{"cost_tips", "0|0|0"}});
  show(1001);
  popup->onHard();
  popup->onEnter();
  EXPECT_FALSE(onAlertLayer<modules::common::FristPayAlert>());
}

TEST_F(FubenModeSelectTest, UsedUpEntriesRefuseButTheModeIsRemembered) {
  // The lookup returns the model's own record, so setting 3 here is enough for the popup to show
  // 3/3.
  model().findNpcData(1002).set("curr_times", "3");
  show(1001);
  EXPECT_EQ(popup->timesText->text(), "进入次数 3/3");
  popup->onHard();
  popup->onEnter();
  EXPECT_TRUE(hasToast("今日进入次数达到上限"));
  // Gives a request sent by mistake time to reach the server before the check that there is none.
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04032").empty());
  EXPECT_TRUE(popup->isOpen());
  // The mode is stored by map and then by the normal node's id, not the twin's; 1 stands for hard.
  EXPECT_EQ(model().npcUserMode["101"]["1001"].toInt(), 1);
  ui()->npcMap()->open();
  EXPECT_EQ(ui()->npcMap()->list()->slots()[0]->modeShown(), 1);
}

TEST_F(FubenModeSelectTest, AHardSweepAsksForTheTwinsFloorsAndHonoursVipAndStamina) {
  // A price of 0 keeps the payment question out of the way of the sweep.
  model().findNpcData(1002).set("need_yb", "0");
  model().isStartSaodang = true;
  show(1001);
  ASSERT_TRUE(popup->hardSweep) << "starred twin, sweep on";
  popup->onHard();
  popup->onEnter();
  auto a = onAlertLayer<modules::common::Alert>("alertWin");
  ASSERT_TRUE(a);
  // Over the twin's 3 floors the 72 comes to 24 a floor.
  EXPECT_EQ(a->label->text(), "需要花费72点体力进行扫荡吗？");
  // One point short, with no purchase used yet: the OK leads to the purchase window instead of a
  // sweep request. Further down, 3 used purchases turn the same shortage into a plain toast.
  setRole({{"curr_vit", 71}, {"vit_buy_times", 0}});
  ok(a);
  auto buy = onAlertLayer<modules::common::Alert>("buyTl");
  ASSERT_TRUE(buy) << "71 of 72";
  EXPECT_TRUE(requests("04049").empty());
  EXPECT_TRUE(popup->isOpen());
  frames(20);
  // Clears the layer so that the lookups below cannot find a window from this part.
  core::Layer3DManager::getInstance().removeAlertAllChild();

  // VIP 0: code 104 refuses with its tips.
  setRole({{"vip_lv", 0}});
  show(1001);
  popup->onHard();
  popup->onEnter();
  EXPECT_TRUE(hasToast("VIP1开启困难扫荡"));
  EXPECT_FALSE(onAlertLayer<modules::common::Alert>("alertWin"));
  // Back at VIP 1, so that the refusal below can come only from stamina.
  setRole({{"vip_lv", 1}});

  // A normal sweep at 23 stamina with no purchase left: "您的体力不足".
  setRole({{"curr_vit", 23}, {"vit_buy_times", 3}});
  popup->onSimple();
  popup->onEnter();
  ok(onAlertLayer<modules::common::Alert>("alertWin"));
  EXPECT_TRUE(hasToast("您的体力不足"));
  EXPECT_FALSE(onAlertLayer<modules::common::Alert>("buyTl"));
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04049").empty());
  EXPECT_TRUE(requests("04028").empty());
}

// The server is told to stay silent on 04032, which keeps the first entry pending. The second OK,
// half a second later, must not send another request while the loading bar waits.
TEST_F(FubenModeSelectTest, PreselectionAndOneHardEntryAtATime) {
  show(1001);
  EXPECT_EQ(popup->mode(), 0) << "never confirmed";
  popup->onHard();
  model().findNpcData(1002).set("need_yb", "0");
  (*server)->queueSilence("04032");
  popup->onEnter();
  frame(500);
  popup->onEnter();
  ASSERT_TRUE(heard("04032", 1));
  testnet::pumpFor(30);
  EXPECT_EQ(requests("04032").size(), 1u);
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  EXPECT_TRUE(bar && bar->isShow()) << "until 04032";
  EXPECT_TRUE(popup->isOpen());
  // The test delivers the outstanding reply itself. A refusal has to close the loading bar just as
  // a success would.
  push("04032", Value::object({{"err", "need_yb"}}));
  EXPECT_FALSE(bar->isShow());
  popup->dispose();
  // Disposing the popup does not lose the choice, because the mode is kept in the model and read
  // again on opening.
  show(1001);
  EXPECT_EQ(popup->mode(), 1) << "remembered hard";

  // A twin without a record: no lines, entered with the twin's id.
  model().npcUserDB.removeAt(1);
  show(1003);
  // Node 1003 has the twin 1005, which is not among the records, so there is nothing to build the
  // entry count from.
  EXPECT_FALSE(popup->timesText);
  popup->onHard();
  popup->onEnter();
  ASSERT_TRUE(heard("04032", 2));
  // Index 1, because the recorded requests add up over the test and the first entry is still at
  // index 0.
  EXPECT_EQ(requests("04032")[1]["node_id"].toInt(), 1005);
}

// Items are laid out four to a row, so 5 give rows of 4 and 1, and 8 give two full rows. A total
// of 0 gets no line, which moves the remaining line up to the first position.
TEST_F(FubenModeSelectTest, TheSweepResultShowsTotalsAndRowsAndMergesTheNodes) {
  auto win = std::make_shared<SaodangResult>();
  auto fill = [&](const std::string& body) { win->setData(platform::json::parse(body).value); };
  fill(fb::sweep(5));
  ASSERT_EQ(win->lines().size(), 2u);
  EXPECT_EQ(win->lines()[0]->kind, "money");
  EXPECT_EQ(win->lines()[1]->kind, "exp");
  EXPECT_EQ(win->lines()[1]->y() - win->lines()[0]->y(), 52);
  ASSERT_TRUE(win->items());
  EXPECT_EQ(win->items()->length(), 2);
  EXPECT_EQ(win->items()->dataProvider()[0].size(), 4u);
  EXPECT_EQ(win->items()->dataProvider()[1].size(), 1u);
  EXPECT_TRUE(win->title());
  // Holding the pointer also keeps the line alive, so equal pointers later do mean the same object
  // and not a reused address.
  const auto first = win->lines()[0];
  fill(fb::sweep(8, 0, 40));
  ASSERT_EQ(win->lines().size(), 1u);
  EXPECT_EQ(win->lines()[0]->kind, "exp");
  EXPECT_EQ(win->lines()[0]->y(), SaodangResult::LINE_Y);
  EXPECT_EQ(win->lines()[0], first) << "taken from the cache";
  EXPECT_EQ(win->items()->dataProvider()[1].size(), 4u);

  // A node of another map is appended and the map moves.
  const auto before = model().npcUserDB.size();
  // Node 1004 is new and is appended, while 1001 is replaced in place, so the list grows by one.
  // The map stays at 102 although the record of map 101 comes last: replacing a known node does
  // not move it.
  fill(fb::sweep(1, 10, 0, 0, Value::array({fb::nodeRecord(1004, 102, 1, 1), fb::nodeRecord(1001, 101, 1, 3)})));
  EXPECT_EQ(model().npcUserDB.size(), before + 1);
  EXPECT_EQ(model().mapId, 102);
  EXPECT_EQ(model().findNpcData(1001)["pass_star"].toInt(), 3);

  // Refused or of the wrong shape: nothing.
  for (const char* body : {R"({"err":"no_tili"})", R"({"data":"x"})"}) {
    auto other = std::make_shared<SaodangResult>();
    other->setData(platform::json::parse(body).value);
    EXPECT_TRUE(other->lines().empty());
    EXPECT_FALSE(other->items());
    other->dispose();
  }
  win->dispose();

  // The title missing: the window fills once it has loaded.
  modules::fuben::Fuben::assetManager().removeTexture("saodangWord");
  auto late = std::make_shared<SaodangResult>();
  late->setData(platform::json::parse(fb::sweep(2)).value);
  EXPECT_TRUE(late->lines().empty());
  // setData only kept the reply here; the lines appear when the missing title texture has arrived.
  ASSERT_TRUE(until([&] { return !late->lines().empty(); }));
  EXPECT_EQ(late->items()->length(), 1);
  late->dispose();
}

// Replies are first pushed without a claim to check how each error is shown, then real claims go
// through the server. At the end the page is opened for a second map to check that its rows are
// reused.
TEST_F(FubenModeSelectTest, TheAwardPageClaimsAndReadsTheReply) {
  auto page = std::make_shared<PassAwardPage>();
  page->open(101);
  ASSERT_EQ(page->rows().size(), 2u);
  EXPECT_EQ(page->rows()[0]->count, 1);
  EXPECT_EQ(page->rows()[1]->count, 5);
  EXPECT_EQ(page->rows()[1]->y() - page->rows()[0]->y(), 112);
  // Starts from "0" so that a refusal wrongly marking the award as received would show.
  model().mapUserDB["101"].set("is_receive", "0");
  BusRecorder rec({"30625"});
  struct Case {
    const char* err;
    const char* toast;
  };
  // Known codes turn into their own text, while the unknown "xyz" is shown as it came.
  for (const Case& c : {Case{"need_node_perfectly", "关卡还没有完美通关"}, Case{"xyz", "xyz"},
                        Case{"map_data_error", "关卡数据错误"}}) {
    // The recorder adds up over the loop, so each case compares with the count just before it.
    // Even a refusal sends 30625 once.
    const int sent = rec.count("30625");
    push("04005", Value::object({{"err", c.err}}));
    EXPECT_EQ(rec.count("30625"), sent + 1) << c.err;
    EXPECT_TRUE(hasToast(c.toast)) << c.err;
    EXPECT_EQ(model().mapUserDB["101"]["is_receive"].toText(), "0") << c.err;
  }
  page->onGetAwrad();
  ASSERT_TRUE(heard("04005", 1));
  EXPECT_EQ(requests("04005")[0]["map_id"].toInt(), 101);
  ASSERT_TRUE(until([&] { return model().mapUserDB["101"]["is_receive"].toText() == "1"; }));
  (*server)->queueRefusal("04005", "award_already_receive");
  // The claim goes out although the flag is already "1"; the toast comes from the server's refusal
  // and not from a check in the page.
  page->onGetAwrad();
  ASSERT_TRUE(heard("04005", 2));
  ASSERT_TRUE(until([&] { return hasToast("您已经领取过奖励了"); }));

  // Three entries after two: the cached rows serve first, the rest stay in the cache.
  auto& vo = const_cast<modules::fuben::FubenMapVo&>(*model().MapDB.at(102));
  // The table row is reached as const, so editing it needs the cast. One entry is left, against
  // the two of map 101.
  vo.awardPass = "239:1";
  const auto cachedBefore = page->rows()[0];
  page->open(102);
  ASSERT_EQ(page->rows().size(), 1u);
  EXPECT_EQ(page->rows()[0], cachedBefore);
  // Two rows were on show and one is needed: the first is used again and the second waits in the
  // cache.
  EXPECT_EQ(page->cache().size(), 1u);
  page->dispose();
}

// The three rows hold 2, 2 and 1 items, the last being the hard drops. A map without hard drops
// hides that row's label as well as its items.
TEST_F(FubenModeSelectTest, TheDropListShowsThreeRowsWithoutCounts) {
  auto drop = std::make_shared<SmallMapDrop>();
  drop->open(101);
  EXPECT_EQ(drop->items()[0].size(), 2u);
  EXPECT_EQ(drop->items()[1].size(), 2u);
  EXPECT_EQ(drop->items()[2].size(), 1u);
  EXPECT_TRUE(drop->labels[2]->visible());
  EXPECT_EQ(drop->items()[1][1]->x(), 130);
  drop->open(102);  // no hard drops
  EXPECT_FALSE(drop->labels[2]->visible());
  EXPECT_TRUE(drop->items()[2].empty());
  drop->dispose();
}

}  // namespace
