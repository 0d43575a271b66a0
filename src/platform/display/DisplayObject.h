#pragma once
// The base of everything on the display list. A parent owns its children through shared_ptr;
// a child knows its parent by a plain pointer, cleared when it leaves the parent.
// Create display objects with std::make_shared: event dispatch and touch routing hold them by
// shared_ptr while their listeners run.
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Geom.h"

namespace platform {

class DisplayObjectContainer;
class Stage;
class Painter;

enum class BlendMode { Auto, Normal, Add, Multiply, None };

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  double pivotX() const { return pivotX_; }
  double pivotY() const { return pivotY_; }
  void setPivotX(double v);
  void setPivotY(double v);
  // A negative scale mirrors the object about its pivot.
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v);
  // Radians, clockwise on screen; kept within -pi..pi.
  double rotation() const { return rotation_; }
  void setRotation(double radians);
  // Radians: skewY turns the object's x axis, skewX its y axis, on top of the rotation.
  double skewX() const { return skewX_; }
  double skewY() const { return skewY_; }
  void setSkewX(double radians);
  void setSkewY(double radians);
  double alpha() const { return alpha_; }
  void setAlpha(double v);  // clamped to 0..1
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  bool touchable() const { return touchable_; }
  void setTouchable(bool v) { touchable_ = v; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m) { blendMode_ = m; }

  // Reading gives the width of the bounds in the parent's space; writing scales the object.
  double width();
  double height();
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  DisplayObjectContainer* parent() const { return parent_; }
  // The topmost ancestor (the object itself when it has no parent).
  DisplayObject* root();
  // The stage this object stands on, or null.
  Stage* stage();
  virtual Stage* asStage() { return nullptr; }

  // The matrix from this object's space to its parent's.
  const Matrix& transformationMatrix() const;
  // From this object's space to targetSpace (null: the root's space, the stage's on stage).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  // Axis-aligned bounds in targetSpace (null: the root's space).
  virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // The object hit at a point of its own space: null when the point misses, or when the object is
  // invisible or not touchable. Transparent pixels count as hits.
  virtual DisplayObject* hitTest(Point local);

  void removeFromParent(bool dispose = false);

  // Releases what the object holds: listeners, registrations made for it, textures, children.
  // The memory goes when the last owner lets go.
  virtual void dispose();
  bool isDisposed() const { return disposed_; }

  // Draws the object; world maps its space to the render target, alpha is the accumulated one.
  virtual void render(Painter& painter, const Matrix& world, double alpha) = 0;

  std::shared_ptr<DisplayObject> shared() { return weak_from_this().lock(); }

 protected:
  EventDispatcher* bubbleParent() const override;
  std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }
  // Bounds of a local rectangle in targetSpace.
  Rectangle boundsOfLocal(const Rectangle& local, const DisplayObject* targetSpace) const;

 private:
  friend class DisplayObjectContainer;
  void markMatrix() { matrixDirty_ = true; }

  double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  double skewX_ = 0, skewY_ = 0;
  double alpha_ = 1;
  bool visible_ = true, touchable_ = true, disposed_ = false;
  BlendMode blendMode_ = BlendMode::Auto;
  std::string name_;
  DisplayObjectContainer* parent_ = nullptr;
  mutable Matrix matrix_;
  mutable bool matrixDirty_ = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
