/*
 * Keeps the rows in one array with a cached y and height, and hangs on the scroll content those
 * that meet the view. Adding, removing and restacking rows lead to updateBounds(), which measures
 * the height, clamps the position and calls scrolled(), and so cull(). Scrolling reaches cull() by
 * the same hook. A separate touch listener remembers the row a touch began on, pins it against
 * culling and lets the tap check compare the end with the beginning.
 */
#include "platform/ui/LongList.h"

#include <algorithm>

#include "platform/ui/TouchClaims.h"
#include "platform/util/Trace.h"

namespace platform::ui {

LongList::LongList(double width, double height) : ScrollContainer(width, height) {
  setHorizontalScrollPolicy(ScrollPolicy::Off);
  // Registered after the container's own listener: on a touch's end the container has judged
  // the drag before the list lets go of the row.
  addEventListener(TouchEvent::TOUCH, EventListener(this, &LongList::onTouch));
}

// Measured in the row's own space from its origin, so art spanning -10 to 40 gives a height of 40.
// A row that lies wholly above its origin counts as 0, never negative.
double LongList::measure(DisplayObject& row) { return std::max(0.0, row.getBounds(&row).bottom()); }

void LongList::addRow(const DisplayObjectPtr& row) { addRowAt(row, rowCount()); }

void LongList::addRowAt(const DisplayObjectPtr& row, int index) {
  if (!row) {
    JH_TRACE("ui", "LongList: null row refused");
    return;
  }
  if (indexOf(row.get()) >= 0) removeRow(row.get());
  if (index < 0 || index > rowCount()) {
    JH_TRACE("ui", "LongList: row index ", index, " outside 0..", rowCount());
    return;
  }
  row->removeFromParent();  // shown only while attached here
  // The y is copied here, so an unstacked row must have its place before it is added. It starts
  // detached; the cull at the end of rowsChanged() attaches it if it is in view.
  rows_.insert(rows_.begin() + index, Row{row, row->y(), measure(*row), false});
  rowsChanged(static_cast<std::size_t>(index));
}

// The flag is cleared before the child is removed, so a listener that runs during the removal
// already finds the row detached. The local pointer is needed because such a listener may change
// rows_ and leave the reference dangling.
void LongList::detach(Row& row) {
  if (!row.attached) return;
  row.attached = false;
  DisplayObjectPtr keep = row.object;
  content()->removeChild(keep.get());
}

void LongList::removeRow(const DisplayObject* row, bool dispose) {
  int i = indexOf(row);
  if (i < 0) {
    JH_TRACE("ui", "LongList: removeRow of an object that is not a row");
    return;
  }
  // Holds the row to the end of the method, since the list may own the last reference and the
  // steps below still use the object.
  DisplayObjectPtr keep = rows_[static_cast<std::size_t>(i)].object;
  // The touch fields are raw pointers and must not outlive the row. Resetting the id lets the next
  // touch be followed.
  if (pinned_ == keep.get()) {
    pinned_ = nullptr;
    tapId_ = -1;  // its touch no longer reaches the list
  }
  if (tapRow_ == keep.get()) tapRow_ = nullptr;
  detach(rows_[static_cast<std::size_t>(i)]);
  i = indexOf(keep.get());  // a stage listener may have moved it
  if (i >= 0) rows_.erase(rows_.begin() + i);
  if (dispose) keep->dispose();
  // The rows after the gap move up: with index 2 of 5 removed, placing starts at the new index 2,
  // just below row 1. If a listener had already taken the row out, all rows are placed again.
  rowsChanged(i >= 0 ? static_cast<std::size_t>(i) : 0);
}

void LongList::removeAllRows(bool dispose) {
  std::vector<Row> rows;
  // Emptying the member first means that listeners run by the detaching see a list without rows
  // and cannot disturb the loop, which walks the local array.
  rows.swap(rows_);
  if (pinned_) tapId_ = -1;
  pinned_ = tapRow_ = nullptr;
  for (Row& r : rows) {
    detach(r);
    if (dispose) r.object->dispose();
  }
  rowsChanged(0);
}

DisplayObjectPtr LongList::rowAt(int index) const {
  if (index < 0 || index >= rowCount()) return nullptr;
  return rows_[static_cast<std::size_t>(index)].object;
}

int LongList::indexOf(const DisplayObject* row) const {
  if (!row) return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].object.get() == row) return static_cast<int>(i);
  return -1;
}

bool LongList::isAttached(int index) const {
  return index >= 0 && index < rowCount() && rows_[static_cast<std::size_t>(index)].attached;
}

int LongList::attachedCount() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.attached; }));
}

void LongList::stack(double top, double gap, bool centred) {
  stacked_ = true;
  top_ = top;
  gap_ = gap;
  centred_ = centred;
  restack();
}

void LongList::restack() {
  for (Row& r : rows_) {
    // For unstacked rows this y stands; for stacked ones place() overwrites it, but the new height
    // counts in both cases.
    r.y = r.object->y();
    r.height = measure(*r.object);
  }
  place(0);
  updateBounds();  // clamps the position to the new height and culls
}

// Continues from the cached bottom of the row before, so earlier rows are not touched. With top
// 10, gap 5 and heights 20, 30, 40 the rows land at 10, 35 and 70; place(2) finds 70 again as 35 +
// 30 + 5.
void LongList::place(std::size_t from) {
  if (!stacked_) return;
  double y = top_;
  if (from > 0 && from <= rows_.size()) {
    const Row& before = rows_[from - 1];
    y = before.y + before.height + gap_;
  } else {
    from = 0;
  }
  for (std::size_t i = from; i < rows_.size(); ++i) {
    Row& r = rows_[i];
    double x = r.object->x();
    if (centred_) {
      Rectangle b = r.object->getBounds(r.object.get());
      // Centres the visible bounds, not the origin: in a view of 300, bounds starting at -10 and
      // 100 wide give x = 110, which puts the left edge at 100.
      x = (viewWidth() - b.width) / 2 - b.x;
    }
    r.object->setPosition(x, y);
    r.y = y;
    y += r.height + gap_;
  }
}

void LongList::rowsChanged(std::size_t from) {
  // Must come before updateBounds(), because the content height is taken from the cached y values
  // set here.
  place(from);
  updateBounds();
}

void LongList::setContentHeight(double h) {
  explicitHeight_ = h;
  updateBounds();
}

double LongList::contentHeight() const {
  if (explicitHeight_ >= 0) return explicitHeight_;
  double bottom = 0;
  // Looks at all rows, since unstacked ones may lie in any order and the last need not be the
  // lowest. No rows give 0.
  for (const Row& r : rows_) bottom = std::max(bottom, r.y + r.height);
  return bottom;
}

// Replaces the measuring of the content's children, which would miss the detached rows. The width
// equals the view's, so nothing is left to scroll sideways.
Rectangle LongList::measureContent() { return {0, 0, viewWidth(), contentHeight()}; }

void LongList::scrolled() { cull(); }

void LongList::cull() {
  // Attaching and detaching can run listeners that scroll or change the list and so come back
  // here; a nested pass would rewrite inWindow_ under the loops below.
  if (culling_) return;
  culling_ = true;
  const double p = verticalScrollPosition(), end = p + viewHeight();
  inWindow_.resize(rows_.size());
  bool changed = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    // With the position at 100 and a view of 200, a row ending exactly at 100 or starting at 300
    // is in, one starting at 301 is out.
    const bool in = (r.y <= end && r.y + r.height >= p) || r.object.get() == pinned_;
    inWindow_[i] = in;
    changed = changed || in != r.attached;
  }
  if (changed) {
    // Stage listeners of the rows may change the list: every step checks its bounds again.
    for (std::size_t i = 0; i < rows_.size() && i < inWindow_.size(); ++i)
      if (!inWindow_[i] && rows_[i].attached) detach(rows_[i]);
    // Child index for the next row in view. It matches list order only because the rows out of
    // view were detached first: going from rows 3..5 to 4..6, rows 4 and 5 hold 0 and 1, and row 6
    // goes in at 2.
    int at = 0;
    for (std::size_t i = 0; i < rows_.size() && i < inWindow_.size(); ++i) {
      if (!inWindow_[i]) continue;
      Row& r = rows_[i];
      if (!r.attached && at <= content()->numChildren()) {
        DisplayObjectPtr keep = r.object;
        r.attached = content()->addChildAt(keep, at) != nullptr;
      }
      if (r.attached) ++at;
    }
  }
  culling_ = false;
}

// Climbs from the touched object to the direct child of the content, so a touch on something
// nested in a row finds the row. Null for a target outside the content.
DisplayObject* LongList::rowOf(DisplayObject* target) const {
  for (DisplayObject* o = target; o; o = o->parent())
    if (o->parent() == content().get()) return indexOf(o) >= 0 ? o : nullptr;
  return nullptr;
}

void LongList::onTouch(Event& e) {
  const TouchEvent* te = TouchEvent::cast(e);
  if (!te) return;
  auto keep = shared();
  // One touch is followed at a time; a second finger is ignored until the first has ended.
  if (const Touch* t = te->getTouch(this, TouchPhase::Began); t && pinned_ == nullptr && tapId_ < 0) {
    tapId_ = t->id;
    tapTarget_ = t->target;
    tapRow_ = rowOf(t->target);
    pinned_ = tapRow_;
    return;
  }
  for (const Touch* t : te->getTouches(this, TouchPhase::Ended)) {
    if (t->id != tapId_) continue;
    tapId_ = -1;  // the rest of this touch (tapTarget_, tapRow_) answers isTap until the next
    pinned_ = nullptr;
    // With the pin gone, a row that was dragged out of the window leaves now.
    cull();
  }
}

bool LongList::isTap(const Touch& touch) const {
  if (touch.phase != TouchPhase::Ended || !tapRow_ || touch.target != tapTarget_) return false;
  // The drag flags survive the release until the next touch begins, so this still works while the
  // end is being handled.
  if (touchDragged() || touchCaught() || TouchClaims::isClaimed(touch.id)) return false;
  // Compares addresses only, and so proves that the row is still in the list before it is used
  // below.
  if (indexOf(tapRow_) < 0) return false;
  Point p = touch.getLocation(tapRow_);
  Rectangle b = tapRow_->getBounds(tapRow_);
  return p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom();
}

void LongList::tapped(const Touch& t) {
  if (!isTap(t)) return;
  // The index is looked up at the end of the touch, so it is right even if rows were added or
  // removed while the finger was down.
  dispatchEventWith(ROW_TAP, false, Value::object({{"index", indexOf(tapRow_)}}));
}

void LongList::scrollToRow(int index) {
  if (index < 0 || index >= rowCount()) {
    JH_TRACE("ui", "LongList: scrollToRow(", index, ") outside the ", rowCount(), " rows");
    return;
  }
  // Brings the row's top to the top of the view where the range allows: for y 900, content 1000
  // and view 400 the position stops at 600.
  setVerticalScrollPosition(rows_[static_cast<std::size_t>(index)].y);
}

void LongList::scrollToTop() { setVerticalScrollPosition(0); }

void LongList::scrollToEnd() { setVerticalScrollPosition(maxVerticalScrollPosition()); }

void LongList::dispose() {
  // Detached rows are not children of the content, so they have to be disposed of through the
  // array.
  removeAllRows(true);
  ScrollContainer::dispose();
}

}  // namespace platform::ui
