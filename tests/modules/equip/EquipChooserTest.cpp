// The equipment chooser over the real role page in scenario "equip_panels": who is listed and in
// which order, the carry-over question, the wear request as the stand-in logged it, the close on
// any reply, the inheritance picks, and the hand-offs between chooser and detail.
#include <gtest/gtest.h>

#include "EquipPanelsFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"

using core::ModuleName;
using platform::Value;

namespace {

// Finds and taps rows by bag id, so the cases do not depend on where a row stands in the list.
// Opening the chooser and the request log come from the fixture.
class EquipChooser : public testsupport::EquipPanelsTest {
 protected:
  std::vector<int> rowIds() const { return ids(chooser()->_listArr); }
  // Returns null when the bag id is not listed, so check the result before using it unless the
  // listing is already established.
  modules::common::ItemListBoxPtr row(int bagId) const {
    for (const auto& r : chooser()->_listArr)
      if (r->_itemData.get("id").toInt() == bagId) return r;
    return nullptr;
  }
  // Scrolls first, since a row outside the visible part of the list could not be tapped, and runs
  // a frame so the new position takes effect. The long frame afterwards lets the press finish. A
  // failed ASSERT leaves this helper only; the calling test goes on.
  void choose(int bagId) {
    auto r = row(bagId);
    ASSERT_TRUE(r) << bagId;
    chooser()->_list->scrollToRow(chooser()->_list->indexOf(r.get()));
    frame();
    tapOn(r->_choseBtn);
    frame(400);
  }
  // Also false when there is no bottom menu, so a false result alone does not prove that a menu
  // exists.
  bool hudLocked() const {
    auto hud = modules::bottommenu::BottomMenu::current();
    return hud && hud->locked();
  }
  // The tests compare requests as JSON text, so the order of the keys here is part of the
  // expectation.
  Value wearRequest(int bag, int hero, int extend) const {
    return Value::object({{"mod", 6}, {"act", 3}, {"bag_id", bag}, {"hero_id", hero}, {"extend", extend}});
  }
};

TEST_F(EquipChooser, ListsTheCandidatesOfTheSlotInOrder) {
  struct Case {
    const char* what;
    int hero, slot, worn;
    std::vector<int> rows;
    bool noneText;
  } cases[] = {
      // unworn first (rank, then need_lv2 descending), then other wearers; the hero's own piece counted, not listed
      {"replacing the sword", 9001, 1, 8001, {8020, 8021, 8022, 8023, 8024}, false},
      {"empty slot, level too low for the only boots", 9003, 3, 0, {}, true},
      {"the only candidate is the worn piece", 9001, 4, 8003, {}, false},
      {"armour of rows 3 and 2 is not for row 1", 9002, 2, 0, {}, true},
      {"row 2 armour for row 2", 9003, 2, 0, {8030}, false},
      {"empty slot of the main hero", 9001, 3, 0, {8010}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openChooser(wearArgs(c.hero, c.worn ? bagRow(c.worn) : Value::null(), c.slot));
    ASSERT_TRUE(chooser());
    EXPECT_EQ(rowIds(), c.rows);
    // Empty rows do not imply the text. With 8003 worn in slot 4 the list is empty but the worn
    // piece counts as a candidate, so no text appears; slot 3 of hero 9003 has no candidate at all
    // and shows it.
    EXPECT_EQ(static_cast<bool>(chooser()->_noneText), c.noneText);
    EXPECT_EQ(shows(*chooser(), modules::equipList::EquipListUI::NONE_TEXT), c.noneText);
    EXPECT_TRUE(shows(*chooser(), "装备选择"));
    // Each case needs a newly built chooser, so the module is destroyed and a frame runs before
    // the next one opens.
    core::ModuleManager::getModule(ModuleName::EQUIP_LIST, false)->destroy();
    frame();
  }
}

TEST_F(EquipChooser, APieceOfAnotherWearerShowsHisHeadAndIsWornByTheChosenHero) {
  openChooser(wearArgs(9001, bagRow(8001)));
  auto other = row(8023);
  ASSERT_TRUE(other);
  // The row's hero is the present wearer, 9004. The request below must name 9001, the hero the
  // chooser was opened for, and not the wearer.
  EXPECT_EQ(other->_heroData.get("id").toInt(), 9004);
  EXPECT_TRUE(row(8020)->_heroData.isNull());
  choose(8023);
  ASSERT_TRUE(waitRequests("06003", 1));
  EXPECT_EQ(platform::json::stringify(sent("06003")[0]), platform::json::stringify(wearRequest(8023, 9001, 0)));
}

TEST_F(EquipChooser, TheCarryOverQuestionFollowsGradeRankAndLevel) {
  struct Case {
    const char* what;
    int worn, slot, pick;
    bool asks;
    // Has a meaning only when asks is true; the cases without a question leave it false.
    bool yes;
    int extend;
  } cases[] = {
      {"need_lv2 20 by an unstrengthened 30, yes", 8001, 1, 8020, true, true, 1},
      {"need_lv2 20 by an unstrengthened 30, no", 8001, 1, 8020, true, false, 0},
      {"the same at level 1", 8001, 1, 8021, false, false, 0},
      {"equal grade and rank", 8001, 1, 8022, false, false, 0},
      {"an empty slot", 0, 3, 8010, false, false, 0},
  };
  // The request log is not cleared between cases, so n carries the number already sent. While the
  // question is open the log must still hold n entries; once it is answered, or was never asked,
  // it holds one more.
  std::size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openChooser(wearArgs(9001, c.worn ? bagRow(c.worn) : Value::null(), c.slot));
    choose(c.pick);
    ASSERT_EQ(chooser()->asking(), c.asks);
    if (c.asks) {
      EXPECT_TRUE(hudLocked());
      ASSERT_TRUE(chooser()->_veil);
      EXPECT_DOUBLE_EQ(chooser()->_veil->alpha(), 0.7);
      EXPECT_TRUE(shows(*chooser()->_alert, modules::equipList::EquipListUI::ASK_TEXT));
      EXPECT_EQ(chooser()->_choseId, c.pick);
      EXPECT_EQ(sent("06003").size(), n);
      // The close button is the "no" answer and not a cancel: the piece is still worn, with extend
      // 0 in place of 1.
      tapOn(c.yes ? chooser()->_alert->okBtn : chooser()->_alert->closeBtn);
      frame();
      EXPECT_FALSE(chooser()->asking());
      EXPECT_FALSE(chooser()->_veil);
      EXPECT_FALSE(hudLocked());
    }
    ASSERT_TRUE(waitRequests("06003", ++n));
    EXPECT_EQ(platform::json::stringify(sent("06003").back()), platform::json::stringify(wearRequest(c.pick, 9001, c.extend)));
    core::ModuleManager::getModule(ModuleName::EQUIP_LIST, false)->destroy();
    frame();
  }
}

TEST_F(EquipChooser, DestroyedDuringTheQuestionItUnlocksAndSendsNothing) {
  openChooser(wearArgs(9001, bagRow(8001)));
  choose(8020);
  ASSERT_TRUE(chooser()->asking());
  // Kept in a local because the chooser cannot be asked for it once the module is destroyed.
  auto alert = chooser()->_alert;
  core::ModuleManager::getModule(ModuleName::EQUIP_LIST, false)->destroy();
  frame();
  EXPECT_FALSE(hudLocked());
  EXPECT_FALSE(alert->parent());
  EXPECT_FALSE(core::MessageManager::hasListener(events::ModuleMsgEvent::CHANGE_EQUIP));
  // Gives a request that was merely delayed the time to reach the log before it is checked for
  // being empty.
  seconds(1);
  EXPECT_TRUE(sent("06003").empty());
}

TEST_F(EquipChooser, AnyReplyClosesTheChooserAndThePageRedrawsFromThePushes) {
  openRolePage();
  ASSERT_TRUE(rolePage());
  // main hero's empty third slot
  touchSlot(3);
  ASSERT_TRUE(chooser());
  EXPECT_EQ(rowIds(), std::vector<int>{8010});
  // Queued before the tap, so the reply is ready when the request arrives.
  queueCanned("06003", "wear");
  choose(8010);
  ASSERT_TRUE(pumpUntil([&] { return !registered(ModuleName::EQUIP_LIST); }));
  // Slots count from 1 and the boxes from 0, so slot 3 is box 2.
  EXPECT_EQ(rolePage()->_equipBoxes[2]->_itemData.get("id").toInt(), 8010);
  EXPECT_TRUE(rolePage()->touchable());
  EXPECT_FALSE(core::MessageManager::hasListener(events::ModuleMsgEvent::CHANGE_EQUIP));

  // A refusal closes it as well.
  (*server)->queueRefusal("06003", "失败");
  // Touching the occupied slot 4 opens the detail first, and its change button leads to the
  // chooser. No wear request goes out on this way, so the queued refusal is still waiting for the
  // next one.
  touchSlot(4);
  ASSERT_TRUE(detail());
  tapOn(detail()->button("changeBtn"));
  frame();
  ASSERT_TRUE(chooser());
  EXPECT_TRUE(rowIds().empty());
  // nothing else fits the fourth slot: wear the third slot's boots through a fresh chooser
  core::ModuleManager::getModule(ModuleName::EQUIP_LIST, false)->destroy();
  openChooser(wearArgs(9001, bagRow(8001)));
  // 8022 equals the worn sword in grade and rank, so no question comes up and the request leaves
  // at once to meet the refusal.
  choose(8022);
  ASSERT_TRUE(pumpUntil([&] { return !registered(ModuleName::EQUIP_LIST); }));
  // The refusal closed the chooser without changing the piece in slot 1.
  EXPECT_EQ(rolePage()->_equipBoxes[0]->_itemData.get("id").toInt(), 8001);
}

TEST_F(EquipChooser, InheritancePicksListEveryPieceAndAnswerWithTheRow) {
  // Two zeros match no bag id, so nothing is excluded and all eleven pieces are listed, worn or
  // not.
  openChooser(Value::object({{"type", 2}, {"data", Value::object({{"cannotChoseArr", Value::array({0, 0})}})}}));
  ASSERT_TRUE(chooser());
  EXPECT_EQ(chooser()->_listType, 13);
  EXPECT_EQ(rowIds(), (std::vector<int>{8023, 8024, 8001, 8002, 8003, 8021, 8020, 8022, 8010, 8030, 8031}));
  EXPECT_FALSE(chooser()->_noneText);
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE, modules::equipList::EquipListUI::SHOW_EQUIP});
  // an icon does nothing here
  tapOn(row(8023)->_itemBox);
  frame();
  EXPECT_EQ(rec.count(modules::equipList::EquipListUI::SHOW_EQUIP), 0);
  choose(8002);
  ASSERT_EQ(rec.count(events::ModuleMsgEvent::CHILD_MOD_CLOSE), 1);
  const Value answer = rec.events.back().second;
  EXPECT_EQ(answer.get("data").get("id").toInt(), 8002);
  // The answer repeats the type the chooser was opened with, next to the chosen row's data.
  EXPECT_EQ(answer.get("otherData").toInt(), 2);
  core::ModuleManager::getModule(ModuleName::EQUIP_LIST, false)->destroy();

  // Real bag ids in the array drop those two pieces and leave the order of the other nine
  // unchanged.
  openChooser(Value::object({{"type", 3}, {"data", Value::object({{"cannotChoseArr", Value::array({8023, 8001})}})}}));
  EXPECT_EQ(rowIds(), (std::vector<int>{8024, 8002, 8003, 8021, 8020, 8022, 8010, 8030, 8031}));
}

TEST_F(EquipChooser, ATouchThatEndsWhileTheListIsThrownPicksNothing) {
  openChooser(Value::object({{"type", 2}, {"data", Value::object()}}));
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE});
  // The touch begins on a choose button and ends as a throw of the list. The second that follows
  // leaves time for a late answer to show up.
  throwFrom(row(8001)->_choseBtn);
  seconds(1);
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::CHILD_MOD_CLOSE), 0);
  openChooser(wearArgs(9001, bagRow(8001)));
}

TEST_F(EquipChooser, TheCloseButtonAnswersWithoutPayload) {
  openChooser(wearArgs(9001, bagRow(8001)));
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE});
  press(chooser()->_closeBtn);
  ASSERT_EQ(rec.count(events::ModuleMsgEvent::CHILD_MOD_CLOSE), 1);
  // The event carries an undefined value, which tells closing apart from a pick, whose answer
  // holds data and otherData.
  EXPECT_TRUE(rec.events.back().second.isUndefined());
}

}  // namespace
