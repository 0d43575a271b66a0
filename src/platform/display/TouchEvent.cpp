/*
 * Answers where a touch is and which objects it concerns, by converting stage coordinates and
 * climbing from the touch's target through its parents.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

Point Touch::getLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({previousGlobalX, previousGlobalY}) : Point{previousGlobalX, previousGlobalY};
}

bool Touch::isTouching(const DisplayObject* object) const {
  // Starting at the target makes an object count as touching itself. A null target or a null
  // object gives false.
  for (const DisplayObject* o = target; o; o = o->parent())
    if (o == object) return true;
  return false;
}

TouchEvent::TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), touches_(std::move(touches)) {}

const Touch* TouchEvent::getTouch(const DisplayObject* object, std::optional<TouchPhase> phase) const {
  // The pointer refers into touches_, so it is valid only while this event lives; the pointers
  // from getTouches are bound in the same way.
  for (const Touch& t : touches_)
    if ((!phase || t.phase == *phase) && t.isTouching(object)) return &t;
  return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* object, std::optional<TouchPhase> phase) const {
  std::vector<const Touch*> out;
  for (const Touch& t : touches_)
    if ((!phase || t.phase == *phase) && t.isTouching(object)) out.push_back(&t);
  return out;
}

}  // namespace platform
