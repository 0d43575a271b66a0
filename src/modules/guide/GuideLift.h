#pragma once
// Dim and lift: a step takes another screen's object into its own overlay, above its dim, so that
// only that object takes touches, and gives it back afterwards. The lift remembers the parent (weakly:
// the owner may go first) and the place, and gives the object back on every ending, also when the
// lift itself is destroyed, as long as the parent still lives.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::guide {

class GuideLift {
 public:
  GuideLift() = default;
  GuideLift(const GuideLift&) = delete;
  GuideLift& operator=(const GuideLift&) = delete;
  ~GuideLift() { giveBack(); }

  // Moves the object on top of the overlay at y = newY (the caller picks the y that keeps its place
  // on the screen). An object already held is given back first.
  void lift(const platform::DisplayObjectPtr& object, platform::DisplayObjectContainer& overlay, double newY);
  // Back into the parent with its old y: at its old index, on top (TOP), or under the parent's
  // two topmost children (UNDER_TOP_TWO, never below index 0). Nothing when none is held; the
  // object is only let go when the parent has died or been disposed.
  static constexpr int AT_OLD_INDEX = -1, TOP = -2, UNDER_TOP_TWO = -3;
  void giveBack(int where = AT_OLD_INDEX);
  // Forgets the object without moving it.
  void forget();

  bool holding() const { return object_ != nullptr; }
  const platform::DisplayObjectPtr& object() const { return object_; }
  std::shared_ptr<platform::DisplayObjectContainer> parent() const { return parent_.lock(); }

 private:
  platform::DisplayObjectPtr object_;
  std::weak_ptr<platform::DisplayObjectContainer> parent_;
  int index_ = 0;
  double y_ = 0;
};

}  // namespace modules::guide
