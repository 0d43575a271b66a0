#pragma once
// A display object with children, drawn in order (the last on top). It owns its children.
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Adds on top; a child of another container moves here. Adding the container itself or one of
  // its ancestors is refused (traced) and returns null.
  DisplayObjectPtr addChild(const DisplayObjectPtr& child);
  // index 0 .. numChildren(); another index is refused (traced).
  DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
  // Returns the child (held by the caller's pointer now), or null when it is not a child.
  DisplayObjectPtr removeChild(const DisplayObject* child, bool dispose = false);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false) {
    return removeChild(child.get(), dispose);
  }
  DisplayObjectPtr removeChildAt(int index, bool dispose = false);
  // Removes children from begin to end inclusive (end -1: the last).
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);
  // The names the pooled digit and total-line displays call: addChild, and removeChild without
  // disposing, with the same refusals and events.
  DisplayObjectPtr addQuiackChild(const DisplayObjectPtr& child) { return addChild(child); }
  DisplayObjectPtr removeQuickChild(const DisplayObject* child) { return removeChild(child, false); }
  DisplayObjectPtr removeQuickChild(const DisplayObjectPtr& child) { return removeChild(child.get(), false); }

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  // True for the container itself and for every descendant.
  bool contains(const DisplayObject* child) const;
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // Children outside this rectangle (in the container's space) are cut off, for drawing and touches.
  const std::optional<Rectangle>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rectangle> r) { clipRect_ = r; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& world, double alpha) override;
  void dispose() override;

  // Dispatches a non-bubbling event on this object and every descendant (a snapshot of the tree).
  void broadcastEventWith(const std::string& type, Value data = Value());

 private:
  std::vector<DisplayObjectPtr> children_;
  std::optional<Rectangle> clipRect_;
};

// A plain container, the usual base of screens and widgets.
class Sprite : public DisplayObjectContainer {};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
