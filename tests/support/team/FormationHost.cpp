/*
 * Lets widget tests drag hero heads between a field and a bench without the real formation screen.
 * fill() distributes the records, and each head gets the touch handler of the side it is created
 * for. A drag runs through Began, Moved and Ended: the opposite area is locked at the start and
 * unlocked at the end, where the drop position decides between moving, swapping and going back.
 * Changes reported by the field are collected in changes for the test to inspect.
 */
#include "support/team/FormationHost.h"

#include <algorithm>

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"

namespace testsupport {

using modules::common::TeamHeadBox;
using modules::common::TeamHeadBoxPtr;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

FormationHost::FormationHost() {
  field = std::make_shared<modules::team::ChangeTeamArea>();
  bench = std::make_shared<modules::team::ChangeTeamHeadArea>();
  addChild(field);
  addChild(bench);
  field->addEventListener(modules::team::ChangeTeamArea::POS_CHANGE, platform::EventListener(this, &FormationHost::onPosChange));
}

void FormationHost::fill(const Value& heroes) {
  std::vector<Value> rest;
  for (const Value& h : heroes.items()) {
    if (h.get("is_fight").toInt() == 1)
      field->addHeadBox(fieldHead(h), h.get("f_position").toInt());
    else
      rest.push_back(h);
  }
  // Higher rank comes first, then higher hero_id: (rank 3, id 5), (rank 3, id 9), (rank 4, id 1)
  // become ids 1, 9, 5. Records equal in both keep their input order.
  std::stable_sort(rest.begin(), rest.end(), [](const Value& a, const Value& b) {
    if (a.get("rank").toNumber() != b.get("rank").toNumber()) return a.get("rank").toNumber() > b.get("rank").toNumber();
    return a.get("hero_id").toNumber() > b.get("hero_id").toNumber();
  });
  for (const Value& h : rest) bench->addHeadBox(benchHead(h));
}

TeamHeadBoxPtr FormationHost::fieldHead(const Value& hero) {
  auto head = std::make_shared<TeamHeadBox>(hero, 2);
  head->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &FormationHost::onFieldTouch));
  return head;
}

TeamHeadBoxPtr FormationHost::benchHead(const Value& hero) {
  auto head = std::make_shared<TeamHeadBox>(hero, 2);
  head->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &FormationHost::onBenchTouch));
  return head;
}

TeamHeadBoxPtr FormationHost::onField(int id) const {
  for (const auto& h : field->_headBoxArr)
    if (h->myData.get("id").toInt() == id) return h;
  return nullptr;
}

TeamHeadBoxPtr FormationHost::onBench(int id) const {
  for (const auto& h : bench->_headBoxArr)
    if (h->myData.get("id").toInt() == id) return h;
  return nullptr;
}

void FormationHost::follow(TeamHeadBox& head, double x, double y) {
  // Centres the head on the pointer: x 100 with a width of 80 puts its left edge at 60.
  head.setPosition(x - head.width() / 2, y - head.height() / 2);
}

// The record is cloned so that later drags cannot alter an entry already collected.
void FormationHost::onPosChange(platform::Event&) { changes.push_back({field->_type, field->changeObj.clone()}); }

void FormationHost::onFieldTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<TeamHeadBox*>(e.currentTarget());
  if (!te || !target) return;
  auto it = std::find_if(field->_headBoxArr.begin(), field->_headBoxArr.end(),
                         [&](const TeamHeadBoxPtr& h) { return h.get() == target; });
  if (it == field->_headBoxArr.end() || target->_type != 2) return;
  // The shared pointer keeps the head alive through this handler, even after removeHeadBox() drops
  // it from the field.
  TeamHeadBoxPtr head = *it;
  if (const auto* t = te->getTouch(target, TouchPhase::Began)) {
    (void)t;
    bench->setTouchable(false);
    // The start position is stored before the head is moved, because the drop is compared with it
    // below.
    field->setBeginPos(head);
    field->moveBoxToMoveSp(head);
  } else if (const auto* m = te->getTouch(target, TouchPhase::Moved)) {
    follow(*head, m->globalX, m->globalY);
  } else if (te->getTouch(target, TouchPhase::Ended)) {
    bench->setTouchable(true);
    field->moveBoxToHeadSp(head);
    // The position checks below read the head's coordinates after this call.
    field->chickInPos();
    const bool main = head->myData.get("is_main").toInt() == 1;
    if (!main && head->x() == 0) {
      // A new head is made from the record because the field head carries the field's touch
      // handler, and the bench needs its own.
      bench->addHeadBox(benchHead(head->myData));
      // A main hero found back at its start position stays on the field, and the player is told
      // why.
      field->removeHeadBox(head);
    } else if (main && head->x() == field->beginPos.x && head->y() == field->beginPos.y) {
      modules::common::kit::toast("主角不能被移除队伍");
    }
  }
}

void FormationHost::onBenchTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<TeamHeadBox*>(e.currentTarget());
  if (!te || !target) return;
  // During a drag the head is looked up as moveBox first, since the bench list may by then hold
  // the replacement made at Began.
  TeamHeadBoxPtr head = bench->moveBox.get() == target ? bench->moveBox : nullptr;
  if (!head)
    for (const auto& h : bench->_headBoxArr)
      if (h.get() == target) head = h;
  if (!head) return;
  if (te->getTouch(target, TouchPhase::Began)) {
    field->setTouchable(false);
    bench->setChangeBox(head);
    // A copy takes the dragged head's place on the bench, so the row keeps its layout while the
    // drag lasts.
    bench->replaceHeadBox(benchHead(head->myData), head);
    field->setBeginPos(head);
    field->setCanMove(head->myData.get("position").toInt());
  } else if (const auto* m = te->getTouch(target, TouchPhase::Moved)) {
    follow(*head, m->globalX, m->globalY);
  } else if (te->getTouch(target, TouchPhase::Ended)) {
    field->setTouchable(true);
    field->chickInPos();
    // The limit counts heads on the field: with maxFight at 7, seven heads make it full.
    const bool full = static_cast<int>(field->_headBoxArr.size()) >= maxFight;
    const bool hit = field->newPos != 0;
    // Carries out the drop. The displaced hero, if there is one, is copied to the bench before
    // replaceHeadBox() changes the field, and the dragged hero gets a new head with the field's
    // handler.
    auto settle = [&] {
      if (field->_replaceBox) bench->addHeadBox(benchHead(field->_replaceBox->myData));
      bench->removeNewBox();
      field->replaceHeadBox(fieldHead(head->myData), field->newPos);
    };
    if (full) {
      // A full field accepts only a swap, which keeps the count at seven. Without a head to
      // replace or a valid slot, the drag is cancelled.
      if (field->_replaceBox && hit) {
        settle();
      } else {
        modules::common::kit::toast("队伍人员已经达到上限");
        bench->stopMove();
      }
    } else if (!hit) {
      modules::common::kit::toast("该侠士不能放入此位置");
      bench->stopMove();
    } else {
      settle();
    }
  }
}

}  // namespace testsupport
