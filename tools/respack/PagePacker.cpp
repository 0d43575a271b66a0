#include "tools/respack/PagePacker.h"

#include <algorithm>
#include <numeric>

namespace respack {

namespace {
// The rim on each side of a picture.
constexpr int kRim = 1;
// A texture no larger than this on a side loads wherever the client runs.
constexpr int kMaxSide = 4096;

// The top of what is placed so far, as runs of columns at one height, left to right.
struct Run {
  int x, y, w;
};

// The height a cell cw wide would rest at from run i on; -1 when it runs past the page.
int restingHeight(const std::vector<Run>& sky, std::size_t i, int cw, int pageW) {
  const int x = sky[i].x;
  if (x + cw > pageW) return -1;
  int y = 0;
  for (std::size_t j = i; j < sky.size() && sky[j].x < x + cw; ++j) y = std::max(y, sky[j].y);
  return y;
}

void raise(std::vector<Run>& sky, int x, int cw, int top) {
  std::vector<Run> next;
  next.reserve(sky.size() + 2);
  for (const Run& r : sky) {
    const int end = r.x + r.w;
    if (end <= x || r.x >= x + cw) {
      next.push_back(r);
      continue;
    }
    if (r.x < x) next.push_back({r.x, r.y, x - r.x});
    if (r.x <= x) next.push_back({x, top, cw});
    if (end > x + cw) next.push_back({x + cw, r.y, end - x - cw});
  }
  // Neighbours at one height are one run.
  std::vector<Run> merged;
  for (const Run& r : next)
    if (!merged.empty() && merged.back().y == r.y) merged.back().w += r.w;
    else merged.push_back(r);
  sky = std::move(merged);
}
}  // namespace

PageLayout packPage(const std::vector<SDL_Point>& sizes, int maxW) {
  int pageW = maxW;
  for (const auto& s : sizes) pageW = std::max(pageW, s.x + 2 * kRim);
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (sizes[a].y != sizes[b].y) return sizes[a].y > sizes[b].y;
    return sizes[a].x > sizes[b].x;
  });
  PageLayout out;
  out.at.resize(sizes.size());
  std::vector<Run> sky{{0, 0, pageW}};
  for (std::size_t k : order) {
    const int cw = sizes[k].x + 2 * kRim, ch = sizes[k].y + 2 * kRim;
    std::size_t best = 0;
    int bestY = -1;
    for (std::size_t i = 0; i < sky.size(); ++i) {
      const int y = restingHeight(sky, i, cw, pageW);
      if (y >= 0 && (bestY < 0 || y < bestY)) best = i, bestY = y;
    }
    const int x = sky[best].x;
    raise(sky, x, cw, bestY + ch);
    out.at[k] = {x + kRim, bestY + kRim, sizes[k].x, sizes[k].y};
    out.w = std::max(out.w, x + cw);
    out.h = std::max(out.h, bestY + ch);
  }
  out.w = std::max(out.w, 1);
  out.h = std::max(out.h, 1);
  return out;
}

PageLayout packSmallest(const std::vector<SDL_Point>& sizes, int maxW) {
  int widest = 0;
  for (const auto& s : sizes) widest = std::max(widest, s.x + 2 * kRim);
  // A page taller than the limit loses to any that is not.
  const auto better = [](const PageLayout& a, const PageLayout& b) {
    if ((a.h <= kMaxSide) != (b.h <= kMaxSide)) return a.h <= kMaxSide;
    return static_cast<long>(a.w) * a.h < static_cast<long>(b.w) * b.h;
  };
  PageLayout best = packPage(sizes, std::max(256, widest));
  for (int limit = 512; limit <= maxW; limit *= 2) {
    if (limit <= widest) continue;
    PageLayout p = packPage(sizes, limit);
    if (better(p, best)) best = std::move(p);
  }
  return best;
}

}  // namespace respack
