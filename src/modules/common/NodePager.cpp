/*
 * Lays pages side by side in a snapping scroll container and keeps two arrows in step with the
 * position. Pages are added first and then counted with setPageCount, which sets the scrollable
 * span. A tap on an arrow starts a scroll; scroll events clamp the ends, and the rest event works
 * out the arrows again from the page in view. With touch locks, a scroll blocks input until it
 * rests or is clamped at an end.
 */
#include "modules/common/NodePager.h"

#include <algorithm>
#include <cmath>

#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

using platform::ui::ScrollContainer;

namespace {
// Its span is the pages', whatever their art measures, and costs nothing to measure.
class PageStrip : public ScrollContainer {
 public:
  PageStrip(double w, double h) : ScrollContainer(w, h) {}
  int pages = 0;

 protected:
  // Three pages span 1920 points, even if a page's art is narrower or sticks out.
  platform::Rectangle measureContent() override { return {0, 0, NodePager::PAGE_W * pages, viewHeight()}; }
};
}  // namespace

NodePager::NodePager(const platform::assets::AssetManager* assets, double y, double height, bool touchLocks)
    : assets_(assets), touchLocks_(touchLocks) {
  setName("nodePager");
  container_ = std::make_shared<PageStrip>(PAGE_W, height);
  container_->setName("pages");
  container_->setY(y);
  container_->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::On);
  container_->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
  container_->setSnapToPages(true);
  container_->setPageWidth(PAGE_W);
  container_->setElasticEdges(false);
  addChild(container_);
  container_->addEventListener(ScrollContainer::SCROLL, platform::EventListener(this, &NodePager::onScroll));
  container_->addEventListener(ScrollContainer::SCROLL_COMPLETE, platform::EventListener(this, &NodePager::onRest));
  left_ = std::make_shared<platform::Image>(tex("left_pos0"));
  right_ = std::make_shared<platform::Image>(tex("right_pos0"));
  left_->setName("leftArrow");
  right_->setName("rightArrow");
  for (const auto& [arrow, x] : {std::pair{left_, LEFT_X}, std::pair{right_, RIGHT_X}}) {
    // With the pivot at the centre, LEFT_X, RIGHT_X and ARROW_Y give the arrow's middle, not its
    // corner.
    arrow->setPivotX(arrow->quadWidth() / 2);
    arrow->setPivotY(arrow->quadHeight() / 2);
    arrow->setPosition(x, ARROW_Y);
    arrow->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &NodePager::onArrow));
    addChild(arrow);
  }
}

platform::TexturePtr NodePager::tex(const char* name) const { return textureFrom(assets_, name); }

void NodePager::addPage(const platform::DisplayObjectPtr& page, int p) {
  page->setX(PAGE_W * p);
  // Measured once the pages are all in (setPageCount).
  container_->content()->addChild(page);
}

void NodePager::setPageCount(int n) {
  pages_ = n;
  // The cast holds because the constructor makes container_ a PageStrip. The count must be set
  // before updateBounds, since measureContent reads it.
  static_cast<PageStrip&>(*container_).pages = n;
  container_->updateBounds();
}

void NodePager::clearPages() {
  container_->content()->removeChildren(0, -1, true);
  setPageCount(0);
}

int NodePager::pageInView() const {
  // Rounds to the nearest page: position 900 is 1.41 pages and gives 1, while 1000 is 1.56 and
  // gives 2.
  const int p = static_cast<int>(std::lround(container_->horizontalScrollPosition() / PAGE_W));
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs its bounds
  // in order.
  return std::clamp(p, 0, std::max(0, pages_ - 1));
}

void NodePager::showPage(int p) {
  // Jumps there without animation, unlike scrollToPage; a page out of range becomes the first or
  // last.
  container_->setHorizontalScrollPosition(PAGE_W * std::clamp(p, 0, std::max(0, pages_ - 1)));
}

void NodePager::scrollToPage(int p) {
  container_->scrollToPageIndex(std::clamp(p, 0, std::max(0, pages_ - 1)), 0, SCROLL_SECONDS);
}

void NodePager::setArrows(bool leftOn, bool rightOn) {
  leftOn_ = leftOn;
  rightOn_ = rightOn;
  left_->setTexture(tex(leftOn ? "left_pos1" : "left_pos0"));
  right_->setTexture(tex(rightOn ? "right_pos1" : "right_pos0"));
}

void NodePager::setTouches(bool on) {
  if (!touchLocks_) return;
  container_->setTouchable(on);
  left_->setTouchable(on);
  right_->setTouchable(on);
}

void NodePager::onScroll(platform::Event&) {
  if (suspended_) return;
  if (container_->isScrolling()) {
    // Just the arrows are locked here; the container is left as it was. A tap on an arrow locks
    // all three in onArrow.
    if (touchLocks_) {
      left_->setTouchable(false);
      right_->setTouchable(false);
    }
  }
  const double pos = container_->horizontalScrollPosition();
  const double max = container_->maxHorizontalScrollPosition();
  if (pos < 0 || pos > max) {
    container_->setHorizontalScrollPosition(std::clamp(pos, 0.0, max));
    // pos still holds the value from before the clamp, so it tells which end was passed. At -20
    // the position goes back to 0 and the left arrow turns off, while the right one keeps its
    // state.
    if (pos < 0) setArrows(false, rightOn_);
    else setArrows(leftOn_, false);
    setTouches(true);
  }
}

void NodePager::onRest(platform::Event&) {
  if (suspended_) return;
  const int p = pageInView();
  // Of three pages, the first lights the right arrow, the middle one both and the last the left.
  // One page or none lights neither.
  setArrows(p > 0, p < pages_ - 1);
  setTouches(true);
}

void NodePager::onArrow(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  const int p = pageInView();
  int to = p;
  if (te->getTouch(left_.get(), platform::TouchPhase::Began) && p > 0) to = p - 1;
  if (te->getTouch(right_.get(), platform::TouchPhase::Began) && p < pages_ - 1) to = p + 1;
  // Covers touches in other phases and an arrow tapped at its own end.
  if (to == p) return;
  scrollToPage(to);
  // Locks only when a scroll has really begun, because it is the scroll's events that unlock
  // again.
  if (container_->isScrolling()) setTouches(false);
}

void NodePager::dispose() {
  // The listeners point at this pager, and container() hands out shared ownership, so the
  // container may outlive it.
  container_->removeEventListener(ScrollContainer::SCROLL, platform::EventListener(this, &NodePager::onScroll));
  container_->removeEventListener(ScrollContainer::SCROLL_COMPLETE, platform::EventListener(this, &NodePager::onRest));
  Sprite::dispose();
}

}  // namespace modules::common
