/*
 * Moves one object between its parent and an overlay, remembering parent, index and y meanwhile.
 * lift starts with giveBack, so at most one object is held, and a null object only returns the old
 * one.
 */
#include "modules/guide/GuideLift.h"

#include <algorithm>

namespace modules::guide {

void GuideLift::lift(const platform::DisplayObjectPtr& object, platform::DisplayObjectContainer& overlay, double newY) {
  giveBack();
  if (!object) return;
  auto* parent = object->parent();
  if (parent) {
    parent_ = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->shared());
    index_ = parent->getChildIndex(object.get());
  } else {
    parent_.reset();
    index_ = 0;
  }
  object_ = object;
  y_ = object->y();
  object->setY(newY);
  overlay.addChild(object);
}

void GuideLift::giveBack(int where) {
  if (!object_) return;
  auto object = std::move(object_);
  object_.reset();
  object->setY(y_);
  auto parent = parent_.lock();
  parent_.reset();
  if (!parent || parent->isDisposed()) {
    object->removeFromParent();
    return;
  }
  object->removeFromParent();
  // Counted after the removal: with 5 children left UNDER_TOP_TWO gives 3; with 1 it gives -1,
  // clamped to 0.
  const int n = parent->numChildren();
  int index = where == TOP ? n : where == UNDER_TOP_TWO ? n - 2 : index_;
  parent->addChildAt(object, std::clamp(index, 0, n));
}

void GuideLift::forget() {
  object_.reset();
  parent_.reset();
}

}  // namespace modules::guide
