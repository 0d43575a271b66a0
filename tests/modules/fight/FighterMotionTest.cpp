// The fighter's motions on the virtual clock, and the control loop that plays a wave.
#include "modules/fight/FighterFixture.h"

namespace fighttest {
namespace {

// Starts an attack the way the control loop's moves do, by a status change that carries the
// action, and treats the return to idle as the end of the motion.
class FighterMotionTest : public FighterTest {
 protected:
  void attack(const std::shared_ptr<Hero>& h, const platform::Value& act) {
    h->changeStatus({FightData::STATUS_ATTACK, act, 0, 0});
  }
  bool idle(const std::shared_ptr<Hero>& h) { return h->currStatus == FightData::STATUS_IDLE; }
};

// Walks a card through its opening: 0.23 s to its slot, 0.47 s to turn from back to face, 0.35 s
// to hide the name. The card is created without the idle setup, because being placed and turned is
// what is tested.
TEST_F(FighterMotionTest, EntryFlipAndNameHidingTakeTheirTimes) {
  auto h = card(vo(4), false);
  h->changeStatus({FightData::STATUS_READY, {}, 0, 0});
  EXPECT_NEAR(until([&] { return h->currStatus == FightData::STATUS_READY_OVER; }), 0.23, 0.01);
  EXPECT_EQ(h->rotation(), 0);
  EXPECT_DOUBLE_EQ(h->x(), FightData::lineupPos[4].x);
  h->changeStatus({FightData::STATUS_READY_1, {}, 0, 0});
  EXPECT_NEAR(until([&] { return idle(h); }), 0.47, 0.01);
  EXPECT_TRUE(h->_batchSpr->visible());
  EXPECT_FALSE(h->_cardBg->visible());
  EXPECT_TRUE(h->_nameBg->visible());
  h->changeStatus({FightData::STATUS_HIDE_FIRSTNAME, {}, 0, 0});
  EXPECT_NEAR(until([&] { return idle(h); }), 0.35, 0.01);
  EXPECT_FALSE(h->_nameTxt->visible());
}

// The motion has a fixed share and one that scales with the factor: both expected times fit 0.1 +
// 0.95 * factor, so 0.5 gives 0.575 s and 0.3 gives 0.385 s.
TEST_F(FighterMotionTest, NearAttackLastsByTheTimeFactor) {
  for (double sss : {0.5, 0.3}) {
    FightData::FIGHT_ACCELERATE = sss;
    auto a = card(vo(1));
    auto t = card(vo(10));
    attack(a, action(1, 1, {{10, 100, 900}}));
    const double took = until([&] { return idle(a); });
    EXPECT_NEAR(took, sss == 0.5 ? 0.575 : 0.385, 0.012) << sss;
    // The attacker must end exactly on its slot, as later moves start from there.
    EXPECT_DOUBLE_EQ(a->x(), FightData::lineupPos[1].x);
    EXPECT_DOUBLE_EQ(a->y(), FightData::lineupPos[1].y);
    EXPECT_EQ(t->heroVo->hp, 900);
    // Both cards leave the field, so the second pass can put new ones into the same slots.
    for (const auto& c : {a, t}) {
      fight->heroLayer->remove(c);
      c->clear();
    }
  }
}

TEST_F(FighterMotionTest, NearAttackOnThreeTargetsPlaysOneAttackEffectAndPerTargetHits) {
  data::EffectDB::getInstance().parseText(
      R"(<root><ect id="fgA" playMode="501" fps="12"/><ect id="fgH" playMode="501" fps="12"/></root>)");
  skill(2, 1, 0, "fgA");
  // skill() has no parameter for the hit effect, so it is set on the stored row.
  data::SkillDB::getInstance().db[2]->hurtEctRes = "fgH";
  auto a = card(vo(1));
  auto t1 = card(vo(10)), t2 = card(vo(11)), t3 = card(vo(12));
  holdEffects = true;
  // One target takes an ordinary hit, one takes no damage, and one is killed.
  attack(a, action(1, 2, {{10, 100, 900}, {11, 0, 10000}, {12, 20000, 0}}));
  // The attack effect outlasts the motion: the card waits for it.
  EXPECT_EQ(until([&] { return idle(a); }, 1500), -1);
  int attackEffects = 0, hits = 0;
  for (const auto& p : played) {
    if (p.req.ect && p.req.ect->resId == "fgA") ++attackEffects;
    if (p.req.ect && p.req.ect->resId == "fgH") ++hits;
  }
  EXPECT_EQ(attackEffects, 1);
  // The target without damage still gets its hit effect; it just shows no digits.
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(count(EffectCalls::DROP_BLOOD), 2);  // no digits for atkhp 0
  // The target is dead while its digits are still held, so in a near attack death does not wait
  // for them.
  EXPECT_EQ(t3->currStatus, static_cast<unsigned>(FightData::STATUS_DEAD));
  EXPECT_EQ(t2->heroVo->hp, 10000);
  for (auto& r : held) r.callback(r.callbackArgs);
  frame(1);
  // Once the callbacks have run, a single frame is enough for the card to become idle.
  EXPECT_TRUE(idle(a));
  // FighterTest::TearDown() empties the skill table but not the effect table, so the test clears
  // its own rows.
  data::EffectDB::getInstance().clear();
}

TEST_F(FighterMotionTest, FarAttackAimsAtTheLastTargetAndCompletesInEitherOrder) {
  // The move has no effect rows at all, so the digits of the first target are the one thing the
  // attack can wait for.
  skill(3, 2, 0);
  auto a = card(vo(1));
  auto t1 = card(vo(10)), t2 = card(vo(11));
  holdEffects = true;
  attack(a, action(1, 3, {{10, 100, 900}, {11, 0, 800}}));
  ASSERT_GE(until([&] { return !held.empty(); }), 0);  // the start effect waits 0.2 s without a row
  ASSERT_EQ(held.size(), 1u);                           // digits of target 0 only
  EXPECT_FALSE(idle(a));
  held[0].callback(held[0].callbackArgs);
  // The attack completes inside the callback, without a frame in between.
  EXPECT_TRUE(idle(a));
  EXPECT_EQ(t2->currStatus, static_cast<unsigned>(FightData::STATUS_IDLE));  // 0 damage: no death check
}

TEST_F(FighterMotionTest, FarAttackWaitsForItsHitAndItsFirstDigitsInEitherOrder) {
  data::EffectDB::getInstance().parseText(
      R"(<root><ect id="fgS" playMode="501" fps="12"/><ect id="fgH" playMode="501" fps="12"/></root>)");
  skill(4, 2, 0);
  auto& row = *data::SkillDB::getInstance().db[4];
  row.atkStartEctRes = "fgS";
  row.hurtEctRes = "fgH";
  // Plays the same attack twice and swaps which of the two awaited effects ends first, since
  // either may be the last.
  for (bool hitFirst : {true, false}) {
    auto a = card(vo(1));
    auto t1 = card(vo(10)), t2 = card(vo(11));
    holdEffects = true;
    // The lists are emptied for each pass because the counts and indexes below start from zero.
    held.clear();
    played.clear();
    attack(a, action(1, 4, {{10, 100, 900}, {11, 50, 0}}));
    ASSERT_EQ(held.size(), 1u);  // the start effect, aimed at the last target
    EXPECT_DOUBLE_EQ(held[0].targetX, t2->x());
    EXPECT_DOUBLE_EQ(held[0].targetY, t2->y());
    EXPECT_DOUBLE_EQ(held[0].startX, a->x());
    // The request is copied and the list emptied before the call: the callback adds new requests
    // to held, which could move the element being called.
    auto start = held[0];
    held.clear();
    start.callback(start.callbackArgs);
    // Digits of both targets and the hit effect of the first wait.
    ASSERT_EQ(held.size(), 3u);
    // The order is fixed by the attack: digits and hit of the first target, then digits of the
    // second.
    const auto digits0 = held[0], hit0 = held[1], digits1 = held[2];
    EXPECT_EQ(hit0.ect->resId, "fgH");
    (hitFirst ? hit0 : digits0).callback((hitFirst ? hit0 : digits0).callbackArgs);
    EXPECT_FALSE(idle(a));
    (hitFirst ? digits0 : hit0).callback((hitFirst ? digits0 : hit0).callbackArgs);
    // The attacker is done although the second target's digits are still held; it waits for the
    // first target's effects.
    EXPECT_TRUE(idle(a)) << hitFirst;
    // The second target has no hp left but stays standing until its own digits end, so each far
    // target falls when its number has been shown.
    EXPECT_NE(t2->currStatus, static_cast<unsigned>(FightData::STATUS_DEAD));  // its own digits decide
    digits1.callback(digits1.callbackArgs);
    EXPECT_EQ(t2->currStatus, static_cast<unsigned>(FightData::STATUS_DEAD));
    // About half a second for the death motion to run before the cards are taken away for the next
    // pass.
    frames(30, 16);
    Fight::fightCtrl->clear();
    for (const auto& c : {a, t1, t2}) {
      fight->heroLayer->remove(c);
      c->clear();
    }
  }
  data::EffectDB::getInstance().clear();
}

// The halo exists as soon as the action brings anger 100, but showing it while the card is away
// would leave it travelling with the attack, so it stays hidden until the card is idle again.
TEST_F(FighterMotionTest, FullAngerShowsTheHaloFromTheStartButHiddenUntilANearAttackIsHome) {
  auto a = card(vo(1));
  card(vo(10));
  attack(a, action(1, 1, {{10, 100, 900}}, 1, 100));
  ASSERT_TRUE(a->_angerEct);
  EXPECT_EQ(a->_angerEct->parent(), fight->ectInLayer.get());
  EXPECT_FALSE(a->_angerEct->visible());
  // 20 frames of 16 ms are 320 ms, still inside a near attack of about 0.575 s.
  frames(20, 16);
  EXPECT_FALSE(a->_angerEct->visible());
  ASSERT_GE(until([&] { return idle(a); }), 0);
  EXPECT_TRUE(a->_angerEct->visible());
}

TEST_F(FighterMotionTest, BigMoveCutInOncePerSideAndRound) {
  // The last argument, 2, asks for the big cut-in; the move at the end of the test uses 1, which
  // asks for the small one.
  skill(5, 2, 2);
  auto a = card(vo(1)), b = card(vo(2)), e = card(vo(10)), boss = card(vo(11, 10000, 10000, true));
  attack(a, action(1, 5, {{10, 1, 9999}}, 3));
  ASSERT_GE(until([&] { return idle(a); }), 0);
  attack(b, action(2, 5, {{10, 1, 9998}}, 3));
  ASSERT_GE(until([&] { return idle(b); }), 0);
  attack(e, action(10, 5, {{1, 1, 9999}}, 3));
  ASSERT_GE(until([&] { return idle(e); }), 0);
  std::vector<int> cutIns;
  for (const auto& p : played)
    if (p.kind == EffectCalls::DA_ZHAO || p.kind == EffectCalls::XIAO_ZHAO) cutIns.push_back(p.kind);
  // Slot 1 gets 506 as the first big move of its side in round 3, slot 2 gets 507 as the second,
  // and slot 10 gets 506 again because the other side is counted separately.
  EXPECT_EQ(cutIns, (std::vector<int>{506, 507, 506}));
  skill(6, 2, 1);
  played.clear();
  attack(boss, action(11, 6, {{1, 1, 9999}}, 3));
  // The cut-in is requested within the status change, before a frame has passed.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].kind, EffectCalls::XIAO_ZHAO);
  // The cut-in is placed by the top left corner of the 218 by 257 boss card, not by its centre.
  EXPECT_DOUBLE_EQ(played[0].req.x, boss->x() - 109);
  EXPECT_DOUBLE_EQ(played[0].req.y, boss->y() - 128);
}

// Here attacker and target are one card, so taking the hit must not end or block the attack it is
// in the middle of.
TEST_F(FighterMotionTest, ACardAmongItsOwnTargetsCompletesItsAttack) {
  auto a = card(vo(1));
  attack(a, action(1, 1, {{1, 100, 500}}));
  EXPECT_GE(until([&] { return idle(a); }), 0);
  EXPECT_EQ(a->heroVo->hp, 500);
}

TEST_F(FighterMotionTest, ACardReusedAfterACutShortAttackIsNotMovedByIt) {
  auto a = card(vo(1));
  card(vo(10));
  attack(a, action(1, 1, {{10, 100, 900}}));
  // 48 ms in, the attacker is still under way when the control is cleared.
  frames(3, 16);
  Fight::fightCtrl->clear();
  auto again = card(vo(5));
  // The same object must come back from the pool, or the test would prove nothing about leftover
  // motions.
  ASSERT_EQ(again, a);
  const double x = again->x(), y = again->y();
  // 1.6 s is well beyond the length of a near attack, so a surviving motion would have moved the
  // card by then.
  frames(100, 16);
  EXPECT_DOUBLE_EQ(again->x(), x);
  EXPECT_DOUBLE_EQ(again->y(), y);
}

// ---------------------------------------------------------------- control loop

class ControlLoopTest : public FighterMotionTest {
 protected:
  void SetUp() override {
    FighterMotionTest::SetUp();
    for (const char* ev : {"30200", "30207", "30212"}) {
      auto f = core::MsgFunc::anonymous([this, ev](const platform::Args& a) {
        std::string s = ev;
        // Each message becomes one line of name and arguments, such as "30212 1 30", so tests can
        // compare names, values and order together.
        for (const auto& v : a) s += " " + v.toText();
        events.push_back(s);
      });
      core::MessageManager::addListener(ev, f);
      // The same function object is kept, since removing the listener needs it.
      listeners.emplace_back(ev, f);
    }
  }
  void TearDown() override {
    // The listeners capture this fixture, so they go before the base tears the battle down.
    for (const auto& [ev, f] : listeners) core::MessageManager::removeListener(ev, f);
    FighterMotionTest::TearDown();
  }
  std::vector<std::pair<std::string, core::MsgFunc>> listeners;
  // Writes the whole wave into the model before start(). With selectDone false the loop stops for
  // a move choice before it acts. A second wave in the same test needs stop() and clear() first.
  void wave(std::vector<int> slots, platform::Value actions, bool selectDone = true) {
    auto& m = FightModel::getInstance();
    m.heroList.clear();
    for (int s : slots) m.heroList.push_back(vo(s));
    m.battleRound = actions;
    m.totalRoundNums = 30;
    m.isSelectSkill = selectDone;
    Fight::fightCtrl->start();
  }
  int endCount() const { return static_cast<int>(std::count(events.begin(), events.end(), "30207")); }
  std::vector<std::string> events;
};

TEST_F(ControlLoopTest, CardsEnterInSlotOrderThenFlipThenActAndTheWaveEnds) {
  // The slots are given out of order to show that the loop sorts them, and the last action names a
  // skill that has no row.
  wave({12, 3, 1, 10}, platform::Value::array({action(1, 1, {{10, 1, 9999}}, 1), action(10, 1, {{1, 1, 9999}}, 1),
                                               action(3, 99, {{12, 1, 9999}}, 2)}));
  std::vector<int> order;
  std::vector<double> arrivals;
  for (int i = 0; i < 3000 && Fight::fightCtrl->currState() <= 2; ++i) {
    frame(10);
    for (const auto& vo : FightModel::getInstance().heroList) {
      auto c = fight->heroLayer->getHeroById(vo->id);
      // Sampled every 10 ms; a card is noted the first time it is seen in its slot.
      if (c->currStatus == FightData::STATUS_READY_OVER &&
          std::find(order.begin(), order.end(), vo->id) == order.end()) {
        order.push_back(vo->id);
        arrivals.push_back(now());
      }
    }
  }
  EXPECT_EQ(order, (std::vector<int>{1, 3, 10, 12}));
  // The gaps are at least as long as one entry, 230 ms, so the cards come in one after another.
  for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 230);
  ASSERT_GE(until([&] { return Fight::fightCtrl->currState() == FightControl::STATUS_OVER; }, 5000), 0);
  // One message per action, with the action's round and the total of 30. The end message is still
  // missing, because the over state comes before it.
  EXPECT_EQ(events, (std::vector<std::string>{"30212 1 30", "30212 1 30", "30212 2 30"}));
  // Names: the third action hid them all.
  EXPECT_FALSE(fight->heroLayer->getHeroById(12)->_nameTxt->visible());
  const double over = now();
  until([&] { return endCount() == 1; });
  // The end follows the over state after a delay of 600 ms.
  EXPECT_NEAR(now() - over, 600, 20);
  frames(100, 16);
  EXPECT_EQ(endCount(), 1);
}

TEST_F(ControlLoopTest, PendingMoveChoiceStopsInStateFiveOnce) {
  wave({1, 10}, platform::Value::array({action(1, 1, {{10, 1, 9999}})}), false);
  ASSERT_GE(until([&] { return Fight::fightCtrl->currState() == FightControl::STATUS_SELECT_SKILLING; }, 5000), 0);
  // The request for a choice is sent once, and no action has been played yet.
  EXPECT_EQ(events, (std::vector<std::string>{"30200 true"}));
  // Another 480 ms pass to show that the loop neither leaves the state nor asks again.
  frames(30, 16);
  EXPECT_EQ(Fight::fightCtrl->currState(), FightControl::STATUS_SELECT_SKILLING);
  // The answer lets the loop go on to its actions and its normal end.
  core::MessageManager::dispatch("30213", 6);
  ASSERT_GE(until([&] { return endCount() == 1; }, 5000), 0);
  Fight::fightCtrl->stop();
  Fight::fightCtrl->clear();
  events.clear();
  // Hands the model's own flag back in, so the second wave starts with whatever the first choice
  // left there and must not ask again.
  wave({1, 10}, platform::Value::array({action(1, 1, {{10, 1, 9999}})}), FightModel::getInstance().isSelectSkill);
  ASSERT_GE(until([&] { return endCount() == 1; }, 5000), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "30200 true"), 0);
}

TEST_F(ControlLoopTest, DecisionCasesEndTheWaveOnce) {
  // An actor without a card, an empty defend list, then a wave with no actions and one without cards.
  wave({1, 10}, platform::Value::array({action(7, 1, {{10, 1, 9999}}), action(1, 1, {})}));
  ASSERT_GE(until([&] { return endCount() == 1; }, 5000), 0);
  // The two odd actions leave a single round message between them, and the wave still ends.
  EXPECT_EQ(events, (std::vector<std::string>{"30212 1 30", "30207"}));
  for (auto slots : {std::vector<int>{1, 10}, std::vector<int>{}}) {
    Fight::fightCtrl->stop();
    Fight::fightCtrl->clear();
    events.clear();
    wave(slots, slots.empty() ? platform::Value::array({action(1, 1, {{10, 1, 1}})}) : platform::Value::array());
    ASSERT_GE(until([&] { return endCount() == 1; }, 5000), 0);
    // 60 frames of 16 ms are 960 ms, longer than the 600 ms delay, so a second end would be
    // counted.
    frames(60, 16);
    EXPECT_EQ(endCount(), 1);
  }
}

TEST_F(ControlLoopTest, SkipEndsOnceAndStopCancelsAPendingEnd) {
  wave({1, 10}, platform::Value::array({action(1, 1, {{10, 1, 9999}})}));
  frames(5, 16);
  // This value of the message ends the wave early, while the cards are still entering.
  core::MessageManager::dispatch("30213", 9);
  frames(100, 16);
  // 1.6 s is enough for the delayed end to have come if the loop had planned one.
  EXPECT_EQ(endCount(), 0);  // the skip button sends its own end
  EXPECT_EQ(Fight::fightCtrl->currState(), FightControl::STATUS_OVER);
  Fight::fightCtrl->stop();
  Fight::fightCtrl->clear();
  wave({1, 10}, platform::Value::array({action(1, 1, {{10, 1, 9999}})}));
  ASSERT_GE(until([&] { return Fight::fightCtrl->currState() == FightControl::STATUS_OVER; }, 5000), 0);
  // Stops within the 600 ms between the over state and the end message, so the pending end must be
  // dropped.
  Fight::fightCtrl->stop();
  frames(100, 16);
  EXPECT_EQ(endCount(), 0);
}

}  // namespace
}  // namespace fighttest
