/*
 * Draws a centred row of dots and turns a touch into a page choice. Changes of count, selection or
 * measurements all go through layout(), which gives every dot its texture, size and place anew. An
 * invisible quad under the dots takes the touches; onTouch() follows one from beginning to end and
 * hands the nearest dot to setSelectedIndex(), which sends the event.
 */
#include "platform/ui/PageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TouchEvent.h"
#include "platform/ui/TouchClaims.h"
#include "platform/util/Trace.h"

namespace platform::ui {

namespace {
// A missing texture counts as size 0, so layout works without one.
double widthOf(const TexturePtr& t) { return t ? t->width() : 0; }
double heightOf(const TexturePtr& t) { return t ? t->height() : 0; }
}  // namespace

PageIndicator::PageIndicator(TexturePtr normal, TexturePtr selected)
    : normalTex_(std::move(normal)), selectedTex_(std::move(selected)) {
  if (!normalTex_ || !selectedTex_) JH_TRACE("ui", "page indicator without a dot texture");
  hitArea_ = std::make_shared<Quad>(width_, 0, 0x000000);
  hitArea_->setAlpha(0);  // the paddings and gaps take touches too
  addChild(hitArea_);
  addEventListener(TouchEvent::TOUCH, EventListener(this, &PageIndicator::onTouch));
  layout();
}

void PageIndicator::setPageCount(int n) {
  n = std::max(0, n);
  if (n == pageCount()) return;
  while (pageCount() > n) {
    removeChild(dots_.back(), true);
    dots_.pop_back();
  }
  // With 5 pages and index 4, a count of 3 selects index 2. The inner max keeps the range valid
  // for 0 pages, where the index is 0.
  selected_ = std::clamp(selected_, 0, std::max(0, n - 1));
  while (pageCount() < n) {
    auto dot = std::make_shared<Image>(nullptr);
    // Touches pass through the dot to the quad below. The texture comes from layout().
    dot->setTouchable(false);
    dots_.push_back(dot);
    addChild(dot);
  }
  layout();
}

void PageIndicator::setSelectedIndex(int i) {
  i = std::clamp(i, 0, std::max(0, pageCount() - 1));
  if (i == selected_) return;
  selected_ = i;
  // Laid out before the event, so listeners see the new dots.
  layout();
  dispatchEventWith(Event::CHANGE);
}

void PageIndicator::setGap(double g) {
  gap_ = g;
  layout();
}

void PageIndicator::setPadding(double p) {
  padding_ = p;
  layout();
}

void PageIndicator::setWidth(double w) {
  width_ = std::max(0.0, w);
  layout();
}

void PageIndicator::layout() {
  const double tallest = std::max(heightOf(normalTex_), heightOf(selectedTex_));
  hitArea_->setSize(width_, tallest);
  double row = 0;
  for (int i = 0; i < pageCount(); ++i) row += widthOf(textureOf(i)) + (i > 0 ? gap_ : 0);
  // With width 400, padding 6, gap 3 and three dots 10 wide, the row is 36 and starts at 6 + (388
  // - 36) / 2 = 182; the next dots stand at 195 and 208.
  double x = padding_ + (width_ - 2 * padding_ - row) / 2;
  for (int i = 0; i < pageCount(); ++i) {
    const TexturePtr& t = textureOf(i);
    Image& dot = *dots_[static_cast<std::size_t>(i)];
    dot.setTexture(t);
    dot.setSize(widthOf(t), heightOf(t));
    dot.setPosition(x, (tallest - heightOf(t)) / 2);
    x += widthOf(t) + gap_;
  }
}

void PageIndicator::onTouch(Event& e) {
  const TouchEvent* te = TouchEvent::cast(e);
  if (!te) return;
  if (touchId_ < 0) {
    if (const Touch* t = te->getTouch(this, TouchPhase::Began)) touchId_ = t->id;
    return;
  }
  for (const Touch* t : te->getTouches(this, TouchPhase::Ended)) {
    if (t->id != touchId_) continue;
    // Cleared before the checks below can return, or no later touch would be followed.
    touchId_ = -1;
    // A claimed touch has become a drag, as in a scroll container, and chooses no page.
    if (pageCount() < 2 || TouchClaims::isClaimed(t->id)) return;
    Point p = t->getLocation(this);
    if (!hitArea_->getBounds(this).contains(p)) return;
    int nearest = 0;
    double best = INFINITY;
    for (int i = 0; i < pageCount(); ++i) {
      Image& dot = *dots_[static_cast<std::size_t>(i)];
      double d = std::abs(dot.x() + dot.width() / 2 - p.x);
      // The strict comparison gives a tie to the earlier dot: with centres at 187 and 200, a touch
      // at 193.5 selects the first.
      if (d < best) {
        best = d;
        nearest = i;
      }
    }
    // A change listener may drop the last outside reference to the indicator.
    auto keep = shared();
    setSelectedIndex(nearest);
    return;
  }
}

}  // namespace platform::ui
