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

namespace {
// Edits past this leave the middle of two lists matched by place or not at all: a frame that
// changed so much is mostly redrawn anyway, and the search stays short.
constexpr std::ptrdiff_t kMaxEdits = 128;

// Pairs the most equal quads of a and b in order (Myers' diff) and marks them; false when the
// lists differ by more than kMaxEdits insertions and removals.
bool pairInOrder(const Painter::Item* a, std::ptrdiff_t n, const Painter::Item* b, std::ptrdiff_t m,
                 std::vector<char>& keptA, std::vector<char>& keptB) {
  const std::ptrdiff_t most = std::min(n + m, kMaxEdits);
  // v[k]: the furthest x reached on diagonal k = x - y; trace holds v over [-e, e] before edit e.
  std::vector<std::ptrdiff_t> v(std::size_t(2 * most + 3), 0), trace;
  std::ptrdiff_t* const at = v.data() + most + 1;
  for (std::ptrdiff_t d = 0; d <= most; ++d) {
    trace.insert(trace.end(), at - d, at + d + 1);
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && at[k - 1] < at[k + 1])) ? at[k + 1] : at[k - 1] + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && a[x].hash == b[y].hash) ++x, ++y;
      at[k] = x;
      if (x < n || y < m) continue;
      keptA.assign(std::size_t(n), 0);
      keptB.assign(std::size_t(m), 0);
      // Back from the end: each edit came after a run of pairs (its snake).
      for (std::ptrdiff_t e = d; e >= 0; --e) {
        std::ptrdiff_t from = 0, px = 0, py = 0;
        if (e > 0) {
          const std::ptrdiff_t* was = trace.data() + e * e + e;  // was[k] for k in [-e, e]
          const std::ptrdiff_t kk = x - y;
          const bool down = kk == -e || (kk != e && was[kk - 1] < was[kk + 1]);
          const std::ptrdiff_t pk = down ? kk + 1 : kk - 1;
          px = was[pk];
          py = px - pk;
          from = down ? px : px + 1;
        }
        while (x > from) {
          --x, --y;
          keptA[std::size_t(x)] = keptB[std::size_t(y)] = 1;
        }
        x = px;
        y = py;
      }
      return true;
    }
  }
  return false;
}

// Which quads of the middles a and b change no pixel: those paired with an equal quad in the
// same order. Lists of one length (a scene from one frame to the next) pair by place first.
void keptQuads(const Painter::Item* a, std::ptrdiff_t n, const Painter::Item* b, std::ptrdiff_t m,
               std::vector<char>& keptA, std::vector<char>& keptB) {
  if (n == m) {
    keptA.assign(std::size_t(n), 0);
    keptB.assign(std::size_t(m), 0);
    std::ptrdiff_t unpaired = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      keptA[std::size_t(i)] = keptB[std::size_t(i)] = a[i].hash == b[i].hash;
      unpaired += a[i].hash != b[i].hash;
    }
    // The diff can only pair more, and within the bound it is sure to finish.
    if (unpaired == 0 || 2 * unpaired > kMaxEdits) return;
  }
  if (!pairInOrder(a, n, b, m, keptA, keptB)) {
    keptA.assign(std::size_t(n), 0);
    keptB.assign(std::size_t(m), 0);
  }
}
}  // namespace

std::vector<Rectangle> damageBetween(const std::vector<Painter::Item>& before,
                                     const std::vector<Painter::Item>& after, int w, int h) {
  const std::size_t nb = before.size(), na = after.size();
  std::size_t head = 0;
  while (head < nb && head < na && before[head].hash == after[head].hash) ++head;
  std::size_t tail = 0;
  while (tail < nb - head && tail < na - head && before[nb - 1 - tail].hash == after[na - 1 - tail].hash)
    ++tail;
  // Between the equal ends, a quad paired with an equal one in the same order changes no pixel:
  // wherever no damaged quad lies, the same quads cover a pixel in the same order.
  const std::ptrdiff_t mb = std::ptrdiff_t(nb - head - tail), ma = std::ptrdiff_t(na - head - tail);
  std::vector<char> keptB, keptA;
  keptQuads(before.data() + head, mb, after.data() + head, ma, keptB, keptA);
  std::vector<Rectangle> boxes;
  // A quad clipped away changes no pixel.
  for (std::ptrdiff_t i = 0; i < mb; ++i)
    if (!keptB[std::size_t(i)])
      if (const Rectangle r = wholePixels(before[head + std::size_t(i)].bounds, w, h); !r.isEmpty()) boxes.push_back(r);
  for (std::ptrdiff_t i = 0; i < ma; ++i)
    if (!keptA[std::size_t(i)])
      if (const Rectangle r = wholePixels(after[head + std::size_t(i)].bounds, w, h); !r.isEmpty()) boxes.push_back(r);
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
