// The fighter card: hp fill, icons, anger halo, entries, death, touch and face mirroring; the layers.
#include <cmath>

#include "modules/fight/FighterFixture.h"

namespace fighttest {
namespace {

// Adds nothing to the fixture but a suite name. The tests drive a single Hero through its public
// calls and then read its sprites directly.
class FighterCardTest : public FighterTest {};

// Normal cards keep at least 15 % of the bar while alive: 1 of 10000 hp is 0.0001 but shows 0.15.
// Bosses have no such floor. The fill's place moves with the shown ratio r, at -2 - 10r for a
// normal card (0.5 gives -7, 0.15 gives -3.5) and at -25r for a boss.
TEST_F(FighterCardTest, HpFillFollowsTheRatioWithAFloorForLivingNormalCards) {
  struct Case {
    bool boss;
    int hp;
    double r, x;
  };
  const Case cases[] = {
      {false, 1, 0.15, -3.5}, {true, 1, 0.0001, -25 + 25 * 0.9999}, {false, 0, 0, -2}, {true, 0, 0, 0},
      {false, 5000, 0.5, -7},
  };
  for (const auto& c : cases) {
    auto h = card(vo(c.boss ? 10 : 1, 10000, 10000, c.boss));
    // The second argument is the hp left afterwards, not the damage; the ratio is taken from it.
    h->hurt(0, c.hp);
    EXPECT_NEAR(h->_hpBlock->scaleX(), c.r, 1e-6) << c.boss << " " << c.hp;
    // The right texture edge follows the scale, so the fill is cropped and not squeezed.
    EXPECT_NEAR(h->_hpBlock->texCoords(1).x, c.r, 1e-6);
    EXPECT_NEAR(h->_hpBlock->x(), c.x, 1e-6);
    fight->heroLayer->remove(h);
    h->clear();
    // Handing the card back lets later cases run on a reused one, switching between boss and
    // normal card as well.
    utils::ObjectPoolMgr::addObject<Hero>(h, Hero::OBJECTPOOL_NAME);
  }
}

TEST_F(FighterCardTest, NewCardShowsTheRecordsRatioAndReusedCardAFullBar) {
  auto v = vo(3, 5000, 10000);
  auto first = std::make_shared<Hero>();  // the pool may hold cards of earlier tests
  // The id and the record are set and the card is on the layer before init(), the same order
  // card() uses.
  first->mId = 3;
  first->heroVo = v;
  fight->heroLayer->add(first);
  first->init();
  EXPECT_NEAR(first->_hpBlock->scaleX(), 0.5, 1e-9);
  // init() scales the fill to 0.5 but leaves it at the full bar's place, -12; after a hurt() to
  // the same ratio it would sit at -7.
  EXPECT_NEAR(first->_hpBlock->x(), -12, 1e-9);
  first->clear();
  fight->heroLayer->remove(first);
  utils::ObjectPoolMgr::addObject<Hero>(first, Hero::OBJECTPOOL_NAME);
  auto again = card(v);
  EXPECT_EQ(again, first);  // the most recently returned card
  EXPECT_NEAR(again->_hpBlock->scaleX(), 1, 1e-9);
  // Reusing the card does more than redraw the bar: it raises hp in the shared record from 5000 to
  // the maximum.
  EXPECT_EQ(v->hp, 10000);
}

// With a maximum of 0 there is no ratio to divide out, so being alive or not decides between a
// full and an empty bar.
TEST_F(FighterCardTest, AFighterWithoutMaximumShowsFullWhileAliveAndEmptyAtZero) {
  auto h = card(vo(2, 10, 0));
  EXPECT_EQ(h->_hpBlock->scaleX(), 1);
  h->hurt(0, 0);
  EXPECT_EQ(h->_hpBlock->scaleX(), 0);
}

TEST_F(FighterCardTest, IconBatchesFillColumnsAndSameMillisecondKeepsTheFirst) {
  auto a = card(vo(1));
  auto b = card(vo(2));
  auto five = platform::Value::array();
  for (int i = 0; i < 5; ++i) five.push(entry(1, 1, 0));
  a->updateBufferList(five);
  // A column takes four icons, so the fifth entry is dropped. Icons stand 33 apart, which puts
  // index 3 at y 99.
  EXPECT_EQ(a->_bufferList.size(), 4u);
  EXPECT_EQ(a->_bufferList[3]->y(), 99);
  EXPECT_EQ(a->_bufferList[0]->x(), -38);
  // The batch is handed to one card but names two; the entry for fighter 2 lands on b.
  auto second = platform::Value::array({entry(1, 2, 0, 1, 2), entry(2, 2, 0, 1, 2)});
  a->updateBufferList(second);  // same millisecond: no clearing
  EXPECT_EQ(a->_bufferList.size(), 5u);
  EXPECT_EQ(a->_bufferList[4]->x(), 92);
  // Moves the clock on, so the next batch counts as a new one and clears the old icons of the card
  // it names.
  frame(5);
  a->updateBufferList(platform::Value::array({entry(1, 2, 0, 1, 2)}));
  EXPECT_EQ(a->_bufferList.size(), 1u);
  EXPECT_EQ(b->_bufferList.size(), 1u);  // not named in the last batch
}

TEST_F(FighterCardTest, AngerCapsAtHundredWithTheHaloAndHasNoLowerBound) {
  auto v = vo(1);
  v->anger = 90;
  auto h = card(v);
  h->updateBufferList(platform::Value::array({entry(1, 6, 30)}));
  // 90 + 30 would be 120; the cap holds it at 100, and reaching 100 brings the halo.
  EXPECT_EQ(v->anger, 100);
  ASSERT_TRUE(h->_angerEct);
  EXPECT_EQ(h->_angerEct->parent(), fight->ectInLayer.get());
  h->updateBufferList(platform::Value::array({entry(1, 7, -30)}));
  EXPECT_EQ(v->anger, 70);
  // Below 100 the halo leaves the layer, yet the card keeps the object, so its parent can still be
  // read.
  EXPECT_EQ(h->_angerEct->parent(), nullptr);
  h->updateBufferList(platform::Value::array({entry(1, 7, -100)}));
  EXPECT_EQ(v->anger, -30);
  EXPECT_EQ(count(EffectCalls::DROP_BLOOD), 3);
}

// Setting up a card does not look at anger; the halo comes from a later update, even when the
// record starts at 100.
TEST_F(FighterCardTest, AFighterStartingAtHundredShowsNoHaloUntilUpdated) {
  auto v = vo(1);
  v->anger = 100;
  auto h = card(v);
  EXPECT_FALSE(h->_angerEct);
}

TEST_F(FighterCardTest, EntriesWithoutAddShowOnlyAndClassNineToZeroKills) {
  auto a = card(vo(1));
  auto b = card(vo(2));
  b->hurt(0, 500);
  // With add 0 an entry shows its digits and leaves hp alone, so b stays at 500 although both
  // entries carry values.
  a->updateBufferAddHp(platform::Value::array({entry(2, 4, 100, 0), entry(2, 9, -100, 2)}));
  EXPECT_EQ(b->heroVo->hp, 500);
  EXPECT_EQ(count(EffectCalls::DROP_BLOOD), 2);
  a->updateBufferAddHp(platform::Value::array({entry(2, 5, 100000)}));
  EXPECT_EQ(b->heroVo->hp, 10000);  // capped at the maximum
  // 10000 - 20000 stops at 0, and reaching 0 this way kills the fighter just as a hit would.
  a->updateBufferAddHp(platform::Value::array({entry(2, 9, -20000)}));
  EXPECT_EQ(b->heroVo->hp, 0);
  EXPECT_EQ(b->currStatus, static_cast<unsigned>(FightData::STATUS_DEAD));
  EXPECT_FALSE(b->visible());
  EXPECT_FALSE(b->_batchSpr->visible());
  // A dead card must not get a halo, or it would glow over an empty place.
  b->showAnger();
  EXPECT_FALSE(b->_angerEct);
  const auto local = b->globalToLocal({b->x(), b->y()});
  EXPECT_EQ(b->hitTest(local), nullptr);
}

TEST_F(FighterCardTest, TouchOnAnIconOrTheHiddenBackReportsTheCard) {
  auto h = card(vo(1));
  h->addBuffer(entry(1, 1, 0));
  // The first icon covers x -38 to -8 and y 0 to 30, so this point lies on the icon but outside
  // the 92 by 115 card.
  EXPECT_EQ(h->hitTest({-30, 5}), h.get());
  EXPECT_EQ(h->hitTest({46, 57}), h.get());  // back hidden, touch area at alpha 0
  EXPECT_EQ(h->hitTest({300, 300}), nullptr);
}

TEST_F(FighterCardTest, FaceMirrorsPositionTurnFadeAndVisibilityButNotScaleYOrSkewX) {
  auto v = vo(1);
  v->anger = 90;
  auto h = card(v);
  // 90 + 10 reaches 100 and creates the halo, which the checks below need as a second follower of
  // the card.
  h->updateBufferList(platform::Value::array({entry(1, 6, 10)}));
  const double fx = h->_batchSpr->x(), hx = h->_angerEct->x();
  h->setX(h->x() + 10);
  EXPECT_DOUBLE_EQ(h->_batchSpr->x(), fx + 10);
  EXPECT_DOUBLE_EQ(h->_angerEct->x(), hx + 10);
  h->setRotation(270);
  EXPECT_DOUBLE_EQ(h->rotation(), 270);
  // Hero takes and returns degrees, the face holds radians. Sine and cosine are compared because
  // 270 degrees may be stored as three quarters of a turn or as minus a quarter.
  EXPECT_NEAR(std::cos(h->_batchSpr->rotation()), 0, 1e-9);
  EXPECT_NEAR(std::sin(h->_batchSpr->rotation()), -1, 1e-9);
  EXPECT_DOUBLE_EQ(h->_batchSpr->rotation(), h->DisplayObject::rotation());
  h->setScaleX(0.5);
  h->setSkewY(0.1);
  h->setAlpha(0.3);
  EXPECT_DOUBLE_EQ(h->_batchSpr->scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(h->_batchSpr->skewY(), 0.1);
  EXPECT_DOUBLE_EQ(h->_batchSpr->alpha(), 0.3);
  h->setVisible(false);
  EXPECT_FALSE(h->_batchSpr->visible());
  EXPECT_FALSE(h->_angerEct->visible());
  h->setVisible(true);
  // Vertical scale and horizontal skew stay with the card itself; the face keeps 1 and 0.
  h->setScaleY(2);
  h->Sprite::setSkewX(0.2);
  EXPECT_DOUBLE_EQ(h->_batchSpr->scaleY(), 1);
  EXPECT_DOUBLE_EQ(h->_batchSpr->skewX(), 0);
}

TEST_F(FighterCardTest, LayerRemoveSplicesOrLeavesASlotAndReplaceChangesMembersOnly) {
  HeroLayer layer;
  auto a = std::make_shared<FlxObject>(), b = std::make_shared<FlxObject>(), c = std::make_shared<FlxObject>();
  // Ids come before add(), since the layer files its members under them.
  a->mId = 1, b->mId = 2, c->mId = 3;
  for (const auto& o : {a, b, c}) layer.add(o);
  layer.remove(a);
  // A removal moves the last member into the gap, so {a, b, c} becomes {c, b}: order and indexes
  // do not survive it.
  EXPECT_EQ(layer.members, (std::vector<FlxObjectPtr>{c, b}));
  layer.remove(c, false);
  // Passing false leaves an empty slot instead, so the other members keep their indexes but walks
  // over the list meet a null.
  EXPECT_EQ(layer.members, (std::vector<FlxObjectPtr>{nullptr, b}));
  EXPECT_EQ(layer.remove(c), nullptr);
  auto d = std::make_shared<FlxObject>();
  d->mId = 4;
  EXPECT_EQ(layer.replace(b, d), d);
  EXPECT_EQ(layer.members[1], d);
  EXPECT_EQ(b->parent(), &layer);  // display children unchanged
  EXPECT_EQ(layer.findById(4), d);
  EXPECT_EQ(layer._heroDict.count(4), 1u);
  EXPECT_EQ(layer._heroDict.count(2), 1u);  // an old entry under another id stays
  EXPECT_EQ(layer._heroDict.count(1), 0u);
  layer.destroy();
  EXPECT_TRUE(layer.members.empty());
  EXPECT_TRUE(layer._heroDict.empty());
}

}  // namespace
}  // namespace fighttest

namespace fighttest {
namespace {

// A sheet of cards: ranks 1 to 4 and a boss, icons in both columns, a halo, fills at 100 %, the 15 %
// floor and 0; probes check the geometry table's places.
TEST_F(FighterCardTest, CardSheetDrawsTheGeometryTable) {
  const double cy = 200;
  const double xs[] = {80, 230, 380, 530};
  std::vector<std::shared_ptr<Hero>> cards;
  for (int rank = 1; rank <= 4; ++rank) {
    auto h = card(vo(rank, 10000, 10000, false, rank));
    // A card's position is its centre: the probes below reach its top left corner by taking off 46
    // and 57, or 109 and 128 for the boss.
    h->setPosition(xs[rank - 1], cy);
    cards.push_back(h);
  }
  // One hp of 10000 gives the 15 % floor, and the next card at 0 gives the empty bar.
  cards[1]->hurt(0, 1);
  cards[2]->hurt(0, 0);
  cards[3]->heroVo->anger = 90;
  cards[3]->updateBufferList(platform::Value::array({entry(4, 6, 10)}));
  auto boss = card(vo(10, 10000, 10000, true, 4));
  boss->setPosition(320, 600);
  // Two entries of class 1 fill slots 0 and 1 of the left column, and the one of class 2 opens the
  // right column.
  boss->updateBufferList(
      platform::Value::array({entry(10, 1, 0, 1, 1), entry(10, 1, 0, 1, 1), entry(10, 2, 0, 1, 2)}));
  auto snap = render->snap();
  ASSERT_TRUE(snap && snap->ok());
  render->stage().savePng(testsupport::outputPath("fighter_card_sheet.png"));
  // 200 - 57 + 121 = 264, a row that crosses the 9 pixel high fill.
  const int fillY = static_cast<int>(cy - 57 + 121);
  auto red = [&](double x, double y) { return snap->at(static_cast<int>(x), static_cast<int>(y)).near(0xff0000, 8); };
  EXPECT_TRUE(red(xs[0] - 46 - 12 + 110, fillY));  // full
  EXPECT_TRUE(red(xs[1] - 46 - 3.5 + 5, fillY));   // the floor: 17 of 116 pixels from x -3.5
  EXPECT_FALSE(red(xs[1] - 46 - 3.5 + 25, fillY));
  EXPECT_FALSE(red(xs[2] - 46 - 2 + 2, fillY));  // empty
  // The probe at y 120 lies above the card's top edge at 143, where nothing but the halo can give
  // yellow.
  EXPECT_TRUE(snap->at(static_cast<int>(xs[3]), static_cast<int>(cy - 80)).near(0xffff00, 8)) << "halo";
  for (int rank = 1; rank <= 4; ++rank)  // the border's left edge in the rank colour
    EXPECT_TRUE(snap->at(static_cast<int>(xs[rank - 1] - 45), static_cast<int>(cy)).near(0x10 * rank, 4)) << rank;
  EXPECT_TRUE(snap->at(320 - 109 - 43 + 15, 600 - 128 + 33 + 15).near(0x00ff00, 8)) << "left column, slot 1";
  EXPECT_TRUE(snap->at(320 - 109 + 215 + 15, 600 - 128 + 15).near(0x0000ff, 8)) << "right column, slot 0";
  EXPECT_TRUE(red(320 - 109 - 25 + 200, 600 - 128 + 270));  // boss fill at (-25, 250), 42 high
}

}  // namespace
}  // namespace fighttest
