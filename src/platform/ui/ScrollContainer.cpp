/*
 * Moves a content sprite behind a fixed clip, with one ScrollAxis for each direction. Touches and
 * code change the axes, apply() copies their positions to the content and calls scrolled() for
 * subclasses, and events follow. Releases and page scrolls are finished by a ticker on the main
 * juggler, which calls tick() until both axes rest. The scrolling_ flag spans one movement, so its
 * start and its completion are each sent once.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>

#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/TouchClaims.h"

namespace platform::ui {

// The juggler gets this small object instead of the container. Its weak reference does not keep
// the container alive, and locking it holds the container for the length of a tick.
class ScrollContainer::Ticker : public IAnimatable {
 public:
  explicit Ticker(std::weak_ptr<DisplayObject> owner) : owner_(std::move(owner)) {}
  void advanceTime(double seconds) override {
    if (auto o = owner_.lock()) static_cast<ScrollContainer*>(o.get())->tick(seconds);
  }

 private:
  std::weak_ptr<DisplayObject> owner_;
};

ScrollContainer::ScrollContainer(double width, double height) : viewW_(width), viewH_(height) {
  hitArea_ = std::make_shared<Quad>(width, height, 0x000000);
  hitArea_->setAlpha(0);  // empty parts of the view still take the drag
  content_ = std::make_shared<Sprite>();
  // Added first so that it lies under the content, which gets touches before it.
  Sprite::addChild(hitArea_);
  Sprite::addChild(content_);
  setClipRect(Rectangle{0, 0, width, height});
  addEventListener(TouchEvent::TOUCH, EventListener(this, &ScrollContainer::onTouch));
}

ScrollContainer::~ScrollContainer() {
  if (ticker_) Juggler::main().remove(ticker_.get());
}

DisplayObjectPtr ScrollContainer::addContent(const DisplayObjectPtr& child) {
  DisplayObjectPtr r = content_->addChild(child);
  // The range depends on the content's size, so it is measured again after each child added here.
  updateBounds();
  return r;
}

void ScrollContainer::setSize(double w, double h) {
  viewW_ = w;
  viewH_ = h;
  hitArea_->setSize(w, h);
  setClipRect(Rectangle{0, 0, w, h});
  updateBounds();
}

void ScrollContainer::setSnapToPages(bool on) {
  h_.setSnapToPages(on);
  v_.setSnapToPages(on);
  updateBounds();
}

void ScrollContainer::setPageWidth(double w) {
  pageW_ = w;
  updateBounds();
}

void ScrollContainer::setPageHeight(double h) {
  pageH_ = h;
  updateBounds();
}

void ScrollContainer::setElasticEdges(bool on) {
  h_.setElastic(on);
  v_.setElastic(on);
}

Rectangle ScrollContainer::measureContent() { return content_->getBounds(content_.get()); }

void ScrollContainer::updateBounds() {
  Rectangle c = measureContent();
  // Content reaching left of or above 0 shifts the origin: spanning -20 to 500 in a view of 300,
  // it has a range of 220 and sits at x = 20 for position 0, so its left edge is visible. Content
  // smaller than the view ends with a range of 0.
  contentX_ = std::min(0.0, c.x);
  contentY_ = std::min(0.0, c.y);
  h_.setMax(c.right() - contentX_ - viewW_);
  v_.setMax(c.bottom() - contentY_ - viewH_);
  // Without a page size of its own, a page is one view.
  h_.setPageSize(pageW_ > 0 ? pageW_ : viewW_);
  v_.setPageSize(pageH_ > 0 ? pageH_ : viewH_);
  apply();
}

double ScrollContainer::maxHorizontalScrollPosition() {
  updateBounds();
  return h_.max();
}

double ScrollContainer::maxVerticalScrollPosition() {
  updateBounds();
  return v_.max();
}

bool ScrollContainer::canScrollH() const {
  return hPolicy_ == ScrollPolicy::On || (hPolicy_ == ScrollPolicy::Auto && h_.max() > 0);
}

bool ScrollContainer::canScrollV() const {
  return vPolicy_ == ScrollPolicy::On || (vPolicy_ == ScrollPolicy::Auto && v_.max() > 0);
}

bool ScrollContainer::fingerDrags() const { return h_.fingerDrags() || v_.fingerDrags(); }

// Stays true after the release until the next touch begins, unlike fingerDrags(), so handlers of
// the touch's end can still tell a drag from a tap.
bool ScrollContainer::touchDragged() const { return h_.dragStarted() || v_.dragStarted(); }

// A position the axis already has (and no settle to stop) sends nothing; a finger that drags
// the content is never pulled away by code.
bool ScrollContainer::setAxisPosition(ScrollAxis& axis, double p) {
  if (fingerDrags() || p != p) return false;  // NaN is no position
  // Measured first, so that the comparison and the clamping use the present range.
  updateBounds();
  if (!axis.animating() && std::clamp(p, 0.0, axis.max()) == axis.position()) return false;
  axis.setPosition(p);
  apply();
  dispatchEventWith(SCROLL);
  return true;
}

void ScrollContainer::setHorizontalScrollPosition(double p) { setAxisPosition(h_, p); }

void ScrollContainer::setVerticalScrollPosition(double p) { setAxisPosition(v_, p); }

void ScrollContainer::scrollToPageIndex(int h, int v, double duration) {
  if (fingerDrags()) return;  // the release decides the page
  updateBounds();
  // An axis already resting on its page, or settling on it, is left alone.
  bool moveH = h_.pageSize() > 0 && h_.pagePosition(h) != h_.target();
  bool moveV = v_.pageSize() > 0 && v_.pagePosition(v) != v_.target();
  // Returning here keeps repeated requests for the same page from restarting the settle or sending
  // events.
  if (!moveH && !moveV) return;
  if (moveH) h_.scrollToPage(h, duration);
  if (moveV) v_.scrollToPage(v, duration);
  apply();
  if (h_.animating() || v_.animating()) {
    if (!scrolling_) {
      scrolling_ = true;
      dispatchEventWith(SCROLL_START);
    }
    startTicking();
  } else {
    // With duration 0 the axes are already there, so a single scroll event is sent, with no start
    // or completion.
    dispatchEventWith(SCROLL);
  }
}

void ScrollContainer::apply() {
  // A growing position moves the content left and up. The position is set before scrolled(), where
  // LongList decides which rows to attach.
  content_->setPosition(-contentX_ - h_.position(), -contentY_ - v_.position());
  scrolled();
}

void ScrollContainer::onTouch(Event& e) {
  const TouchEvent* te = TouchEvent::cast(e);
  if (!te) return;
  // Listeners called below may release the container; this holds it until the method returns.
  auto keep = shared();
  double now = Clock::instance().nowSeconds();
  // The first finger owns the container until it lifts; others are ignored.
  if (touchId_ < 0) {
    const Touch* t = te->getTouch(this, TouchPhase::Began);
    if (!t) return;
    touchId_ = t->id;
    updateBounds();
    Point p = t->getLocation(this);  // the container stays put while its content moves
    // Catching a moving container holds it where it is; that touch is no tap.
    caught_ = h_.animating() || v_.animating();
    // Closes the interrupted movement with its completion event before the new drag begins. The
    // settle itself is stopped by beginDrag(), which is why caught_ is read earlier.
    if (caught_) finish();
    h_.beginDrag(p.x, now);
    v_.beginDrag(p.y, now);
    return;
  }
  for (const Touch* t : te->getTouches(this)) {
    if (t->id != touchId_) continue;
    Point p = t->getLocation(this);  // the container stays put while its content moves
    if (t->phase == TouchPhase::Moved) {
      bool moved = false;
      // The call stands before the "or" so that both axes get the sample; the other way round, a
      // horizontal drag would keep the vertical axis from following the finger.
      if (canScrollH()) moved = h_.dragTo(p.x, now) || moved;
      if (canScrollV()) moved = v_.dragTo(p.y, now) || moved;
      if (!moved) continue;
      // Lets other handlers, such as the page indicator, see that this touch has turned into a
      // drag and is not a tap.
      if (!TouchClaims::isClaimed(t->id)) TouchClaims::claim(t->id);
      if (!scrolling_) {
        scrolling_ = true;
        dispatchEventWith(SCROLL_START);
      }
      apply();
      dispatchEventWith(SCROLL);
    } else if (t->phase == TouchPhase::Ended) {
      // Freed before any event goes out, so the container is ready for the next touch whatever the
      // listeners do.
      touchId_ = -1;
      bool dragged = h_.dragStarted() || v_.dragStarted();
      h_.endDrag(now);
      v_.endDrag(now);
      TouchClaims::release(t->id);
      if (!dragged) {
        if (!caught_) tapped(*t);
        continue;
      }
      // After a drag that ends exactly at its target, no settle runs and the movement is completed
      // at once.
      if (h_.animating() || v_.animating()) {
        startTicking();
        // The page the release chose, before any linked list's next step asks for another.
        dispatchEventWith(SCROLL);
      } else {
        finish();
      }
    }
  }
}

void ScrollContainer::startTicking() {
  // Created on first use, because weak_from_this() gives nothing inside the constructor.
  if (!ticker_) ticker_ = std::make_shared<Ticker>(weak_from_this());
  // Added once only; a second entry would advance the axes twice a frame.
  if (!Juggler::main().contains(ticker_.get())) Juggler::main().add(ticker_);
}

void ScrollContainer::tick(double seconds) {
  // Both axes are advanced before the results are combined, so neither misses a frame.
  bool a = h_.advance(seconds);
  bool b = v_.advance(seconds);
  auto keep = shared();
  if (fingerDrags()) {  // a finger took over from a settle: its release ends the movement
    Juggler::main().remove(ticker_.get());
    return;
  }
  apply();
  if (a || b) {
    dispatchEventWith(SCROLL);
    return;
  }
  // The frame that arrives also ends here: its last scroll event comes from finish(), followed by
  // the completion.
  Juggler::main().remove(ticker_.get());
  finish();
}

void ScrollContainer::finish() {
  if (!scrolling_) return;
  // Cleared before the events, so a listener that starts a new scroll from the completion gets a
  // start event of its own.
  scrolling_ = false;
  dispatchEventWith(SCROLL);
  dispatchEventWith(SCROLL_COMPLETE);
}

Rectangle ScrollContainer::getBounds(const DisplayObject* targetSpace) const {
  // Reports the view, not the content, so rows scrolled out of sight do not enlarge the parent's
  // bounds.
  return boundsOfLocal({0, 0, viewW_, viewH_}, targetSpace);
}

void ScrollContainer::dispose() {
  if (ticker_) Juggler::main().remove(ticker_.get());
  // A container disposed of in mid-drag will not handle the touch's end, where the claim is
  // otherwise given back.
  if (touchId_ >= 0) TouchClaims::release(touchId_);
  Sprite::dispose();
}

}  // namespace platform::ui
