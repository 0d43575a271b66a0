/*
 * Shows a long run of equally sized items with renderers only for those in view. measureItem takes
 * the size from the first item, measureContent turns it into the scrollable length, and
 * layoutRenderers works out which indices are in view, recycles the renderers that left and fills
 * the holes from the spares or the factory. A renderer carries the index it shows; -1 marks one
 * that must be given data again before use.
 */
#include "platform/ui/List.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

List::List(double width, double height) : ScrollContainer(width, height) {
  setHorizontalScrollPolicy(ScrollPolicy::Off);
}

void List::setDirection(Direction d) {
  direction_ = d;
  setHorizontalScrollPolicy(d == Direction::Horizontal ? ScrollPolicy::Auto : ScrollPolicy::Off);
  setVerticalScrollPolicy(d == Direction::Vertical ? ScrollPolicy::Auto : ScrollPolicy::Off);
  updateBounds();
}

void List::setGap(double g) {
  gap_ = g;
  updateBounds();
}

void List::setItemRendererFactory(Factory f) {
  factory_ = std::move(f);
  for (auto& r : active_) r->removeFromParent(true);
  active_.clear();
  spare_.clear();
  // The new renderers may have another size, so the next measureContent has to measure again.
  measured_ = false;
  updateBounds();
}

void List::setDataProvider(std::vector<Value> items) {
  items_ = std::move(items);
  // Dropping the selection here sends no CHANGE event.
  if (selected_ >= length()) selected_ = -1;
  // Items may differ in place: every renderer shows its item again.
  for (auto& r : active_) r->index_ = -1;
  updateBounds();
}

void List::setSelectable(bool on) {
  selectable_ = on;
  if (!on) setSelectedIndex(-1);
}

void List::setSelectedIndex(int i) {
  // -1 clears the selection; the index already selected is ignored, so CHANGE is sent only for a
  // real change.
  if (i < -1 || i >= length() || i == selected_) return;
  selected_ = i;
  for (auto& r : active_) r->setSelected(r->index_ == selected_);
  dispatchEventWith(Event::CHANGE);
}

Value List::selectedItem() const { return selected_ >= 0 ? items_[selected_] : Value(); }

ItemRendererPtr List::rendererAt(int index) const {
  for (auto& r : active_)
    if (r->index_ == index) return r;
  return nullptr;
}

ItemRendererPtr List::take() {
  if (!spare_.empty()) {
    ItemRendererPtr r = spare_.back();
    spare_.pop_back();
    return r;
  }
  if (!factory_) return nullptr;
  ItemRendererPtr r = factory_();
  if (r) {
    ++built_;
    r->owner_ = this;
  }
  return r;
}

void List::measureItem() {
  if (measured_ || items_.empty() || !factory_) return;
  ItemRendererPtr r = take();
  if (!r) return;
  r->index_ = 0;
  r->setData(items_[0]);
  Rectangle b = r->getBounds(r.get());
  // The right and bottom edges include any offset from the renderer's origin. The minimum of 1
  // keeps an empty renderer from giving an item size of zero.
  itemW_ = std::max(1.0, b.right());
  itemH_ = std::max(1.0, b.bottom());
  measured_ = true;
  r->index_ = -1;
  spare_.push_back(r);
}

Rectangle List::measureContent() {
  measureItem();
  int n = length();
  if (!measured_ || n == 0) return {};
  // Five items of 20 with a gap of 4 take 5 * 20 + 4 * 4 = 116.
  double along = n * (direction_ == Direction::Vertical ? itemH_ : itemW_) + (n - 1) * gap_;
  return direction_ == Direction::Vertical ? Rectangle{0, 0, itemW_, along} : Rectangle{0, 0, along, itemH_};
}

void List::scrolled() { layoutRenderers(); }

void List::layoutRenderers() {
  // A layout started again from within, say by a renderer's commitData, would change active_ under
  // the loops below.
  if (laying_ || !measured_) return;
  laying_ = true;
  bool vertical = direction_ == Direction::Vertical;
  double step = (vertical ? itemH_ : itemW_) + gap_;
  double pos = vertical ? verticalScrollPosition() : horizontalScrollPosition();
  double view = vertical ? viewHeight() : viewWidth();
  int first = std::max(0, static_cast<int>(std::floor(pos / step)));
  // With a step of 24, position 24 and view 48, (72 - 1e-9) / 24 floors to 2; without the small
  // subtraction item 3, which only touches the edge, would get a renderer too.
  int last = std::min(length() - 1, static_cast<int>(std::floor((pos + view - 1e-9) / step)));
  // Renderers that left the view go back to the spares.
  std::vector<ItemRendererPtr> keep;
  for (auto& r : active_) {
    if (r->index_ >= first && r->index_ <= last && r->index_ < length()) {
      keep.push_back(r);
    } else {
      r->removeFromParent();
      r->index_ = -1;
      spare_.push_back(r);
    }
  }
  active_ = std::move(keep);
  for (int i = first; i <= last; ++i) {
    ItemRendererPtr r = rendererAt(i);
    if (!r) {
      r = take();
      if (!r) break;
      r->index_ = i;
      r->setData(items_[i]);
      active_.push_back(r);
      content()->addChild(r);
    }
    // Set on every pass, since a recycled renderer still carries the selection of its former item.
    r->setSelected(selectable_ && i == selected_);
    if (vertical) r->setPosition(0, i * step);
    else r->setPosition(i * step, 0);
  }
  laying_ = false;
}

void List::refresh() {
  for (auto& r : active_)
    if (r->index_ >= 0 && r->index_ < length()) r->setData(items_[r->index_]);
}

void List::scrollToIndex(int index) {
  if (index < 0 || index >= length()) return;
  updateBounds();
  bool vertical = direction_ == Direction::Vertical;
  double step = (vertical ? itemH_ : itemW_) + gap_;
  double pos = vertical ? verticalScrollPosition() : horizontalScrollPosition();
  double view = vertical ? viewHeight() : viewWidth();
  // Items of 20 with gap 4, view 60 and position 0: index 3 spans 72 to 92, so the target is 32.
  // An item wholly in view leaves the position as it is.
  double start = index * step, end = start + step - gap_;
  double target = pos;
  if (start < pos) target = start;
  else if (end > pos + view) target = end - view;
  if (vertical) setVerticalScrollPosition(target);
  else setHorizontalScrollPosition(target);
}

void List::tapped(const Touch& t) {
  if (!selectable_) return;
  // The row is the renderer that holds the touched object.
  for (DisplayObject* o = t.target; o && o != this; o = o->parent()) {
    for (auto& r : active_)
      if (r.get() == o) {
        setSelectedIndex(r->index_);
        return;
      }
  }
}

}  // namespace platform::ui
