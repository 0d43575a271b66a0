/*
 * Keeps the heads on the formation field and decides what a drop means. A drag starts with
 * setBeginPos, which records the origin and the allowed slots; chickInPos then tests the drop and
 * chickNewPos looks for an occupant, fills changeObj and may fire POS_CHANGE. Listeners read the
 * outcome from the public drag fields, so those are set before the event goes out. Occupants are
 * found by the f_position in each head's record, not by where the head is drawn.
 */
#include "modules/team/ui/ChangeTeamArea.h"

#include <algorithm>

#include "data/DataManager.h"

namespace modules::team {

using common::TeamHeadBox;
using common::TeamHeadBoxPtr;
using platform::Value;

namespace {
bool isMain(const TeamHeadBoxPtr& head) { return head && head->myData.get("is_main").toInt() == 1; }
// Unlike isMain, this needs a non-null head.
int fpos(const TeamHeadBoxPtr& head) { return head->myData.get("f_position").toInt(); }
// Head positions are sums of halves and fifths of sizes: a hair of rounding must not move an edge.
constexpr double kEdge = 1e-9;
}  // namespace

// The tens digit of a code is its row, so 23 is on row 2. _slotMarks shares this order and is
// indexed alongside it.
const std::array<ChangeTeamArea::Slot, 7>& ChangeTeamArea::slots() {
  static const std::array<Slot, 7> s = {{{11, 1, 250, 250},
                                         {21, 2, 100, 380},
                                         {22, 2, 250, 380},
                                         {23, 2, 400, 380},
                                         {31, 3, 100, 510},
                                         {32, 3, 250, 510},
                                         {33, 3, 400, 510}}};
  return s;
}

const ChangeTeamArea::Slot* ChangeTeamArea::slotOf(int code) {
  for (const auto& s : slots())
    if (s.code == code) return &s;
  return nullptr;
}

ChangeTeamArea::ChangeTeamArea() {
  _bgLayer = std::make_shared<platform::Sprite>();
  _headLayer = std::make_shared<platform::Sprite>();
  _moveLayer = std::make_shared<platform::Sprite>();
  for (std::size_t i = 0; i < slots().size(); ++i) {
    auto mark = std::make_shared<TeamHeadBox>(Value::null(), 3, slots()[i].row);
    mark->setPosition(slots()[i].x, slots()[i].y);
    _bgLayer->addChild(mark);
    _slotMarks[i] = mark;
  }
  // The adding order is the drawing order: slot marks at the bottom, standing heads above them,
  // the dragged head on top.
  addChild(_bgLayer);
  addChild(_headLayer);
  addChild(_moveLayer);
}

TeamHeadBox* ChangeTeamArea::slotMark(int code) const {
  for (std::size_t i = 0; i < slots().size(); ++i)
    if (slots()[i].code == code) return _slotMarks[i].get();
  return nullptr;
}

void ChangeTeamArea::addHeadBox(const TeamHeadBoxPtr& head, int pos) {
  if (!head) return;
  _headBoxArr.push_back(head);
  if (isMain(head)) _mainHeroBox = head;
  // A code without a slot, such as 0, leaves the head where it is, though it still joins the list
  // and the layer.
  if (const Slot* s = slotOf(pos)) head->setPosition(s->x, s->y);
  _headLayer->addChild(head);
}

void ChangeTeamArea::replaceHeadBox(const TeamHeadBoxPtr& head, int pos) {
  if (!head) return;
  auto it = std::find_if(_headBoxArr.begin(), _headBoxArr.end(), [&](const TeamHeadBoxPtr& h) { return fpos(h) == pos; });
  if (it == _headBoxArr.end()) {
    addHeadBox(head, pos);
    return;
  }
  // The owner may still hold the old head (the formation screen redraws it on the next change).
  _headLayer->removeChild(it->get(), false);
  // Compared while the list entry is still the old head; after the overwrite the main hero pointer
  // could keep a head that has left the field.
  if (*it == _mainHeroBox) _mainHeroBox = nullptr;
  *it = head;
  if (isMain(head)) _mainHeroBox = head;
  if (const Slot* s = slotOf(pos)) head->setPosition(s->x, s->y);
  _headLayer->addChild(head);
}

void ChangeTeamArea::removeHeadBox(const TeamHeadBoxPtr& head) {
  if (!head) return;
  std::erase(_headBoxArr, head);
  if (head == _mainHeroBox) _mainHeroBox = nullptr;
  // Without candidates, a later drop test matches no slot until the next setBeginPos.
  _canMovePos.clear();
  head->removeFromParent(true);
}

void ChangeTeamArea::setBeginPos(const TeamHeadBoxPtr& head) {
  if (!head) return;
  beginPos = {head->x(), head->y()};
  moveBox = head;
  // 0 means the hero comes from off the field, which chickInPos and chickNewPos treat as a
  // separate case.
  beginFpos = fpos(head);
  newPos = 0;
  _type = 0;
  changeObj = Value::array();
  _replaceBox = nullptr;
  setCanMove(head->myData.get("position").toInt());
}

void ChangeTeamArea::setCanMove(int row) {
  _canMovePos.clear();
  const int mainSlot = _mainHeroBox ? fpos(_mainHeroBox) : 0;
  for (const auto& s : slots()) {
    if (s.row != row) continue;
    // The main hero's slot is closed to row 2 drags: with the main hero on 22, only 21 and 23
    // remain.
    if (row == 2 && s.code == mainSlot) continue;
    _canMovePos.push_back(s.code);
  }
}

void ChangeTeamArea::moveBoxToMoveSp(const TeamHeadBoxPtr& head) {
  if (!head) return;
  _headLayer->removeChild(head.get(), false);
  _moveLayer->addChild(head);
}

void ChangeTeamArea::moveBoxToHeadSp(const TeamHeadBoxPtr& head) {
  if (!head) return;
  _moveLayer->removeChild(head.get(), false);
  _headLayer->addChild(head);
}

// A drop counts when the head's centre lies in a slot's box widened by a fifth on each side. For a
// head 100 wide and a slot at x 250, the centre may be from 230 to 370. The first matching
// candidate wins.
void ChangeTeamArea::chickInPos() {
  if (!moveBox) return;
  const double w = moveBox->width(), h = moveBox->height();
  const double cx = moveBox->x() + w / 2, cy = moveBox->y() + h / 2;
  for (int code : _canMovePos) {
    const Slot* s = slotOf(code);
    const bool inX = cx >= s->x - w / 5 - kEdge && cx <= s->x + w + w / 5 + kEdge;
    const bool inY = cy >= s->y - h / 5 - kEdge && cy <= s->y + h + h / 5 + kEdge;
    if (!inX || !inY) continue;
    newPos = code;
    // chickNewPos adds one when the slot is occupied, so 1 becomes 2 for a head from the field and
    // 4 becomes 5 for one from off it. A drop outside the slots is 3.
    _type = beginFpos == 0 ? 4 : 1;
    chickNewPos();
    moveBox->setPosition(s->x, s->y);
    return;
  }
  // The main hero cannot be taken off the field: a miss puts it back where the drag began, and no
  // event is fired.
  if (isMain(moveBox)) {
    moveBox->setPosition(beginPos.x, beginPos.y);
    return;
  }
  moveBox->setPosition(0, 0);
  _type = 3;
  newPos = 0;
  chickNewPos();
}

void ChangeTeamArea::chickNewPos() {
  if (!moveBox) return;
  _replaceBox = nullptr;
  // Nobody stands on the bench code, so an off-field drop never finds an occupant.
  auto it = newPos == 0 ? _headBoxArr.end()
                        : std::find_if(_headBoxArr.begin(), _headBoxArr.end(),
                                       [&](const TeamHeadBoxPtr& h) { return fpos(h) == newPos; });
  if (it != _headBoxArr.end()) {
    _replaceBox = *it;
    _replaceBox->setPosition(beginPos.x, beginPos.y);
    changeObj = Value::array({change(moveBox->myData, beginFpos), change(_replaceBox->myData, newPos)});
    ++_type;
    dispatchEventWith(POS_CHANGE);
    return;
  }
  changeObj = Value::array({change(moveBox->myData, newPos)});
  // Taking a head that was never on the field and dropping it outside the slots changes nothing,
  // so no event is fired. The x test works because chickInPos has just moved such a head to 0, 0.
  if (moveBox->x() == 0 && beginFpos == 0) return;
  dispatchEventWith(POS_CHANGE);
}

Value ChangeTeamArea::change(const Value& hero, int pos) {
  return Value::object({{"id", hero.get("id")}, {"pos", pos}});
}

void ChangeTeamArea::rsetData() {
  for (auto& head : _headBoxArr) {
    Value rec = data::DataManager::getHeroDataById(head->myData.get("id"));
    // A hero missing from the store keeps its present look; the others are redrawn with their
    // display type unchanged.
    if (!rec.isNullish()) head->resetData(rec, head->_type);
  }
}

}  // namespace modules::team
