/*
 * Turns two measured quad lists into a small set of rectangles to redraw. damageBetween trims the
 * equal head and tail, sends the boxes left over through wholePixels and gives them to
 * mergeDamage, which inserts them one by one with add and brings the set back under its limit
 * after each. The functions share no state.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double area(const Rectangle& r) { return r.width * r.height; }

// What merging a and b adds to the work of drawing them apart (negative: it saves).
double mergeCost(const Rectangle& a, const Rectangle& b) {
  // Two 100x100 squares side by side cost 20000 - 20000 - 4096 = -4096 and merge; with a gap of 50
  // between them the cost is 25000 - 20000 - 4096 = 904 and they stay apart.
  return area(a.unionWith(b)) - area(a) - area(b) - kPassPixels;
}

// Adds r, merging it into whatever it merges with cheaply; the merged rectangle may in turn
// swallow others.
void add(std::vector<Rectangle>& set, Rectangle r) {
  // The scan restarts after a merge because the grown r may now suit rectangles already passed
  // over. Each merge takes one out of the set, so this ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < set.size(); ++i)
      if (mergeCost(set[i], r) <= 0) {
        r = r.unionWith(set[i]);
        set.erase(set.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
  }
  set.push_back(r);
}
}  // namespace

std::vector<Rectangle> mergeDamage(const std::vector<Rectangle>& rects, std::size_t maxRects) {
  std::vector<Rectangle> set;
  for (const Rectangle& r : rects) {
    if (r.isEmpty()) continue;
    add(set, r);
    // A limit of 0 counts as 1, so there are at least two rectangles here and the pair 0, 1
    // exists.
    while (set.size() > std::max<std::size_t>(maxRects, 1)) {
      std::size_t bi = 0, bj = 1;
      double best = mergeCost(set[0], set[1]);
      for (std::size_t i = 0; i < set.size(); ++i)
        for (std::size_t j = i + 1; j < set.size(); ++j)
          if (const double c = mergeCost(set[i], set[j]); c < best) best = c, bi = i, bj = j;
      const Rectangle u = set[bi].unionWith(set[bj]);
      // bj is greater than bi, so erasing it first leaves bi's position valid.
      set.erase(set.begin() + static_cast<std::ptrdiff_t>(bj));
      set.erase(set.begin() + static_cast<std::ptrdiff_t>(bi));
      add(set, u);
    }
  }
  return set;
}

std::vector<Rectangle> damageBetween(const std::vector<Painter::Item>& before,
                                     const std::vector<Painter::Item>& after, int w, int h) {
  const std::size_t nb = before.size(), na = after.size();
  std::size_t head = 0;
  while (head < nb && head < na && before[head].hash == after[head].hash) ++head;
  std::size_t tail = 0;
  // The bounds leave out what the head matched, so no quad counts twice: for A A against A the
  // head takes one and the tail none.
  while (tail < nb - head && tail < na - head && before[nb - 1 - tail].hash == after[na - 1 - tail].hash)
    ++tail;
  std::vector<Rectangle> boxes;
  // A quad clipped away changes no pixel.
  for (std::size_t i = head; i < nb - tail; ++i)
    if (const Rectangle r = wholePixels(before[i].bounds, w, h); !r.isEmpty()) boxes.push_back(r);
  for (std::size_t i = head; i < na - tail; ++i)
    if (const Rectangle r = wholePixels(after[i].bounds, w, h); !r.isEmpty()) boxes.push_back(r);
  return mergeDamage(boxes);
}

// A span from 10.3 to 20.2 becomes 9 to 22. A box wholly off the target comes back empty.
Rectangle wholePixels(const Rectangle& r, int w, int h) {
  if (r.isEmpty()) return {};
  const double l = std::max(0.0, std::floor(r.x) - 1), t = std::max(0.0, std::floor(r.y) - 1);
  const double rr = std::min(double(w), std::ceil(r.right()) + 1),
               b = std::min(double(h), std::ceil(r.bottom()) + 1);
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}

double areaOf(const std::vector<Rectangle>& rects) {
  double a = 0;
  for (const Rectangle& r : rects) a += area(r);
  return a;
}

}  // namespace platform
