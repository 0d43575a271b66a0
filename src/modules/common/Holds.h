#pragma once
// Which part of a screen a touch landed in: the touched object's chain of parents, or the bounds
// the touch ended in.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

// True when o is `ancestor` or lies inside it; never for a null ancestor or a null object.
inline bool holds(const platform::DisplayObject* ancestor, const platform::DisplayObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Released over the object (a click rather than a slide off it); by the bounds, since a pressed
// button refuses hit tests for a moment after the touch began.
inline bool releasedOver(const platform::Touch& t, const platform::DisplayObjectPtr& o) {
  if (!o || !t.isTouching(o.get())) return false;
  const auto p = t.getLocation(o.get());
  const auto b = o->getBounds(o.get());
  return p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom();
}

}  // namespace modules::common
