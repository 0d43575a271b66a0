// The move bar of the battles that wait for the player's move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/MessageManager.h"

#include "core/Config.h"
#include "data/DataManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "support/fight/ScreenFixture.h"

namespace {

using modules::fight::Fight;
using modules::fight::FightModel;
using modules::fight::StartSkillBar;
using platform::Value;

class MoveBar : public testsupport::FightScreenTest {
 protected:
  // Dereferences without a check, so it may be called only after startMembersFirst has brought the
  // screen up.
  StartSkillBar& bar() { return *ui().startSkillBar(); }
  // Ids in slot order; 0 stands for a slot without a move.
  std::vector<int> slotIds() {
    std::vector<int> out;
    for (const auto& i : bar().items()) out.push_back(i->skillId);
    return out;
  }
  std::vector<bool> slotSelected() {
    std::vector<bool> out;
    for (const auto& i : bar().items()) out.push_back(i->selected());
    return out;
  }
  // The start requests the stand-in logged, by reply id.
  std::vector<Value> logged(const std::string& id) {
    return standin().requestsSent(id);
  }
  // Counts everything logged since the test began and accepts more than n, so callers pass an
  // earlier count plus one and check for surplus requests separately.
  bool waitLogged(const std::string& id, std::size_t n) {
    return pumpUntil([&] { return logged(id).size() >= n; });
  }
};

struct SkillsRow {
  const char* name;
  // A Value rather than a string, so that a row can also hand over a list that is no text at all.
  Value skills;
  std::vector<int> slots;
  std::vector<bool> selected;
  int big;
};

// The main hero's present move is 11 ("开山掌").
TEST_F(MoveBar, SlotsFollowTheRoleSkillList) {
  // Third row traced: of the eight ids the first six fill the slots, and the present move 11
  // stands second, so only the second flag is set. In the last row 11 is in no slot, so none is
  // selected, yet the large slot still shows it.
  const SkillsRow rows[] = {
      {"empty list", Value(""), {0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false}, 11},
      {"not a text", Value(1112), {0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false}, 11},
      {"eight ids show the first six", Value("12,11,13,14,1,2,11,12"), {12, 11, 13, 14, 1, 2},
       {false, true, false, false, false, false}, 11},
      {"an id without a record locks its slot", Value("11,999,12"), {11, 0, 12, 0, 0, 0},
       {true, false, false, false, false, false}, 11},
      {"present move not in the list", Value("12,13"), {12, 13, 0, 0, 0, 0}, {false, false, false, false, false, false}, 11},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    setRole(20, 0, r.skills);
    startMembersFirst(1);
    // An ASSERT that fails inside startMembersFirst leaves only that function, so the loop has to
    // stop by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(bar().parent());
    EXPECT_EQ(slotIds(), r.slots);
    EXPECT_EQ(slotSelected(), r.selected);
    for (const auto& i : bar().items()) EXPECT_EQ(i->locked(), i->skillId == 0);
    EXPECT_EQ(bar().bigItem()->skillId, r.big);
    EXPECT_TRUE(bar().bigItem()->selected());
    EXPECT_EQ(bar().nameText()->text(), "开山掌");
    EXPECT_EQ(bar().shortText()->text(), "对前排造成伤害");
    // A locked slot cannot be picked.
    if (bar().items()[1]->skillId == 0) {
      tapOn(bar().items()[1]);
      EXPECT_EQ(bar().currentSkillId(), 11);
    }
    // Earlier rows have logged the same request, so this row waits for one more than the count so
    // far.
    const auto before = logged("04002").size();
    tapOn(bar().startButton());
    ASSERT_TRUE(waitLogged("04002", before + 1));
    EXPECT_EQ(logged("04002").back()["skill_id"].toInt(), 11);
    ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= 6; }));
    core::MessageManager::dispatch(Fight::FIGHT_EXIT);
  }
}

// The pulse runs from 1.0 down to 0.4 in 1300 ms and back up in another 1300. Half of the next
// fall, 650 ms, gives 0.7.
TEST_F(MoveBar, TheTipPulsesBelowLevel15AndIsHiddenFrom15) {
  setRole(14, 0);
  startMembersFirst(1);
  const auto tip = bar().tip();
  ASSERT_TRUE(tip->visible());
  EXPECT_EQ(tip->text(), StartSkillBar::TIP);
  // Starting the battle may already have used part of the pulse, so only the time still missing up
  // to 1300 ms is run.
  if (panelShownAt + 1300 > now()) frame(panelShownAt + 1300 - now());
  EXPECT_NEAR(tip->alpha(), 0.4, 0.02);
  frame(1300);
  EXPECT_NEAR(tip->alpha(), 1.0, 0.02);
  frame(650);
  EXPECT_NEAR(tip->alpha(), 0.7, 0.02);
  // Starting clears the bar: the pulse stops with it.
  tapOn(bar().startButton());
  const double alpha = tip->alpha();
  // A pulse still running would move the alpha by about 0.18 in 400 ms (0.6 / 1300 * 400), so an
  // exact match shows that it stopped.
  frame(400);
  EXPECT_DOUBLE_EQ(tip->alpha(), alpha);
  core::MessageManager::dispatch(Fight::FIGHT_EXIT);

  setRole(15, 0);
  startMembersFirst(1);
  EXPECT_FALSE(bar().tip()->visible());
}

struct RingRow {
  const char* name;
  int act;  // 1 stage, 37 dungeon, 97 tower
  // 0 means that the dungeon recommends no move.
  int tjSkillId;
  int finalCell;  // the fought cell is 5
  int ringSlot;   // -1: none
};

// The first row meets every condition: a dungeon battle, fought cell 5 equal to the final cell,
// and move 12 owned but not the present one. Each other row breaks one of them. In the list
// 11,12,13 the move 12 stands second, hence ring slot 1.
TEST_F(MoveBar, TheRecommendedRingOnlyOnTheDungeonFinalCell) {
  const RingRow rows[] = {
      {"final cell, owned, not the present move", 37, 12, 5, 1},
      {"another cell", 37, 12, 3, -1},
      {"the present move", 37, 11, 5, -1},
      {"a move the role does not own", 37, 14, 5, -1},
      {"no recommended move", 37, 0, 5, -1},
      {"a stage battle", 1, 12, 5, -1},
      {"a tower battle", 97, 12, 5, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    setRole(20, 0, Value("11,12,13"));
    setDungeon(101, "1", r.tjSkillId, 5, r.finalCell);
    startMembersFirst(r.act);
    if (HasFatalFailure()) return;
    const auto ring = bar().ring();
    if (r.ringSlot < 0) {
      EXPECT_FALSE(ring);
    } else {
      ASSERT_TRUE(ring);
      EXPECT_DOUBLE_EQ(ring->scaleX(), StartSkillBar::RING_SCALE);
      EXPECT_FALSE(ring->touchable());
      const auto& slot = bar().items()[static_cast<std::size_t>(r.ringSlot)];
      const double cx = ring->x() + 91.5 * StartSkillBar::RING_SCALE;  // half the 183-point frame
      EXPECT_NEAR(cx, slot->x() + modules::fight::StartSkillItem::SIZE / 2, 1);
    }
    tapOn(bar().startButton());
    // Asks the bar again, because the local ring still refers to the object that was shown before
    // the start.
    EXPECT_FALSE(bar().ring()) << "cleared with the bar";
    core::MessageManager::dispatch(Fight::FIGHT_EXIT);
    frames(3);
  }
}

// The second pick goes back to the move the hero had at the start, so the request must follow the
// latest pick and not merely the last change away from 11.
TEST_F(MoveBar, PickingAMoveAndThenThePresentOneSendsThePresentOne) {
  setRole(20, 0, Value("11,12,13"));
  startMembersFirst(1);
  tapOn(bar().items()[1]);
  EXPECT_EQ(bar().currentSkillId(), 12);
  EXPECT_EQ(bar().nameText()->text(), "天外飞仙");
  EXPECT_EQ(bar().bigItem()->skillId, 12);
  EXPECT_EQ(slotSelected(), (std::vector<bool>{false, true, false, false, false, false}));
  // Lifted off the slot: the pick still counts.
  press(bar().items()[0]);
  release(320, 100);
  EXPECT_EQ(bar().currentSkillId(), 11);
  EXPECT_EQ(slotSelected(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_TRUE(logged("04002").empty()) << "picking sends nothing";
  tapOn(bar().startButton());
  ASSERT_TRUE(waitLogged("04002", 1));
  EXPECT_EQ(logged("04002")[0]["skill_id"].toInt(), 11);
}

struct StartRow {
  const char* name;
  int act;
  const char* reply;
  // The request's own fields with their expected numbers; mod and act are left out and counted
  // apart.
  std::vector<std::pair<const char*, int>> fields;
};

TEST_F(MoveBar, StartingSendsOneRequestPerOriginAndHidesTheBar) {
  const StartRow rows[] = {
      {"stage", 1, "04002", {{"map_id", 1}, {"node_id", 101}, {"skill_id", 12}}},
      {"dungeon", 37, "04038", {{"index", 5}, {"skill_id", 12}}},
      {"tower", 97, "04098", {{"node_id", 101}, {"skill_id", 12}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    setRole(20, 0, Value("11,12,13"));
    setDungeon(101, "1", 0, 5, 5);
    startMembersFirst(r.act);
    if (HasFatalFailure()) return;
    auto& m = FightModel::getInstance();
    tapOn(bar().items()[1]);
    // Drops the shows logged while the battle came up, so that the single false below can only
    // come from the start.
    panelShows.clear();
    const auto before = logged(r.reply).size();
    tapOn(bar().startButton());
    EXPECT_EQ(panelShows, std::vector<bool>{false});
    EXPECT_FALSE(bar().parent());
    // The main hero (template 101) takes the move.
    for (const auto& vo : m.selfHeroList)
      if (vo->heroId == 101) { EXPECT_EQ(vo->skillId, 12); }
    EXPECT_EQ(m.prevUseSkillId(), 12);
    EXPECT_NE(std::find(m.selfSkillList().begin(), m.selfSkillList().end(), 12), m.selfSkillList().end());
    ASSERT_TRUE(waitLogged(r.reply, before + 1));
    const Value sent = logged(r.reply).back();
    for (const auto& [key, value] : r.fields) EXPECT_EQ(sent[key].toInt(), value) << key;
    // The stage row has three fields, so its request must hold five entries; a surplus field fails
    // here even though each expected one matches.
    EXPECT_EQ(sent.size(), r.fields.size() + 2) << "mod, act and the fields only";
    // A second touch where the button was sends nothing more.
    tapOn(bar().startButton());
    // Gives a second request time to arrive; without the wait the count below would pass before it
    // could be logged.
    frames(20, 20);
    EXPECT_EQ(logged(r.reply).size(), before + 1);
    core::MessageManager::dispatch(Fight::FIGHT_EXIT);
    frames(3);
  }
}

TEST(MoveSlot, IconsComeFromSafeIdsOnlyAndNoMoveLocksTheSlot) {
  modules::fight::StartSkillItem slot;
  auto move = std::make_shared<data::SkillVo>();
  move->id = 12;
  move->ico = "12";
  slot.setData(move);
  slot.select(true);
  EXPECT_EQ(slot.skillId, 12);
  EXPECT_FALSE(slot.locked());
  EXPECT_EQ(slot.icon()->sourcePath(), core::Config::IMAGES_PATH + "fightSkill/12.png");
  move->ico = "../12";
  // The slot takes the picture's path when the data is set, so the changed ico is handed over
  // again.
  slot.setData(move);
  EXPECT_EQ(slot.icon()->sourcePath(), "") << "an unsafe id shows no icon";
  slot.setData(nullptr);
  EXPECT_EQ(slot.skillId, 0);
  EXPECT_TRUE(slot.locked());
  // The selection made above goes with the move, without a call to select(false).
  EXPECT_FALSE(slot.selected());
  // The whole rectangle takes the touch, drawn or not.
  EXPECT_TRUE(slot.hitTest({2, 2}));
  EXPECT_TRUE(slot.hitTest({modules::fight::StartSkillItem::SIZE - 2, modules::fight::StartSkillItem::SIZE - 2}));
}

// Without a main hero, or with a present move that has no record, the large slot is locked with
// empty texts, and starting still sends the present id.
TEST_F(MoveBar, AMissingMainHeroOrMoveRecordShowsALockedLargeSlot) {
  struct Row {
    const char* name;
    Value heroes;
    int sent;
  };
  // Works on a clone, so the hero data read here stays as it was; the first hero gets a present
  // move that has no record.
  Value noMove = data::DataManager::getData("hero_data").clone();
  noMove["data"]["hero"][0].set("action_skill", "999");
  const Value noHero = Value::object({{"data", Value::object({{"hero", Value::array()}})}});
  const Row rows[] = {{"no main hero", noHero, 0}, {"a move without a record", noMove, 999}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    data::DataManager::setData("hero_data", r.heroes);
    startMembersFirst(1);
    if (HasFatalFailure()) return;
    // Without a hero the id is 0. An id whose record is missing is kept as it is, so 999 still
    // goes out.
    EXPECT_EQ(bar().currentSkillId(), r.sent);
    EXPECT_TRUE(bar().bigItem()->locked());
    EXPECT_FALSE(bar().bigItem()->selected());
    EXPECT_EQ(bar().nameText()->text(), "");
    EXPECT_EQ(bar().shortText()->text(), "");
    EXPECT_EQ(bar().descText()->text(), "");
    const auto before = logged("04002").size();
    tapOn(bar().startButton());
    ASSERT_TRUE(waitLogged("04002", before + 1));
    EXPECT_EQ(logged("04002").back()["skill_id"].toInt(), r.sent);
    core::MessageManager::dispatch(Fight::FIGHT_EXIT);
    frames(3);
  }
}

}  // namespace
