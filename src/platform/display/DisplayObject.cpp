/*
 * Keeps a display object's placement and turns it into matrices. Setters that change the placement
 * mark the matrix dirty, and transformationMatrix() rebuilds it at the next request.
 * getTransformationMatrix() chains these local matrices along the parent links, and the point
 * conversions and boundsOfLocal() build on it. Width and height are not stored: they are measured
 * from the bounds, and writing them changes the scale.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double v) {
  if (x_ != v) x_ = v, matrixDirty_ = true;
}
void DisplayObject::setY(double v) {
  if (y_ != v) y_ = v, matrixDirty_ = true;
}
void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}
void DisplayObject::setPivotX(double v) {
  if (pivotX_ != v) pivotX_ = v, matrixDirty_ = true;
}
void DisplayObject::setPivotY(double v) {
  if (pivotY_ != v) pivotY_ = v, matrixDirty_ = true;
}
void DisplayObject::setScaleX(double v) {
  if (scaleX_ != v) scaleX_ = v, matrixDirty_ = true;
}
void DisplayObject::setScaleY(double v) {
  if (scaleY_ != v) scaleY_ = v, matrixDirty_ = true;
}
void DisplayObject::setScale(double v) {
  setScaleX(v);
  setScaleY(v);
}

void DisplayObject::setRotation(double r) {
  constexpr double pi = std::numbers::pi;
  // fmod of an infinity is NaN, which would spread into the matrix, so a non-finite angle becomes
  // 0.
  if (!std::isfinite(r)) r = 0;
  // fmod keeps the sign and leaves less than a full turn either way, so one correction is enough:
  // 1.5 pi becomes -0.5 pi.
  r = std::fmod(r, 2 * pi);
  if (r < -pi) r += 2 * pi;
  if (r > pi) r -= 2 * pi;
  if (rotation_ != r) rotation_ = r, matrixDirty_ = true;
}

void DisplayObject::setSkewX(double r) {
  if (!std::isfinite(r)) r = 0;
  if (skewX_ != r) skewX_ = r, matrixDirty_ = true;
}
void DisplayObject::setSkewY(double r) {
  if (!std::isfinite(r)) r = 0;
  if (skewY_ != r) skewY_ = r, matrixDirty_ = true;
}

void DisplayObject::setAlpha(double v) {
  if (!(v >= 0)) v = 0;  // NaN too
  alpha_ = v > 1 ? 1 : v;
}

double DisplayObject::width() { return getBounds(parent_).width; }
double DisplayObject::height() { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
  // Measured unscaled so that a second write does not compound.
  setScaleX(1);
  const double actual = width();
  // An unrotated object 50 wide that is set to 100 gets scale 2. One that measures 0 stays at
  // scale 1, as there is nothing to divide by.
  if (actual != 0) setScaleX(w / actual);
}

void DisplayObject::setHeight(double h) {
  setScaleY(1);
  const double actual = height();
  if (actual != 0) setScaleY(h / actual);
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Stage* DisplayObject::stage() { return root()->asStage(); }

const Matrix& DisplayObject::transformationMatrix() const {
  if (matrixDirty_) {
    matrixDirty_ = false;
    double a = scaleX_, b = 0, c = 0, d = scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
      // The x axis turns by rotation + skewY, the y axis by rotation + skewX.
      a = scaleX_ * std::cos(rotation_ + skewY_);
      b = scaleX_ * std::sin(rotation_ + skewY_);
      c = -scaleY_ * std::sin(rotation_ + skewX_);
      d = scaleY_ * std::cos(rotation_ + skewX_);
    } else if (rotation_ != 0) {
      const double cs = std::cos(rotation_), sn = std::sin(rotation_);
      a = cs * scaleX_;
      b = sn * scaleX_;
      c = -sn * scaleY_;
      d = cs * scaleY_;
    }
    // The translation puts the pivot at (x, y). Without rotation, x 100, pivotX 10 and scaleX 2
    // give 100 - 20 = 80, so the local x 10 lands at 80 + 20 = 100.
    matrix_ = {a, b, c, d, x_ - pivotX_ * a - pivotY_ * c, y_ - pivotX_ * b - pivotY_ * d};
  }
  return matrix_;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  if (targetSpace && targetSpace == parent_) return transformationMatrix();
  Matrix toRoot;
  // With a null target the walk runs past the topmost object, so that object's own matrix is
  // included.
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (o == targetSpace) return toRoot;  // an ancestor: stop there
    toRoot = toRoot.followedBy(o->transformationMatrix());
  }
  if (!targetSpace) return toRoot;
  // The target is no ancestor, so both chains are taken up to the root and the target's is
  // inverted to come down again. This is meaningful only when both objects share a root.
  Matrix targetToRoot;
  for (const DisplayObject* o = targetSpace; o; o = o->parent_)
    targetToRoot = targetToRoot.followedBy(o->transformationMatrix());
  return toRoot.followedBy(targetToRoot.inverted());
}

Rectangle DisplayObject::boundsOfLocal(const Rectangle& local, const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect(local);
}

Point DisplayObject::localToGlobal(Point local) const { return getTransformationMatrix(nullptr).transform(local); }

Point DisplayObject::globalToLocal(Point global) const {
  return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible_ || !touchable_) return nullptr;
  // The bounds are taken in the object's own space, so a rotated object is tested against its own
  // rectangle and not the larger box around it in the parent.
  return getBounds(this).contains(local) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
  if (parent_) {
    parent_->removeChild(this, dispose);
  } else if (dispose) {
    this->dispose();
  }
}

void DisplayObject::dispose() {
  // The parent link is left alone, so an object disposed directly stays with its parent;
  // removeFromParent(true) handles both.
  disposed_ = true;
  removeEventListeners();
  endRegistrations();
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace platform
