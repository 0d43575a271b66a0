/*
 * Counts handled tables and shows their share of the maximum as the width of a strip. setProgress
 * adds one step, complete jumps to the end and restart returns to zero, all redrawn through
 * layout. The completion message goes out from whichever of the first two reaches the end first.
 */
#include "modules/start/logic/DataLoadingBar.h"

#include <algorithm>

#include "core/MessageManager.h"

namespace modules::start::logic {

// A maximum below 1 becomes 1, which keeps stripWidth from dividing by zero.
DataLoadingBar::DataLoadingBar(int maximum, platform::TexturePtr bg, platform::TexturePtr val)
    : maximum_(std::max(1, maximum)) {
  setTouchable(false);
  bg_ = std::make_shared<platform::Image>(bg);
  addChild(bg_);
  strip_ = std::make_shared<platform::Image>(val);
  strip_->setVisible(false);
  addChild(strip_);
  // The strip sits centred in the background.
  const double bw = bg ? bg->width() : STRIP_WIDTH;
  const double bh = bg ? bg->height() : 0;
  const double vh = val ? val->height() : 0;
  strip_->setPosition((bw - STRIP_WIDTH) / 2, (bh - vh) / 2);
}

// 10 of 40 steps give 529 * 10 / 40 = 132.25; steps beyond the maximum leave the strip full.
double DataLoadingBar::stripWidth() const { return STRIP_WIDTH * std::min(steps_, maximum_) / maximum_; }

void DataLoadingBar::layout() {
  strip_->setVisible(steps_ > 0);
  const double h = strip_->texture() ? strip_->texture()->height() : 0;
  strip_->setSize(stripWidth(), h);
}

void DataLoadingBar::setProgress() {
  ++steps_;
  layout();
  if (steps_ == maximum_ && !completed_) {
    // Set before the dispatch, so a listener that calls complete() does not send the message
    // twice.
    completed_ = true;
    core::MessageManager::dispatch(LOADING_COMPLATE);
  }
}

void DataLoadingBar::complete() {
  if (completed_) return;
  steps_ = maximum_;
  layout();
  completed_ = true;
  core::MessageManager::dispatch(LOADING_COMPLATE);
}

void DataLoadingBar::restart() {
  if (completed_) return;
  steps_ = 0;
  layout();
}

}  // namespace modules::start::logic
