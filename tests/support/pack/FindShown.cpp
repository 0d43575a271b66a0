/*
 * Searches a display tree depth first for a named object and accepts it only if it is on the
 * stage, visible through its ancestors and not wholly clipped.
 */
#include "support/pack/FindShown.h"

#include <memory>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/screen/ScreenCheck.h"

namespace testsupport {

bool shownUp(const platform::DisplayObject& o) {
  for (const auto* p = &o; p; p = p->parent())
    if (!p->visible() || p->alpha() <= 0) return false;
  return true;
}

// Clipping starts at the parent, so the object's own clip is not counted.
bool inView(const platform::DisplayObject& o) {
  platform::Rectangle r = stageBounds(o).intersection({0, 0, 640, 960});
  for (const platform::DisplayObjectContainer* p = o.parent(); p; p = p->parent())
    if (p->clipRect()) r = r.intersection(p->getTransformationMatrix(nullptr).transformRect(*p->clipRect()));
  return !r.isEmpty();
}

// Children are tried last to first because later ones draw on top, and before the object itself,
// so a matching child wins over its matching container.
platform::DisplayObjectPtr findShown(const platform::DisplayObjectPtr& o, const std::string& name) {
  auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
  for (int i = c ? c->numChildren() - 1 : -1; i >= 0; --i)
    if (auto f = findShown(c->getChildAt(i), name)) return f;
  auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(o);
  if ((o->name() == name || (b && b->sname == name)) && o->stage() && shownUp(*o) && inView(*o)) return o;
  return nullptr;
}

}  // namespace testsupport
