#pragma once
// Which part of a screen a touch landed in: the touched object's chain of parents.
#include "platform/display/DisplayObjectContainer.h"

namespace modules::common {

// True when o is `ancestor` or lies inside it; never for a null ancestor or a null object.
inline bool holds(const platform::DisplayObject* ancestor, const platform::DisplayObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace modules::common
