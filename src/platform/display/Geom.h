#pragma once
// Plane geometry of the display list: points, axis-aligned rectangles and 2D affine matrices.
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rectangle {
  double x = 0, y = 0, width = 0, height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Right and bottom edges are outside, so touching tiles never both claim a point.
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool contains(Point p) const { return contains(p.x, p.y); }
  Rectangle intersection(const Rectangle& o) const {
    const double l = std::max(x, o.x), t = std::max(y, o.y);
    const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  Rectangle unionWith(const Rectangle& o) const {
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool operator==(const Rectangle&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Point transform(Point p) const { return transform(p.x, p.y); }

  // First this, then `then`.
  Matrix followedBy(const Matrix& m) const {
    return {a * m.a + b * m.c,         a * m.b + b * m.d,         c * m.a + d * m.c,
            c * m.b + d * m.d,         tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
  }

  Matrix inverted() const {
    const double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }

  // Axis-aligned bounds of a transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const {
    const Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                        transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

}  // namespace platform
