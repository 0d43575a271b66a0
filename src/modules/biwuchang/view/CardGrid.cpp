/*
 * Shows a list of any length as rows of cards while making only those near the view. New data
 * passes through refilled and a scroll through scrolled, and both end in cull, which hands cards
 * out of view to the pool and takes them back for the rows coming in. Cards are known by their
 * index in entries_, so pins and the touched index hold only until the next refill.
 */
#include "modules/biwuchang/view/CardGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/TouchClaims.h"

namespace modules::biwuchang {

using platform::DisplayObject;
using platform::TouchEvent;
using platform::TouchPhase;

// Index 4 is column 1 of row 1, so it stands at (178, 170).
platform::Point CardGrid::cellAt(int i) {
  return {(i % COLUMNS) * PITCH_X, (i / COLUMNS) * PITCH_Y + TOP};
}

CardGrid::CardGrid() : ScrollContainer(VIEW_W, VIEW_H) {
  setHorizontalScrollPolicy(platform::ui::ScrollPolicy::Off);
  grid_ = std::make_shared<platform::Sprite>();
  grid_->setY(-TOP);
  addContent(grid_);
  addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &CardGrid::onTouch));
}

void CardGrid::setData(const platform::Value& list) {
  entries_.clear();
  // Indexes count the kept entries: if the second of four is no object, the third gets index 1.
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k].isObject()) entries_.push_back(list[k]);
  refilled();
}

void CardGrid::clear() {
  entries_.clear();
  refilled();
}

void CardGrid::refilled() {
  // Pins and shown cards belong to the old indexes and go first; the bounds then follow the new
  // entries before the scroll. cull is called outright because a grid already at 0 may not report
  // a scroll.
  pinned_.clear();
  releaseAll();
  updateBounds();
  scrollToTop();
  cull();
}

int CardGrid::rowCount() const {
  // Rounds up: 7 entries give 9 / 3 = 3 rows, none give 2 / 3 = 0.
  return static_cast<int>((entries_.size() + COLUMNS - 1) / COLUMNS);
}

// The scrolled height ends at the last row's bottom, whatever cards are made.
platform::Rectangle CardGrid::measureContent() {
  const int rows = rowCount();
  return {0, 0, VIEW_W, rows == 0 ? 0 : (rows - 1) * PITCH_Y + CARD_H};
}

void CardGrid::scrolled() { cull(); }

void CardGrid::cull() {
  // Adding or removing cards may report a scroll and come back here in the middle of the loops.
  if (culling_ || destroyed_ || !grid_) return;
  culling_ = true;
  // Row r spans [r * PITCH_Y, r * PITCH_Y + CARD_H] of the scrolled content.
  const double p = verticalScrollPosition();
  const int rows = rowCount();
  // With p = 200 and a view of 321, first is ceil(54 / 175) = 1 and last is floor(521 / 175) + 1 =
  // 3, if there are that many rows.
  const int first = std::max(0, static_cast<int>(std::ceil((p - CARD_H) / PITCH_Y)));
  const int last = std::min(rows - 1, static_cast<int>(std::floor((p + viewHeight()) / PITCH_Y)) + 1);
  const int lo = first * COLUMNS;
  const int hi = std::min(static_cast<int>(entries_.size()), (last + 1) * COLUMNS);
  bool changed = false;
  // Leaving cards are released first so that the loop below can reuse them.
  for (auto it = shown_.begin(); it != shown_.end();) {
    const int i = it->first;
    if ((i < lo || i >= hi) && !pinned_.count(i) && i != touchCard_) {
      it->second->removeFromParent();
      pool_.push_back(it->second);
      it = shown_.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  for (int i = lo; i < hi; ++i) {
    if (shown_.count(i)) continue;
    platform::DisplayObjectPtr card;
    if (pool_.empty()) {
      card = makeCard();
    } else {
      card = pool_.back();
      pool_.pop_back();
    }
    fillCard(*card, entries_[static_cast<std::size_t>(i)]);
    const auto at = cellAt(i);
    card->setPosition(at.x, at.y);
    grid_->addChild(card);
    shown_[i] = card;
    changed = true;
  }
  culling_ = false;
  if (changed) shownChanged();
}

void CardGrid::releaseAll() {
  for (auto& [i, card] : shown_) {
    if (i == touchCard_ && !held_) {
      card->setVisible(false);
      held_ = card;
      continue;
    }
    card->removeFromParent();
    pool_.push_back(card);
  }
  // The index is void now, but touchId_ stays so that onTouch still waits for this touch's end.
  touchCard_ = -1;
  const bool changed = !shown_.empty();
  shown_.clear();
  if (changed) shownChanged();
}

int CardGrid::indexOf(const DisplayObject* card) const {
  for (const auto& [i, c] : shown_)
    if (c.get() == card) return i;
  return -1;
}

void CardGrid::pin(const DisplayObject* card) {
  if (const int i = indexOf(card); i >= 0) pinned_.insert(i);
}

bool CardGrid::isTap(const platform::Touch& t) const {
  return t.phase == TouchPhase::Ended && !touchDragged() && !touchCaught() &&
         !platform::ui::TouchClaims::isClaimed(t.id);
}

void CardGrid::onTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  if (touchId_ < 0) {
    const platform::Touch* t = te->getTouch(this, TouchPhase::Began);
    if (!t) return;
    touchId_ = t->id;
    touchCard_ = -1;
    // Climbs from the touched object to the shown card around it; a touch between cards leaves -1.
    for (const DisplayObject* o = t->target; o && touchCard_ < 0; o = o->parent()) touchCard_ = indexOf(o);
    return;
  }
  for (const platform::Touch* t : te->getTouches(this))
    if (t->id == touchId_ && t->phase == TouchPhase::Ended) {
      touchId_ = touchCard_ = -1;
      if (held_) {
        held_->removeFromParent();
        // releaseAll hid the card, and a pooled card must come out visible.
        held_->setVisible(true);
        pool_.push_back(std::exchange(held_, nullptr));
      }
      cull();
    }
}

void CardGrid::destroy() {
  if (destroyed_) return;
  // Moves the shown cards into the pool, so one loop disposes of them all; a held card joins them
  // below.
  releaseAll();
  destroyed_ = true;
  if (held_) pool_.push_back(std::exchange(held_, nullptr));
  for (auto& card : pool_) card->dispose();
  pool_.clear();
  entries_.clear();
  pinned_.clear();
  removeFromParent(true);
}

}  // namespace modules::biwuchang
