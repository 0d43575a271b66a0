#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
void grow(Rectangle& acc, bool& any, const Rectangle& r) {
  if (r.isEmpty()) return;  // a quad clipped away changes no pixel
  acc = any ? acc.unionWith(r) : r;
  any = true;
}
}  // namespace

Rectangle damageBetween(const std::vector<Painter::Item>& before, const std::vector<Painter::Item>& after) {
  const std::size_t nb = before.size(), na = after.size();
  std::size_t head = 0;
  while (head < nb && head < na && before[head].hash == after[head].hash) ++head;
  std::size_t tail = 0;
  while (tail < nb - head && tail < na - head && before[nb - 1 - tail].hash == after[na - 1 - tail].hash) ++tail;
  Rectangle acc;
  bool any = false;
  for (std::size_t i = head; i < nb - tail; ++i) grow(acc, any, before[i].bounds);
  for (std::size_t i = head; i < na - tail; ++i) grow(acc, any, after[i].bounds);
  return any ? acc : Rectangle{};
}

Rectangle wholePixels(const Rectangle& r, int w, int h) {
  if (r.isEmpty()) return {};
  const double l = std::max(0.0, std::floor(r.x) - 1), t = std::max(0.0, std::floor(r.y) - 1);
  const double rr = std::min(double(w), std::ceil(r.right()) + 1), b = std::min(double(h), std::ceil(r.bottom()) + 1);
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}

}  // namespace platform
