/*
 * Tracks pressed pointers by id and sends their events to the object that was hit when the press
 * began. began() stores an entry in touches_, moved() updates it and ended() removes it, so the
 * latter two do nothing for an id without an entry. Hover has its own state, kept apart from
 * touches_. State is settled before an event is dispatched, because listeners may call back in.
 */
#include "platform/input/TouchProcessor.h"

#include "platform/display/Stage.h"

namespace platform {

TouchProcessor::TouchProcessor(Stage& stage) : stage_(stage) {}

DisplayObject* TouchProcessor::hit(double x, double y, std::shared_ptr<DisplayObject>& hold) {
  DisplayObject* t = stage_.hitTest(stage_.globalToLocal({x, y}));
  // The stage owns this processor: holding it would keep it alive through its own member.
  hold = t && t != &stage_ ? t->shared() : nullptr;
  return t;
}

void TouchProcessor::dispatch(const Touch& touch, DisplayObject* to) {
  if (!to) return;
  // Keeps the target alive while its listeners run, even if one of them drops it from the stage.
  std::shared_ptr<DisplayObject> keep = to->shared();
  TouchEvent e({touch});
  to->dispatchEvent(e);
}

void TouchProcessor::began(double x, double y, int id) {
  if (touches_.count(id)) ended(x, y, id);  // a lost "ended": close the old touch first
  Active a;
  a.touch.id = id;
  a.touch.phase = TouchPhase::Began;
  a.touch.globalX = a.touch.previousGlobalX = x;
  a.touch.globalY = a.touch.previousGlobalY = y;
  a.touch.target = hit(x, y, a.hold);
  if (!a.touch.target) return;  // off the stage
  const Touch t = a.touch;
  DisplayObject* target = t.target;
  std::shared_ptr<DisplayObject> keep = a.hold;
  touches_[id] = std::move(a);
  dispatch(t, target);
}

void TouchProcessor::moved(double x, double y, int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch& t = it->second.touch;
  t.previousGlobalX = t.globalX;
  t.previousGlobalY = t.globalY;
  t.globalX = x;
  t.globalY = y;
  t.phase = TouchPhase::Moved;
  // A listener may end this touch and erase the entry, so the dispatch works on copies and not
  // through t.
  const Touch copy = t;
  std::shared_ptr<DisplayObject> keep = it->second.hold;
  dispatch(copy, copy.target);
}

void TouchProcessor::ended(double x, double y, int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch t = it->second.touch;
  std::shared_ptr<DisplayObject> keep = it->second.hold;
  touches_.erase(it);
  t.previousGlobalX = t.globalX;
  t.previousGlobalY = t.globalY;
  t.globalX = x;
  t.globalY = y;
  t.phase = TouchPhase::Ended;
  dispatch(t, t.target);
}

void TouchProcessor::tap(double x, double y, int id) {
  began(x, y, id);
  ended(x, y, id);
}

void TouchProcessor::hover(double x, double y) {
  if (!touches_.empty()) return;  // a pressed pointer moves, it does not hover
  std::shared_ptr<DisplayObject> hold;
  Touch t;
  t.id = -1;
  t.phase = TouchPhase::Hover;
  t.globalX = t.previousGlobalX = x;
  t.globalY = t.previousGlobalY = y;
  t.target = hit(x, y, hold);
  // The previous target must survive until its own event below, after hoverHold_ has moved on.
  std::shared_ptr<DisplayObject> oldHold = hoverHold_;
  DisplayObject* old = hoverTarget_;
  hoverTarget_ = t.target;
  hoverHold_ = hold;
  // The old target gets a touch that names the new one, which tells it that the pointer has left.
  if (old && old != t.target) dispatch(t, old);
  dispatch(t, t.target);
}

void TouchProcessor::hoverOut() {
  if (!hoverTarget_) return;
  std::shared_ptr<DisplayObject> hold = std::move(hoverHold_);
  DisplayObject* old = hoverTarget_;
  hoverTarget_ = nullptr;
  Touch t;
  t.id = -1;
  t.phase = TouchPhase::Hover;
  t.globalX = t.previousGlobalX = -1;
  t.globalY = t.previousGlobalY = -1;
  dispatch(t, old);
}

void TouchProcessor::cancelAll() {
  while (!touches_.empty()) {
    // ended() takes these by value and erases the entry, so each round starts again from begin().
    // The end position equals the last one, so the touch does not appear to move.
    const Touch& t = touches_.begin()->second.touch;
    ended(t.globalX, t.globalY, t.id);
  }
}

DisplayObject* TouchProcessor::targetOf(int id) const {
  auto it = touches_.find(id);
  return it == touches_.end() ? nullptr : it->second.touch.target;
}

}  // namespace platform
