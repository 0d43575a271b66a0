// The formation field's drop rules and the bench strip, driven directly and through touches of
// the test host.
#include <gtest/gtest.h>

#include "TeamWidgetFixture.h"
#include "modules/team/ui/ChangeTeamArea.h"
#include "modules/team/ui/ChangeTeamHeadArea.h"
#include "platform/input/TouchProcessor.h"
#include "support/team/FormationHost.h"

using modules::common::TeamHeadBox;
using modules::common::TeamHeadBoxPtr;
using modules::team::ChangeTeamArea;
using modules::team::ChangeTeamHeadArea;
using platform::Value;
using teamtest::TeamWidgetTest;

namespace {
// Flattens a change list into id and slot pairs in list order, so comparing the string also checks
// the order of the records.
std::string records(const Value& changeObj) {
  std::string out;
  for (const Value& c : changeObj.items()) out += "{" + c.get("id").toText() + "," + c.get("pos").toText() + "}";
  return out;
}
}  // namespace

// Drives a field and a bench joined by one host. The host starts without these heroes, so a test
// that drags heads calls standard() first.
class FieldTest : public TeamWidgetTest {
 protected:
  void SetUp() override {
    TeamWidgetTest::SetUp();
    host = place(std::make_shared<testsupport::FormationHost>());
  }
  // Heroes 1 (main, 22), 2 (front, 11), 3 (middle, 21), 4 (back, 31), 5 (middle, bench), 6 (back, bench),
  // and with `seven` hero 7 (middle, 23).
  void standard(bool seven = false) {
    // The tens digit of a slot code is the row and the units digit the place in it, so 21 is the
    // first place of the middle row. Slot 0 means the bench.
    heroes = Value::array({hero(1, 2, 22, true), hero(2, 1, 11), hero(3, 2, 21), hero(4, 3, 31), hero(5, 2, 0),
                           hero(6, 3, 0)});
    if (seven) heroes.push(hero(7, 2, 23));
    // The store and the host receive the same records, which lets a test later change the store
    // alone and see whether a redraw picks that up.
    storeHeroes(heroes);
    host->fill(heroes);
  }
  // Drops a head with its centre at (cx, cy), as a released drag does.
  void drop(const TeamHeadBoxPtr& head, double cx, double cy) {
    ChangeTeamArea& f = *host->field;
    // This has to come before the head is moved, because it records the slot and position the drag
    // starts from. A displaced head is later sent to that position.
    f.setBeginPos(head);
    // Positions are top left corners, so half the size is taken off to bring the centre to the
    // wanted point.
    head->setPosition(cx - head->width() / 2, cy - head->height() / 2);
    f.chickInPos();
  }
  // The centre of a slot for a head of the kit's size.
  platform::Point centreOf(int code) {
    const auto* s = ChangeTeamArea::slotOf(code);
    // Hero 2's head is borrowed for its size alone, so standard() must have run before this is
    // called.
    const auto head = host->onField(2);
    return {s->x + head->width() / 2, s->y + head->height() / 2};
  }
  std::shared_ptr<testsupport::FormationHost> host;
  Value heroes;
};

TEST_F(FieldTest, SlotMarksStandAtTheirPlacesWithTheirRow) {
  const int codes[] = {11, 21, 22, 23, 31, 32, 33};
  const double xs[] = {250, 100, 250, 400, 100, 250, 400};
  const double ys[] = {250, 380, 380, 380, 510, 510, 510};
  ChangeTeamArea field;
  for (int i = 0; i < 7; ++i) {
    TeamHeadBox* mark = field.slotMark(codes[i]);
    ASSERT_NE(mark, nullptr) << codes[i];
    EXPECT_EQ(mark->_type, 3);
    EXPECT_EQ(mark->x(), xs[i]);
    EXPECT_EQ(mark->y(), ys[i]);
    // The row icon follows from the tens digit: code 23 gives icon_team_2.
    EXPECT_EQ(mark->_posIcon->name(), "icon_team_" + std::to_string(codes[i] / 10));
  }
  // The front row has the single slot 11, so 12 has no mark and the lookup answers null.
  EXPECT_EQ(field.slotMark(12), nullptr);
  EXPECT_EQ(field.numChildren(), 3);
}

TEST_F(FieldTest, DropTable) {
  struct Case {
    const char* what;
    int mover;     // hero id
    int target;  // slot code, 0 = between the slots
    bool seven;  // hero 7 stands on 23
    // The field's _type after the drop: 1 moves to an empty slot, 2 swaps within the field, 3
    // lands nowhere, 4 joins from the bench, 5 replaces from the bench.
    int kind;
    const char* record;
    int events;
    // Id of the hero who gave way, or 0 for none. On the hero's own slot that is the mover itself.
    int occupant;
  };
  // A plain move records the new slot, but a swap or replacement records where both heroes stood
  // before. Hero 3 going from 21 to 23 onto hero 7 gives {3,21}{7,23}. The main hero's slot is
  // refused just like open ground, so hero 3 leaves the field, and a bench head that misses raises
  // no event.
  const Case cases[] = {
      {"middle row to an empty slot", 3, 23, false, 1, "{3,23}", 1, 0},
      {"middle row onto an occupied slot", 3, 23, true, 2, "{3,21}{7,23}", 1, 7},
      {"off the field", 3, 0, false, 3, "{3,0}", 1, 0},
      {"bench head onto an empty slot", 5, 23, false, 4, "{5,23}", 1, 0},
      {"bench head onto an occupied slot", 5, 21, false, 5, "{5,0}{3,21}", 1, 3},
      {"own slot", 3, 21, false, 2, "{3,21}{3,21}", 1, 3},
      {"bench head off the field", 5, 0, false, 3, "{5,0}", 0, 0},
      {"middle row onto the main hero's slot", 3, 22, false, 3, "{3,0}", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A drop changes the formation, so the old host is cleared away and each case starts from a
    // newly filled one.
    host->removeChildren(0, -1, true);
    host = place(std::make_shared<testsupport::FormationHost>());
    standard(c.seven);
    // A hero is either on the field or on the bench, so the bench is tried when the field has no
    // such head.
    TeamHeadBoxPtr mover = host->onField(c.mover);
    if (!mover) mover = host->onBench(c.mover);
    ASSERT_TRUE(mover);
    // Read before the drop moves the head, since a displaced hero is expected at exactly this
    // position.
    const double startX = mover->x(), startY = mover->y();
    const platform::Point at = c.target ? centreOf(c.target) : platform::Point{40, 60};
    drop(mover, at.x, at.y);
    ChangeTeamArea& f = *host->field;
    EXPECT_EQ(f._type, c.kind);
    EXPECT_EQ(records(f.changeObj), c.record);
    EXPECT_EQ(static_cast<int>(host->changes.size()), c.events);
    // A refused drop reports slot 0 even when it was released over a real slot, as with the main
    // hero's 22.
    EXPECT_EQ(f.newPos, c.kind == 3 ? 0 : c.target);
    if (c.kind == 3) {
      // A head that lands nowhere is left at the origin and not put back where it started; the
      // main hero, tested below, is the exception.
      EXPECT_EQ(mover->x(), 0);
      EXPECT_EQ(mover->y(), 0);
    } else {
      const auto* s = ChangeTeamArea::slotOf(c.target);
      EXPECT_EQ(mover->x(), s->x);
      EXPECT_EQ(mover->y(), s->y);
    }
    if (c.kind == 2 || c.kind == 5) {
      ASSERT_TRUE(f._replaceBox);
      EXPECT_EQ(f._replaceBox->myData.get("id").toInt(), c.occupant);
      // On the own slot both names mean one head, whose position has just been checked against the
      // slot.
      if (c.mover != c.occupant) {
        EXPECT_EQ(f._replaceBox->x(), startX);
        EXPECT_EQ(f._replaceBox->y(), startY);
      }
    } else {
      EXPECT_FALSE(f._replaceBox);
    }
  }
}

TEST_F(FieldTest, TheMainHeroDroppedOffGoesBackWithoutAnEventAndTheHostToasts) {
  standard();
  TeamHeadBoxPtr main = host->onField(1);
  const double x = main->x(), y = main->y();
  // Touches are given in stage coordinates, so the head's bounds are taken relative to the stage
  // and the touch starts 50 points inside them.
  const auto b = main->getBounds(&stage());
  began(b.x + 50, b.y + 50);
  stage().touches().moved(40, 900);
  // The bench ignores touches while a field head is being dragged, and the release must switch it
  // on again even though the drop is refused.
  EXPECT_FALSE(host->bench->touchable());
  ended(40, 900);
  EXPECT_TRUE(host->bench->touchable());
  EXPECT_EQ(main->x(), x);
  EXPECT_EQ(main->y(), y);
  EXPECT_TRUE(host->changes.empty());
  // The field keeps no kind for this refusal, so neither a change event nor a leftover type
  // suggests that the main hero moved.
  EXPECT_EQ(host->field->_type, 0);
  EXPECT_EQ(toasts, std::vector<std::string>{"主角不能被移除队伍"});
}

TEST_F(FieldTest, TheGrownEdgeIsInsideAndOnePointFurtherIsNot) {
  standard();
  const TeamHeadBoxPtr front = host->onField(2);
  const double w = front->width(), h = front->height();
  const auto* s = ChangeTeamArea::slotOf(11);
  struct Edge {
    double cx, cy;
    bool lands;
  };
  // A slot takes a head whose centre lies within its box grown by a fifth of the head's size on
  // each side, with the limit itself included. For a head 100 wide, slot 11 at x 250 would accept
  // a centre at 230 and refuse 229.
  const Edge edges[] = {
      {s->x - w / 5, s->y + h / 2, true},          {s->x - w / 5 - 1, s->y + h / 2, false},
      {s->x + w + w / 5, s->y + h / 2, true},      {s->x + w + w / 5 + 1, s->y + h / 2, false},
      {s->x + w / 2, s->y - h / 5, true},          {s->x + w / 2, s->y - h / 5 - 1, false},
      {s->x + w / 2, s->y + h + h / 5, true},      {s->x + w / 2, s->y + h + h / 5 + 1, false},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(testing::Message() << e.cx << "," << e.cy);
    // One head serves all eight drops. This works because drop() begins a new drag each time, so a
    // miss that left the head at the origin does not affect the next one.
    drop(front, e.cx, e.cy);
    EXPECT_EQ(host->field->newPos, e.lands ? 11 : 0);
    EXPECT_EQ(front->x(), e.lands ? s->x : 0);
    EXPECT_EQ(front->y(), e.lands ? s->y : 0);
  }
}

TEST_F(FieldTest, CandidatesFollowTheRowAndTheMainHerosSlot) {
  struct Case {
    int mainSlot, row;
    std::vector<int> slots;
  };
  // The candidates are the slots of the row without the one the main hero holds. With him on 22,
  // row 2 leaves 21 and 23; with him on 11, it keeps all three. Rows 0 and 4 do not exist and give
  // none.
  const Case cases[] = {{22, 1, {11}}, {22, 3, {31, 32, 33}}, {22, 2, {21, 23}}, {21, 2, {22, 23}},
                        {11, 2, {21, 22, 23}}, {22, 4, {}}, {22, 0, {}}};
  for (const Case& c : cases) {
    ChangeTeamArea field;
    auto main = std::make_shared<TeamHeadBox>(hero(1, c.mainSlot / 10, c.mainSlot, true), 2);
    field.addHeadBox(main, c.mainSlot);
    field.setCanMove(c.row);
    EXPECT_EQ(field.candidates(), c.slots) << c.mainSlot << " row " << c.row;
  }
  // Without a main hero there is nothing to leave out, so the whole middle row qualifies.
  ChangeTeamArea noMain;
  noMain.setCanMove(2);
  EXPECT_EQ(noMain.candidates(), (std::vector<int>{21, 22, 23}));
}

TEST_F(FieldTest, TheDragStateOutlivesTheDropUntilTheNextDrag) {
  standard();
  TeamHeadBoxPtr mover = host->onField(3);
  drop(mover, centreOf(23).x, centreOf(23).y);
  ASSERT_EQ(host->field->_type, 1);
  EXPECT_EQ(host->field->moveBox, mover);
  // Still the slot the drag began from, not the 23 it ended on, and beginPos likewise keeps the x
  // of slot 21.
  EXPECT_EQ(host->field->beginFpos, 21);
  EXPECT_EQ(host->field->beginPos.x, 100);
  // Starting the next drag is what clears the kind and the change list, so a reader of the last
  // result has to look before this call.
  host->field->setBeginPos(host->onField(4));
  EXPECT_EQ(host->field->_type, 0);
  EXPECT_EQ(host->field->changeObj.size(), 0u);
  EXPECT_EQ(host->field->beginFpos, 31);
}

TEST_F(FieldTest, ReplacingAHeadKeepsTheOldOneAliveAndTakesItsPlace) {
  standard();
  TeamHeadBoxPtr old = host->onField(3);
  // Index 4 is hero 5, since the list counts from 0. The head is built apart from the bench.
  auto fresh = host->fieldHead(heroes.at(4));
  host->field->replaceHeadBox(fresh, 21);
  // Replacing detaches the old head but does not dispose it, as a swap still has to show it
  // elsewhere. removeHeadBox further down does dispose the head it is given.
  EXPECT_FALSE(old->isDisposed());
  EXPECT_EQ(old->parent(), nullptr);
  // The new head takes over the old one's index as well as its place; hero 3 was the third head on
  // the field.
  EXPECT_EQ(host->field->_headBoxArr[2], fresh);
  EXPECT_EQ(fresh->x(), 100);
  EXPECT_EQ(fresh->parent(), host->field->_headLayer.get());
  host->field->removeHeadBox(fresh);
  EXPECT_TRUE(fresh->isDisposed());
  EXPECT_TRUE(host->field->candidates().empty());
}

TEST_F(FieldTest, RedrawsFollowTheStoresCurrentRecords) {
  standard();
  Value fresh = hero(3, 2, 21);
  fresh.set("hero_lv", 77);
  fresh.set("rank", 4);
  // A new list with a new record for hero 3, so the heads on display still hold the old record
  // until they are redrawn.
  Value updated = Value::array({heroes.at(0), heroes.at(1), fresh, heroes.at(3), heroes.at(4), heroes.at(5)});
  storeHeroes(updated);
  // Neither redraw is handed any data, so level 77 can reach the head only through the store.
  host->field->rsetData();
  host->bench->resetData();
  EXPECT_TRUE(host->onField(3)->myData.strictEquals(fresh));
  EXPECT_EQ(host->onField(3)->_levelText->text(), "77");
  EXPECT_EQ(host->onField(3)->_type, 2);
}

TEST_F(FieldTest, ADraggedFieldHeadFollowsTheTouchAndLeavesTheFieldForTheBench) {
  standard();
  TeamHeadBoxPtr back = host->onField(4);
  const auto b = back->getBounds(&stage());
  began(b.x + 10, b.y + 10);
  // The touch lifts the head into the move layer, where it stays while it is dragged.
  EXPECT_EQ(back->parent(), host->field->_moveLayer.get());
  stage().touches().moved(320, 150);
  // The head centres itself under the touch, even though it was grabbed 10 points from its corner.
  EXPECT_DOUBLE_EQ(back->x(), 320 - back->width() / 2);
  EXPECT_DOUBLE_EQ(back->y(), 150 - back->height() / 2);
  ended(320, 150);
  ASSERT_EQ(host->changes.size(), 1u);
  EXPECT_EQ(host->changes[0].type, 3);
  EXPECT_EQ(host->onField(4), nullptr);
  // The dragged head is not carried over to the bench: it is disposed, and the bench shows another
  // head with the same record.
  EXPECT_TRUE(back->isDisposed());
  ASSERT_TRUE(host->onBench(4));
  EXPECT_TRUE(host->onBench(4)->myData.strictEquals(heroes.at(3)));
}

TEST_F(FieldTest, ABenchHeadDraggedOntoAnEmptySlotJoinsAndTheBenchCloses) {
  standard();
  TeamHeadBoxPtr back = host->onBench(6);
  ASSERT_TRUE(back);
  const auto b = back->getBounds(&stage());
  const double startX = back->x();
  began(b.x + 10, b.y + 10);
  EXPECT_FALSE(host->field->touchable());
  // A placeholder takes the dragged head's place on the strip, so the bench keeps its layout until
  // the drop is decided.
  ASSERT_TRUE(host->bench->_newBox);
  EXPECT_EQ(host->bench->_newBox->x(), startX);
  const auto* s = ChangeTeamArea::slotOf(33);
  stage().touches().moved(s->x + 50, s->y + 50);
  ended(s->x + 50, s->y + 50);
  EXPECT_TRUE(host->field->touchable());
  ASSERT_EQ(host->changes.size(), 1u);
  EXPECT_EQ(host->changes[0].type, 4);
  EXPECT_EQ(records(host->changes[0].record), "{6,33}");
  ASSERT_TRUE(host->onField(6));
  EXPECT_EQ(host->onField(6)->x(), s->x);
  EXPECT_EQ(host->onBench(6), nullptr);
  EXPECT_TRUE(back->isDisposed());
  ASSERT_EQ(host->bench->_headBoxArr.size(), 1u);
  // Of heroes 5 and 6 one remains, and the strip is laid out again from x 10.
  EXPECT_EQ(host->bench->_headBoxArr[0]->x(), 10);
}

TEST_F(FieldTest, ABenchHeadDroppedOffTheFieldSendsNothingAndIsToasted) {
  standard();
  TeamHeadBoxPtr back = host->onBench(6);
  const auto b = back->getBounds(&stage());
  began(b.x + 10, b.y + 10);
  stage().touches().moved(600, 100);
  ended(600, 100);
  EXPECT_TRUE(host->changes.empty());
  EXPECT_EQ(toasts, std::vector<std::string>{"该侠士不能放入此位置"});
  EXPECT_TRUE(back->isDisposed());
  ASSERT_EQ(host->bench->_headBoxArr.size(), 2u);
  // After a refusal the placeholder stays as hero 6's bench head while the dragged one is gone, so
  // a caller must not hold on to the old pointer.
  EXPECT_EQ(host->bench->_headBoxArr[0], host->bench->_newBox);
}

TEST_F(FieldTest, AFullFormationRefusesAnEmptySlotButTakesAReplacement) {
  standard();
  // Four heroes already stand on the field, so this limit makes the formation exactly full.
  host->maxFight = 4;
  TeamHeadBoxPtr back = host->onBench(6);
  auto b = back->getBounds(&stage());
  began(b.x + 10, b.y + 10);
  const auto* s = ChangeTeamArea::slotOf(32);
  stage().touches().moved(s->x + 50, s->y + 50);
  ended(s->x + 50, s->y + 50);
  EXPECT_EQ(toasts, std::vector<std::string>{"队伍人员已经达到上限"});
  EXPECT_EQ(host->field->_type, 4);  // the field still saw a join; the host sends nothing for it
  EXPECT_EQ(host->onField(6), nullptr);

  // The refused drop left the placeholder as hero 6's head, so the second drag has to grab that
  // one and measure its bounds afresh.
  back = host->bench->_newBox;
  b = back->getBounds(&stage());
  began(b.x + 10, b.y + 10);
  const auto* occupied = ChangeTeamArea::slotOf(31);
  stage().touches().moved(occupied->x + 50, occupied->y + 50);
  ended(occupied->x + 50, occupied->y + 50);
  EXPECT_EQ(host->field->_type, 5);
  // One goes in and one comes out, so the count stays at four and the limit does not apply. The
  // pairs again name the places before the exchange: bench for 6, slot 31 for 4.
  EXPECT_EQ(records(host->field->changeObj), "{6,0}{4,31}");
  ASSERT_TRUE(host->onField(6));
  EXPECT_EQ(host->onField(4), nullptr);
  ASSERT_TRUE(host->onBench(4));
}

// ---- Bench ----

class BenchTest : public TeamWidgetTest {
 protected:
  // Heads of 128 points: a head type whose background is drawn at that width.
  TeamHeadBoxPtr wideHead(int id) {
    auto h = std::make_shared<TeamHeadBox>(hero(id, 2, 0), 2);
    // Five heads of this width fill 640 points exactly, which makes the page arithmetic below come
    // out even.
    h->_bg->setWidth(128);
    // The level badge hangs 4 points out to the left; line it up so that the head is 128 wide.
    h->_levelBg->setX(0);
    h->_levelText->setX(0);
    return h;
  }
};

TEST_F(BenchTest, PagesByWholeScreenWidths) {
  ChangeTeamHeadArea bench;
  for (int i = 1; i <= 6; ++i) bench.addHeadBox(wideHead(i));
  auto shown = [&] {
    std::string s;
    for (auto& h : bench._headBoxArr) s += h->visible() ? '1' : '0';
    return s;
  };
  ASSERT_EQ(bench._headBoxArr[0]->width(), 128);
  // Heads are laid side by side, so the sixth starts at 5 * 128 = 640. That is the first point
  // past the page, hence it is hidden.
  EXPECT_EQ(bench._headBoxArr[5]->x(), 640);
  EXPECT_EQ(bench._headBoxArr[5]->y(), 700);
  EXPECT_EQ(shown(), "111110");
  bench.changePage(1);  // nothing to the left
  EXPECT_EQ(bench._headBoxArr[0]->x(), 0);
  EXPECT_EQ(shown(), "111110");
  // 0 pages forward by 640, bringing the sixth head from 640 to 0; 1 pages back. A step with no
  // heads on that side changes nothing.
  bench.changePage(0);
  EXPECT_EQ(bench._headBoxArr[5]->x(), 0);
  EXPECT_EQ(shown(), "000001");
  bench.changePage(0);  // nothing further right
  EXPECT_EQ(bench._headBoxArr[5]->x(), 0);
  bench.changePage(1);
  EXPECT_EQ(bench._headBoxArr[0]->x(), 0);
  EXPECT_EQ(shown().substr(0, 5), "11111");
}

TEST_F(BenchTest, ThePlaceholderTakesTheDraggedHeadsPlaceAndRemovalRelaysFromTheFirstPage) {
  ChangeTeamHeadArea bench;
  for (int i = 1; i <= 7; ++i) bench.addHeadBox(wideHead(i));
  bench.changePage(0);
  TeamHeadBoxPtr dragged = bench._headBoxArr[5];
  bench.setChangeBox(dragged);
  // The start is the position on the page now shown: the sixth head was laid at 640 and paging
  // moved it to 0.
  EXPECT_EQ(bench.beginX, 0);
  EXPECT_EQ(bench.beginY, 700);
  auto copy = wideHead(6);
  bench.replaceHeadBox(copy, dragged);
  // The copy inherits the dragged head's index and the head layer, while the dragged one goes over
  // to the move layer.
  EXPECT_EQ(bench._headBoxArr[5], copy);
  EXPECT_EQ(dragged->parent(), bench._moveLayer.get());
  EXPECT_EQ(copy->parent(), bench._headLayer.get());
  // Used when the hero leaves the bench: both the copy and the dragged head are disposed, and the
  // list shrinks by one.
  bench.removeNewBox();
  EXPECT_TRUE(copy->isDisposed());
  EXPECT_TRUE(dragged->isDisposed());
  EXPECT_EQ(bench.moveBox, nullptr);
  ASSERT_EQ(bench._headBoxArr.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    // The six that remain are laid from x 10 in steps of 126, so the last starts at 640, beyond
    // the page. The fifth, from 514 to 642, straddles the edge and its visibility is left
    // unchecked.
    EXPECT_EQ(bench._headBoxArr[i]->x(), 10 + 126.0 * static_cast<double>(i));
    EXPECT_EQ(bench._headBoxArr[i]->y(), 700);
  }
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(bench._headBoxArr[i]->visible()) << i;
  EXPECT_FALSE(bench._headBoxArr[5]->visible());
}

TEST_F(BenchTest, StopMoveReleasesTheDraggedHeadAndKeepsTheCopy) {
  ChangeTeamHeadArea bench;
  bench.addHeadBox(wideHead(1));
  TeamHeadBoxPtr dragged = bench._headBoxArr[0];
  bench.setChangeBox(dragged);
  auto copy = wideHead(1);
  bench.replaceHeadBox(copy, dragged);
  // Unlike removeNewBox, this gives up the dragged head alone, so the copy stays in the list as
  // the hero's bench head.
  bench.stopMove();
  EXPECT_TRUE(dragged->isDisposed());
  EXPECT_FALSE(copy->isDisposed());
  EXPECT_EQ(bench._headBoxArr, std::vector<TeamHeadBoxPtr>{copy});
}
