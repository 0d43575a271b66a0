// The node map on the dungeon bench: the slot grid, the tap table, stars and mode words, the sweep
// and the stamina offer, paging, the perfect-clear box, the sweep toggle, the picture, the drop
// list, disposal and the places the tutorial points at.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "platform/input/TouchProcessor.h"
#include "data/DataManager.h"
#include "modules/common/Alert.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/guide/Guide02.h"
#include "platform/display/Quad.h"
#include "support/data/BusRecorder.h"
#include "support/fuben/FubenBench.h"
#include "support/fuben/FubenReplies.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"
#include "utils/ObjectPoolMgr.h"

using modules::fuben::FubenModel;
using modules::fuben::NpcItem;
using modules::fuben::NpcMap;
using platform::Value;
using testsupport::BusRecorder;
namespace fb = testsupport::fuben;

namespace {

// Tests open the node map from a progress reply, tap slots by their touch rectangle, answer the
// alerts that follow and check the requests, toasts or bus events that come out. Changes made
// directly to the model show only after map->open(), which rebuilds the page, so many tests edit
// the model and then call it.
class FubenNpcMapTest : public fb::FubenBench {
 protected:
  // Opens the dungeon on the node map of map 101 with these node records (maps 101, 102 opened).
  std::shared_ptr<NpcMap> open(const Value& nodes, std::vector<int> maps = {101, 102}) {
    // Node records in the progress make the node map the opening screen, so one visit is enough to
    // reach it.
    queue("04030", fb::progress(maps, nodes));
    if (!visit()) return nullptr;
    return ui()->npcMap();
  }
  FubenModel& model() { return FubenModel::getInstance(); }
  // Searches by name because two alerts can share the layer, as when the purchase offer appears
  // while the sweep question is still fading. Null means that no alert of that name is there.
  std::shared_ptr<modules::common::Alert> alert(const std::string& name) {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildAt(i)))
        if (a->name() == name) return a;
    return nullptr;
  }
  // The frames before the tap let the alert come up. A failed assertion leaves only this helper,
  // so the calling test carries on.
  void answer(const std::shared_ptr<modules::common::Alert>& a, bool ok) {
    ASSERT_TRUE(a);
    frames(6);
    tapOn(ok ? a->okBtn : a->cancelBtn);
    frame();
  }
  // The 400 ms run after the tap are part of the helper; a test that times something from the
  // moment of the tap cannot use it.
  void tapSlot(const std::shared_ptr<NpcItem>& s) {
    tapOn(s->touchArea());
    frame(400);
  }
  bool sent(const std::string& id, std::size_t n) { return heard(id, static_cast<int>(n)); }
  bool hasToast(const std::string& t) {
    for (const auto& s : toastTexts())
      if (s == t) return true;
    return false;
  }
};

// 1001: passed, twin 1002 (3 floors); 1003: passed, twin 1005 without a record; 1006 no twin;
// 1007: a twin id without a configuration row.
Value standardNodes() {
  // The third argument is the passed flag and the fourth the stars, so 1001 has two stars and 1006
  // is neither passed nor starred. 1006 stands at index 3, where several tests upgrade it.
  return Value::array({fb::nodeRecord(1001, 101, 1, 2), fb::nodeRecord(1002, 101, 1, 3, 1, 3, 0),
                       fb::nodeRecord(1003, 101, 1, 3), fb::nodeRecord(1006, 101, 0, 0)});
}

TEST_F(FubenNpcMapTest, SlotsFollowTheNormalNodesWithPlaceholdersUpToEight) {
  auto map = open(standardNodes());
  ASSERT_TRUE(map);
  const auto& slots = map->list()->slots();
  // Four records make three slots, because the hard twin 1002 gets none of its own; five
  // placeholders fill the rest.
  ASSERT_EQ(slots.size(), 8u);
  EXPECT_EQ(slots[0]->record()["node_id"].toInt(), 1001);
  EXPECT_EQ(slots[1]->record()["node_id"].toInt(), 1003);
  EXPECT_EQ(slots[2]->record()["node_id"].toInt(), 1006);
  for (int i = 3; i < 8; ++i) EXPECT_FALSE(slots[i]->record().isObject()) << i;
  // Index 5 at (160, 160) fits rows of four spaced 160 apart: column 5 % 4 = 1 and row 5 / 4 = 1.
  EXPECT_EQ(slots[5]->x(), 160);
  EXPECT_EQ(slots[5]->y(), 160);
  EXPECT_TRUE(slots[2]->ring()) << "not passed";
  EXPECT_FALSE(slots[0]->ring());
  // A placeholder takes the tap but has no node behind it, so neither an entry request nor a sweep
  // question may follow.
  tapSlot(slots[4]);
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04032").empty());
  EXPECT_FALSE(alert("alertWin"));

  // A map without normal nodes: eight placeholders.
  model().npcUserDB.mutableItems()->clear();
  // Clearing the records leaves the page as it was; opening the map again is what rebuilds the
  // slots from the empty list.
  map->open();
  ASSERT_EQ(map->list()->slots().size(), 8u);
  for (const auto& s : map->list()->slots()) EXPECT_FALSE(s->record().isObject());
}

// The twin is checked first, then the stars together with the toggle, and direct entry is what
// remains. The nodes are arranged so that each slot reaches one of these outcomes.
TEST_F(FubenNpcMapTest, ATapChoosesBetweenTheChoiceTheSweepAndTheEntry) {
  Value nodes = standardNodes();
  nodes.push(fb::nodeRecord(1007, 101, 1, 0));
  nodes[3].set("pass_star", "2");  // 1006 starred, no twin
  nodes[3].set("is_pass", "1");
  auto map = open(nodes);
  ASSERT_TRUE(map);
  const auto& slots = map->list()->slots();
  // A passed node with a twin: the choice, toggle off and on.
  tapSlot(slots[0]);
  ASSERT_TRUE(slots[0]->modeSelect());
  EXPECT_TRUE(slots[0]->modeSelect()->isOpen());
  EXPECT_EQ(slots[0]->modeSelect()->parent(), core::Layer3DManager::getInstance().alertLayer().get());
  // Closed by hand so that the next tap has to open the choice anew, rather than find the one left
  // from before.
  slots[0]->modeSelect()->dispose();
  // Node 1001 has stars, so with the toggle on it could be swept; the choice still opens because
  // the twin takes precedence.
  model().isStartSaodang = true;
  tapSlot(slots[0]);
  EXPECT_TRUE(slots[0]->modeSelect()->isOpen());
  slots[0]->modeSelect()->dispose();
  // A starred node without a twin and the toggle on: the sweep question.
  tapSlot(slots[2]);
  auto a = alert("alertWin");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->label->text(), "需要花费24点体力进行扫荡吗？");
  answer(a, false);
  // Gives the declined alert time to go before the next slot is tapped.
  frames(10);
  // A twin id without a row: no mode word, entered directly (no stars, so no sweep).
  EXPECT_EQ(slots[3]->modeShown(), -1);
  tapSlot(slots[3]);
  ASSERT_TRUE(sent("04032", 1));
  // This is the first 04032 on record, which also shows that neither the two choices nor the
  // declined sweep entered a node.
  EXPECT_EQ(requests("04032")[0]["node_id"].toInt(), 1007);
}

TEST_F(FubenNpcMapTest, AnUnstarredNodeIsEnteredBehindTheBarEvenWithTheToggleOn) {
  auto map = open(standardNodes());
  ASSERT_TRUE(map);
  model().isStartSaodang = true;
  (*server)->queueSilence("04032");
  const auto& slot = map->list()->slots()[2];
  const auto b = testsupport::stageBounds(*slot->touchArea());
  // Tapped directly rather than through tapSlot, whose 400 ms would pass before the clock could be
  // read.
  stage->touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  const double tappedAt = platform::Clock::instance().nowMs();
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  ASSERT_TRUE(bar && bar->isShow());
  ASSERT_TRUE(sent("04032", 1));
  EXPECT_EQ(requests("04032")[0]["node_id"].toInt(), 1006);
  // Subtracts the time already spent waiting for the request: if 40 ms have gone, 14860 are run to
  // reach 14900. The next 200 pass the limit at 15100.
  frame(tappedAt + 14900 - platform::Clock::instance().nowMs());
  EXPECT_TRUE(bar->isShow());
  frame(200);
  EXPECT_FALSE(bar->isShow()) << "15000 ms";
}

TEST_F(FubenNpcMapTest, StarsAndModeWordsFollowTheRememberedMode) {
  auto map = open(standardNodes());
  ASSERT_TRUE(map);
  auto first = map->list()->slots()[0];
  EXPECT_EQ(first->starCount(), 2);
  EXPECT_EQ(first->modeShown(), 0);
  // The mode is stored by map id and then by the normal node's id, even when it selects the hard
  // twin. A missing entry reads as mode 0, as the checks above show.
  model().npcUserMode.set("101", Value::object({{"1001", 1}, {"1003", 1}}));
  map->open();
  // Fetched again because open() rebuilds the list, and the pointer taken earlier need not be the
  // slot now on show.
  first = map->list()->slots()[0];
  EXPECT_EQ(first->starCount(), 3) << "the hard twin's stars";
  EXPECT_EQ(first->modeShown(), 1);
  auto second = map->list()->slots()[1];
  // Twin 1005 has no record, so the count falls back to the three stars of 1003, while the mode
  // word still follows the remembered mode.
  EXPECT_EQ(second->starCount(), 3) << "no twin record: its own stars";
  EXPECT_EQ(second->modeShown(), 1);
}

TEST_F(FubenNpcMapTest, ASweepNeedsTwentyFourStaminaElseThePurchaseOffer) {
  Value nodes = standardNodes();
  // A star makes 1006 fit for a sweep, and having no twin it goes straight to the question when
  // tapped.
  nodes[3].set("pass_star", "1");
  nodes[3].set("is_pass", "1");
  auto map = open(nodes);
  ASSERT_TRUE(map);
  model().isStartSaodang = true;
  auto slot = map->list()->slots()[2];
  (*server)->queueSilence("04049");  // no result window over the map
  // Exactly the price: 24 is enough, so the sweep goes out, while 23 below leads to the purchase
  // offer.
  setRole({{"curr_vit", 24}});
  tapSlot(slot);
  answer(alert("alertWin"), true);
  ASSERT_TRUE(sent("04049", 1));
  EXPECT_EQ(requests("04049")[0]["node_id"].toInt(), 1006);
  frames(20);

  // One stamina short, with 50 yb and 0 vouchers against a price of 50, so both limits are tested
  // at their edge.
  setRole({{"curr_vit", 23}, {"vit_buy_times", 0}, {"yb", 50}, {"vouchers", 0}});
  tapSlot(slot);
  answer(alert("alertWin"), true);
  auto buy = alert("buyTl");
  ASSERT_TRUE(buy) << "shown while the first alert fades";
  EXPECT_TRUE(alert("alertWin")) << "still fading";
  EXPECT_EQ(buy->label->text(), "您的体力不足\n\n是否花费50元宝回复体力？");
  answer(buy, true);
  ASSERT_TRUE(sent("04028", 1)) << "yb + vouchers equal to the price";
  // Still the one sweep from the first half: buying stamina does not start the refused sweep by
  // itself.
  EXPECT_EQ(requests("04049").size(), 1u);
}

TEST_F(FubenNpcMapTest, PagingTellsWhyItStaysAndTheDotsOpenOnlyOtherMaps) {
  auto map = open(standardNodes(), {101, 102, 103});
  ASSERT_TRUE(map);
  EXPECT_EQ(map->dots()->pageCount(), 3);
  EXPECT_EQ(map->currentDot(), 0);
  EXPECT_TRUE(requests("04029").empty()) << "open itself opens no map";
  // 101 is the first map, so there is nothing before it and the toast says so.
  map->onPrev();
  EXPECT_TRUE(hasToast("没有地图了"));
  map->dots()->setSelectedIndex(0);
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04029").empty()) << "the current map's dot";
  // Dots follow the opened maps in order, so index 2 of 101, 102 and 103 asks for 103.
  map->dots()->setSelectedIndex(2);
  ASSERT_TRUE(sent("04029", 1));
  EXPECT_EQ(requests("04029")[0]["map_id"].toInt(), 103);
  ASSERT_TRUE(until([&] { return model().mapId == 103 && enter() == "npcmap"; }));
  // 103 -> 104: not opened.
  model().mapId = 103;
  map->open();
  map->onNext();
  EXPECT_TRUE(hasToast("地图还没有开放"));
  model().mapId = 301;
  // 301 was not among the maps opened at the start, so it needs a record before the page can stand
  // on it.
  model().mapUserDB.set("301", Value::object({{"map_id", 301}}));
  map->open();
  map->onNext();
  // The same words were already shown by onPrev, so a search through the toasts would pass on the
  // old one; only the last toast proves this case.
  EXPECT_EQ(toastTexts().back(), "没有地图了");
}

TEST_F(FubenNpcMapTest, TheBoxStopsOnAnyAwardReplyAndTheToggleBadgesStarredSlots) {
  auto map = open(standardNodes());
  ASSERT_TRUE(map);
  // Perfect but not yet received is the state in which the box is animated and the marker stays
  // hidden.
  model().mapUserDB.set("101", Value::object({{"map_id", 101}, {"is_perfect", "2"}, {"is_receive", "0"}}));
  map->open();
  EXPECT_TRUE(platform::Juggler::main().containsTweens(map->box().get()));
  EXPECT_FALSE(map->marker()->visible());
  map->openPerfactAward();  // the page that hears the reply
  // Even an error ends the animation, and the scale has to return to 1 rather than stay where the
  // tween stopped.
  push("04005", Value::object({{"err", "map_data_error"}}));
  EXPECT_FALSE(platform::Juggler::main().containsTweens(map->box().get()));
  EXPECT_EQ(map->box()->scaleX(), 1);
  model().mapUserDB["101"].set("is_receive", "1");
  EXPECT_FALSE(map->marker()->visible()) << "only after the next open";
  map->open();
  EXPECT_TRUE(map->marker()->visible());

  // The toggle: level 9 refuses; VIP 0 asks to upgrade; then it badges every starred slot.
  BusRecorder rec({"08080"});
  // Level is tested before VIP: level 9 gives only the toast, and level 10 with VIP 0 goes on to
  // the upgrade question.
  setRole({{"level", 9}});
  map->onSaodangToggle();
  EXPECT_TRUE(hasToast("扫荡功能10级开放"));
  EXPECT_FALSE(model().isStartSaodang);
  setRole({{"level", 10}, {"vip_lv", 0}});
  map->onSaodangToggle();
  ASSERT_EQ(rec.count("08080"), 1);
  EXPECT_EQ(rec.events[0].second["ts"].toText(), "VIP1开启扫荡\n\n是否前往升级VIP?");
  EXPECT_EQ(rec.events[0].second["url"].toText(), core::ModuleName::RECHARGE);
  EXPECT_FALSE(model().isStartSaodang);
  setRole({{"vip_lv", 1}});
  map->onSaodangToggle();
  EXPECT_TRUE(model().isStartSaodang);
  // A slot may have no badge object at all, which counts the same as a hidden one and is right for
  // slots without stars.
  for (const auto& s : map->list()->slots())
    EXPECT_EQ(s->badge() && s->badge()->visible(), s->starCount() > 0);
  map->open();  // paging keeps the badges
  int badged = 0;
  for (const auto& s : map->list()->slots()) badged += s->badge() && s->badge()->visible();
  // 1001 and 1003 have stars; 1006 has none and the placeholders have no node, which leaves two.
  EXPECT_EQ(badged, 2);
  // Both tests also run when turning it off.
  setRole({{"vip_lv", 0}});
  // With VIP back at 0 the toggle stays on and the question is sent a second time, raising the
  // count to 2.
  map->onSaodangToggle();
  EXPECT_TRUE(model().isStartSaodang);
  EXPECT_EQ(rec.count("08080"), 2);
}

TEST_F(FubenNpcMapTest, ThePictureReloadsOnlyWithTheChapterAndTheDropListTellsTheTip) {
  auto map = open(standardNodes(), {101, 102, 301});
  ASSERT_TRUE(map);
  EXPECT_EQ(map->pictureLoads(), 1);
  EXPECT_EQ(map->picture()->sourcePath(), "./Resource/fuben/npcmap1.png");
  // The picture number matches the hundreds of the map id: 102 / 100 is 1, the same as for 101, so
  // nothing reloads; 301 / 100 is 3 and does.
  model().mapId = 102;
  map->open();
  EXPECT_EQ(map->pictureLoads(), 1);
  model().mapId = 301;
  map->open();
  EXPECT_EQ(map->pictureLoads(), 2);
  EXPECT_EQ(map->picture()->sourcePath(), "./Resource/fuben/npcmap3.png");
  model().mapId = 101;
  map->open();

  BusRecorder rec({"83009"});
  tapOn(map->plate());
  ASSERT_TRUE(map->dropList());
  EXPECT_EQ(rec.count("83009"), 1);
  const auto b = testsupport::stageBounds(*map->dropList()->frame);
  // 320 is the middle of the 640-wide stage, so the list is centred whatever its own width.
  EXPECT_NEAR(b.x + b.width / 2, 320, 1);
  EXPECT_EQ(map->dropList()->y(), 150);
  leave();
  // The first 83009 came from opening the list, so the second belongs to leaving. Leaving also
  // empties the slot pools and turns the sweep toggle off.
  EXPECT_EQ(rec.count("83009"), 2) << "the node map's disposal";
  auto pools = utils::ObjectPoolMgr::getPoolsByGroup(NpcItem::POOL_NPCITEM);
  for (const auto& p : pools) EXPECT_EQ(p->size(), 0u);
  EXPECT_FALSE(model().isStartSaodang);
}

TEST_F(FubenNpcMapTest, TheTutorialsSlotAndPlateStandWhereItPoints) {
  auto map = open(standardNodes());
  ASSERT_TRUE(map);
  BusRecorder rec({"80006"});
  // The recorder must already be listening, because the answer 80006 is expected before this
  // dispatch returns.
  core::MessageManager::dispatch("80005");
  ASSERT_EQ(rec.count("80006"), 1);
  auto slot = std::dynamic_pointer_cast<NpcItem>(modules::guide::Guide02::take(rec.events[0].second));
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot, map->list()->slots()[0]);
  // Both bounds are taken while the slot is still in its list; the stage position is needed later
  // to put the lifted slot back in the same place.
  const auto onStage = testsupport::stageBounds(*slot);
  const auto inParent = slot->getBounds(slot->parent());
  EXPECT_DOUBLE_EQ(slot->localToGlobal({0, 0}).y, 501);
  // Equal x values mean that the slot's parent adds no horizontal offset to the stage.
  EXPECT_DOUBLE_EQ(onStage.x, inParent.x);
  // The only 96 x 109 object of the slot is its touch rectangle.
  int exact = 0;
  for (int i = 0; i < slot->numChildren(); ++i) {
    const auto b = slot->getChildAt(i)->getBounds(slot.get());
    exact += b.width == 96 && b.height == 109;
  }
  EXPECT_EQ(exact, 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<platform::Quad>(slot->touchArea()));

  // The plate of the map name lies under the tip.
  testsupport::expectInside(map->plate(), {0, 439, 640, 62});
  const auto plate = testsupport::stageBounds(*map->plate());
  EXPECT_LE(plate.x, 150);
  EXPECT_GE(plate.x + plate.width, 150);

  // Lifted onto a layer of its own, a touch on its rectangle sends the slot's own request.
  auto lift = std::make_shared<platform::Sprite>();
  core::Layer3DManager::getInstance().windowLayer->addChild(lift);
  slot->removeFromParent();
  // Subtracting the slot's own left bound puts its visible edge, not its origin, at the old place:
  // with a bound of -10 and an old edge at 20, x becomes 30 and the edge is at 20 again.
  slot->setPosition(onStage.x - slot->getBounds(slot.get()).x, 501);
  lift->addChild(slot);
  // 1001 is passed with a twin: the choice opens.
  tapSlot(slot);
  // The tap still works after the slot has left its list, so its handling travels with the slot
  // and does not depend on the parent.
  ASSERT_TRUE(slot->modeSelect());
  EXPECT_TRUE(slot->modeSelect()->isOpen());
  slot->modeSelect()->dispose();
  // The window layer is shared through the layer manager, so the extra sprite is taken off again.
  lift->removeFromParent();
}

}  // namespace
