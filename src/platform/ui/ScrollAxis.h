#pragma once
// One direction of a scroll container: the scroll position within its bounds, dragging with
// elastic edges, throws on release, snapping to whole pages, and the animation that settles it.
// Time is given by the caller (frame seconds), so it runs on the virtual clock in tests.
namespace platform::ui {

class ScrollAxis {
 public:
  // Finger travel (design points) before a touch becomes a drag.
  static constexpr double kDragThreshold = 6.0;
  // Release speed (points per second) that throws to the next page instead of the nearest.
  static constexpr double kPageThrowSpeed = 300.0;
  static constexpr double kSettleSeconds = 0.5;
  static constexpr double kElasticity = 0.33;

  void setMax(double max);  // the position runs from 0 to max (max >= 0)
  double max() const { return max_; }
  double position() const { return position_; }
  void setPosition(double p);  // clamped; stops any animation

  void setPageSize(double s) { pageSize_ = s; }
  double pageSize() const { return pageSize_; }
  void setSnapToPages(bool on) { snap_ = on; }
  bool snapToPages() const { return snap_; }
  void setElastic(bool on) { elastic_ = on; }
  // While a page settle runs: the page it settles on.
  int pageIndex() const;
  int pageCount() const;
  // Where a page begins (clamped to the pages there are).
  double pagePosition(int index) const;
  // Where the axis comes to rest: the settle's end while one runs, else the position.
  double target() const { return animating_ ? to_ : position_; }

  // pointer: the finger's coordinate along this axis; seconds: the time of the sample.
  void beginDrag(double pointer, double seconds);
  // True once the finger has gone past the threshold (the drag has started).
  bool dragTo(double pointer, double seconds);
  void endDrag(double seconds);
  bool dragging() const { return dragging_; }
  bool dragStarted() const { return started_; }
  // A finger is down and has gone past the threshold.
  bool fingerDrags() const { return dragging_ && started_; }

  // Animates to a page (duration 0: at once).
  void scrollToPage(int index, double duration = kSettleSeconds);
  // Moves the settling animation on; true while it still runs.
  bool advance(double seconds);
  bool animating() const { return animating_; }

 private:
  void settleTo(double target, double duration);
  double clamp(double p) const;

  double max_ = 0, position_ = 0, pageSize_ = 0;
  bool snap_ = false, elastic_ = true;
  bool dragging_ = false, started_ = false;
  double startPointer_ = 0, startPosition_ = 0;
  double lastPointer_ = 0, lastTime_ = 0, velocity_ = 0;  // velocity in position units per second
  bool animating_ = false, pageSettle_ = false;
  double from_ = 0, to_ = 0, elapsed_ = 0, duration_ = 0;
};

}  // namespace platform::ui
