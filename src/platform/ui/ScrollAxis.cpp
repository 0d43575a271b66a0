/*
 * Computes a scroll position from finger samples and frame times, without touching any display
 * object. A drag runs through beginDrag(), dragTo() and endDrag(); the release picks a target and
 * settleTo() starts the animation, which moves on only when advance() is called. Outside drags and
 * settles the position stays within 0 and max.
 */
#include "platform/ui/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void ScrollAxis::setMax(double max) {
  max_ = std::max(0.0, max);
  // A drag or a settle may be past an edge, and clamping then would make the content jump.
  if (!dragging_ && !animating_) position_ = clamp(position_);
}

double ScrollAxis::clamp(double p) const { return std::clamp(p, 0.0, max_); }

void ScrollAxis::setPosition(double p) {
  animating_ = false;
  position_ = clamp(p);
}

int ScrollAxis::pageCount() const {
  if (pageSize_ <= 0) return 1;
  // For max 500 and pages of 200 this gives 4 pages, starting at 0, 200, 400 and 500. The small
  // subtraction stops a rounding error from adding a page.
  return static_cast<int>(std::ceil(max_ / pageSize_ - 1e-9)) + 1;
}

int ScrollAxis::pageIndex() const {
  if (pageSize_ <= 0) return 0;
  double at = animating_ && pageSettle_ ? to_ : position_;
  return std::clamp(static_cast<int>(std::lround(at / pageSize_)), 0, pageCount() - 1);
}

double ScrollAxis::pagePosition(int index) const {
  if (pageSize_ <= 0) return position_;
  index = std::clamp(index, 0, pageCount() - 1);
  return std::min(max_, index * pageSize_);
}

void ScrollAxis::beginDrag(double pointer, double seconds) {
  dragging_ = true;
  started_ = false;
  animating_ = false;
  startPointer_ = lastPointer_ = pointer;
  startPosition_ = position_;
  lastTime_ = seconds;
  velocity_ = 0;
}

bool ScrollAxis::dragTo(double pointer, double seconds) {
  if (!dragging_) return false;
  if (!started_ && std::abs(pointer - startPointer_) < kDragThreshold) return false;
  if (!started_) {
    started_ = true;
    animating_ = false;  // the finger wins over a settle that code started meanwhile
    startPointer_ = pointer;  // no jump by the threshold
    startPosition_ = position_;
  }
  double dt = seconds - lastTime_;
  // Negative because the position grows as the finger moves back. Samples with the same time keep
  // the last speed.
  if (dt > 0) velocity_ = -(pointer - lastPointer_) / dt;
  lastPointer_ = pointer;
  lastTime_ = seconds;
  double p = startPosition_ - (pointer - startPointer_);
  // Past an edge the content follows at a third of the pace or so: with max 500, a wanted 600
  // becomes 533.
  if (p < 0) p = elastic_ ? p * kElasticity : 0;
  if (p > max_) p = elastic_ ? max_ + (p - max_) * kElasticity : max_;
  position_ = p;
  return true;
}

void ScrollAxis::endDrag(double seconds) {
  if (!dragging_) return;
  dragging_ = false;
  if (!started_) return;
  // A finger that rested before lifting throws nothing.
  if (seconds - lastTime_ > 0.1) velocity_ = 0;
  if (snap_ && pageSize_ > 0) {
    double at = position_ / pageSize_;
    int page = static_cast<int>(std::lround(at));
    // With pages of 300 and position 310, a fast forward throw goes to page 2, a fast backward one
    // to page 1, and a slow release to the nearest, page 1.
    if (velocity_ >= kPageThrowSpeed) page = static_cast<int>(std::floor(at)) + 1;
    else if (velocity_ <= -kPageThrowSpeed) page = static_cast<int>(std::ceil(at)) - 1;
    page = std::clamp(page, 0, pageCount() - 1);
    settleTo(std::min(max_, page * pageSize_), kSettleSeconds);
    pageSettle_ = true;
    return;
  }
  pageSettle_ = false;
  // Position 100 at speed 1000 settles at 400. Clamping the target also brings an overstretched
  // edge back.
  settleTo(clamp(position_ + velocity_ * 0.3), kSettleSeconds);
}

void ScrollAxis::scrollToPage(int index, double duration) {
  if (pageSize_ <= 0) return;
  settleTo(pagePosition(index), duration);
  pageSettle_ = true;
}

void ScrollAxis::settleTo(double target, double duration) {
  // Also keeps a zero duration out of the division in advance().
  if (duration <= 0 || target == position_) {
    position_ = target;
    animating_ = false;
    return;
  }
  animating_ = true;
  from_ = position_;
  to_ = target;
  elapsed_ = 0;
  duration_ = duration;
}

bool ScrollAxis::advance(double seconds) {
  if (!animating_) return false;
  elapsed_ += std::max(0.0, seconds);
  double t = std::min(1.0, elapsed_ / duration_);
  // Fast at first: halfway through the time, 0.875 of the way is done.
  double eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out
  position_ = from_ + (to_ - from_) * eased;
  if (t >= 1) {
    position_ = to_;
    animating_ = false;
  }
  return animating_;
}

}  // namespace platform::ui
