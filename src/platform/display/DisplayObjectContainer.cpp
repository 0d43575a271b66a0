/*
 * Keeps the ordered child list of a display object and runs everything that walks it: adding,
 * removing, reordering, bounds, touches, drawing and broadcasts. A child sits in children_ and
 * points back through a raw parent_, so the two must change together. addChildAt and removeChildAt
 * do the work for the shorter forms; both run listeners that may alter the tree, so they check its
 * state again afterwards. Drawing follows the vector from its front, and hit testing goes
 * backwards so that the topmost object answers first.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
// Depth first, a parent before its children. The shared pointers keep the collected objects alive
// whatever listeners do to the tree.
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
  out.push_back(o);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
    for (const auto& child : c->children()) collect(child, out);
}

void broadcast(const DisplayObjectPtr& o, const std::string& type) {
  // The whole subtree is listed before the first listener runs, so an object detached by an
  // earlier listener still gets the event.
  std::vector<DisplayObjectPtr> all;
  collect(o, all);
  for (const auto& d : all) d->dispatchEventWith(type, false);
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
  // A child may outlive the container through another shared pointer, and its raw parent_ would
  // then dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
  return addChildAt(child, numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
  if (!child) return nullptr;
  if (index < 0 || index > numChildren()) {
    JH_TRACE("display", "addChildAt: index ", index, " outside 0..", numChildren());
    return nullptr;
  }
  // Walks from this container up to the root. Inserting one of these objects below itself would
  // close a ring, and loops over parent_ would not end.
  for (const DisplayObject* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      JH_TRACE("display", "addChild: an object cannot be added to itself or to one of its children");
      return nullptr;
    }
  }
  if (child->parent_ == this) {
    // Already here, so it is only reordered, without events. With 3 children, index 3 passes the
    // check above but is no position for a move, so it becomes 2.
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return child;
  }
  DisplayObjectPtr keep = child;
  if (child->parent_) child->parent_->removeChild(child.get());
  index = std::min(index, numChildren());  // a listener of the removal may have changed this container
  children_.insert(children_.begin() + index, child);
  // Set before the event, so that listeners find the child already in place.
  child->parent_ = this;
  child->dispatchEventWith(Event::ADDED, true);
  // A listener of ADDED may have taken the child away again; the stage event goes out only if it
  // is still here.
  if (stage() && child->parent_ == this) broadcast(child, Event::ADDED_TO_STAGE);
  return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
  const int index = getChildIndex(child);
  if (index < 0) return nullptr;
  return removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) {
    JH_TRACE("display", "removeChildAt: index ", index, " outside 0..", numChildren() - 1);
    return nullptr;
  }
  DisplayObjectPtr child = children_[index];
  // Listeners see the child still in place, on the stage.
  child->dispatchEventWith(Event::REMOVED, true);
  if (stage()) broadcast(child, Event::REMOVED_FROM_STAGE);
  // A listener may have moved it meanwhile.
  auto it = std::find(children_.begin(), children_.end(), child);
  // Searched by pointer, since listeners may have shifted the siblings and made index stale. If
  // the child has already left, its parent_ may name a new container and is not touched.
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
  }
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  if (begin < 0) begin = 0;
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  // Later children move down after each removal, so the position stays at begin and i only counts.
  // With 4 children, begin 1 and end 2 remove position 1 twice and leave the first and the last.
  // The second condition stops the loop if listeners shrink the list further.
  for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

// Looks at direct children only; among equal names the lowest one wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after the child is taken out: in A B C, moving A to 2
// gives B C, then B C A.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  const int old = getChildIndex(child);
  if (old < 0 || index < 0 || index >= numChildren()) {
    JH_TRACE("display", "setChildIndex: not a child or index ", index, " out of range");
    return;
  }
  if (old == index) return;
  // Holds the child while the vector has no reference to it.
  DisplayObjectPtr keep = children_[old];
  children_.erase(children_.begin() + old);
  children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  const int i = getChildIndex(a), j = getChildIndex(b);
  if (i < 0 || j < 0) return;
  std::swap(children_[i], children_[j]);
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
  for (const DisplayObject* o = child; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
  if (children_.empty()) {
    // With no children there is still a position: the container's own origin, with zero size.
    const Point p = getTransformationMatrix(targetSpace).transform(0, 0);
    return {p.x, p.y, 0, 0};
  }
  // Starts from a real child, because a zero rectangle would pull the point (0, 0) into the union.
  Rectangle r = children_.front()->getBounds(targetSpace);
  for (std::size_t i = 1; i < children_.size(); ++i) r = r.unionWith(children_[i]->getBounds(targetSpace));
  if (clipRect_) r = r.intersection(boundsOfLocal(*clipRect_, targetSpace));
  return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (clipRect_ && !clipRect_->contains(local)) return nullptr;
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* c = children_[i].get();
    if (!c->visible() || !c->touchable()) continue;
    // The inverse takes the point from this container's space into the child's: for a child moved
    // by x 100, local x 130 becomes 30. Where no child is hit the result is null, as the container
    // does not return itself.
    const Point p = c->transformationMatrix().inverted().transform(local);
    if (DisplayObject* hit = c->hitTest(p)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::render(Painter& painter, const Matrix& world, double alpha) {
  if (clipRect_) {
    painter.pushClip(world.transformRect(*clipRect_));
    // Nothing could show, so the children are skipped, but the clip just pushed must still come
    // off the painter's stack.
    if (painter.clipIsEmpty()) {
      painter.popClip();
      return;
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    DisplayObject* c = children_[i].get();
    // Alpha multiplies down the tree, so a child at 0 hides its whole subtree.
    if (!c->visible() || c->alpha() <= 0) continue;
    // Auto pushes nothing and leaves the mode already in force; another mode covers the child's
    // subtree and is popped after it.
    const bool ownBlend = c->blendMode() != BlendMode::Auto;
    if (ownBlend) painter.pushBlendMode(c->blendMode());
    c->render(painter, c->transformationMatrix().followedBy(world), alpha * c->alpha());
    if (ownBlend) painter.popBlendMode();
  }
  if (clipRect_) painter.popClip();
}

void DisplayObjectContainer::dispose() {
  std::vector<DisplayObjectPtr> kids;
  // The list is emptied first, so code run by a child's disposal finds no half-disposed children
  // here. No removal events are sent from this method.
  kids.swap(children_);
  for (auto& c : kids) {
    c->parent_ = nullptr;
    c->dispose();
  }
  DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, Value data) {
  std::vector<DisplayObjectPtr> all;
  DisplayObjectPtr self = shared();
  // Without a shared pointer to itself the container cannot join the snapshot. It dispatches on
  // itself first, and the children are collected as its listeners leave them.
  if (!self) {
    dispatchEventWith(type, false, data);
    for (const auto& c : children_) collect(c, all);
  } else {
    collect(self, all);
  }
  for (const auto& d : all) d->dispatchEventWith(type, false, data);
}

}  // namespace platform
