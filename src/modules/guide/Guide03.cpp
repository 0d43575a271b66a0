/*
 * Shows one tip box with a hand for a floor cell and takes it down on a touch. The three public
 * steps share step, which fills and places the box, then clears the slot and reports at once,
 * without waiting for the touch. Touch and dispose both lead to end, which runs once and leaves
 * the alert layer only if the tip has a parent.
 */
#include "modules/guide/Guide03.h"

#include <algorithm>

#include "core/Layer3DManager.h"
#include "modules/guide/GuideLines.h"
#include "modules/guide/GuideNames.h"
#include "modules/guide/GuideReport.h"
#include "modules/guide/GuideSlots.h"
#include "platform/display/TouchEvent.h"
#include "platform/value/Value.h"

namespace modules::guide {

Guide03::Guide03() {
  setName(names::GUIDE03);
  talk_ = std::make_shared<common::guide::GuideTalk>();
  hand_ = std::make_shared<common::guide::FingerMc>();
  hand_->setTouchable(false);
  talk_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Guide03::onTouch));
}

Guide03::~Guide03() = default;

void Guide03::stepOne(double cellY) { step(1, cellY); }
void Guide03::stepTwo(double cellY) { step(2, cellY); }
void Guide03::stepThree(double cellY) { step(3, cellY); }

// The first case holds for cellY under 281. With a box 250 high, cellY 100 gives min(500, 710) =
// 500, and cellY 300 gives max(349, 0) = 349. The limits stop the first case at a bottom edge of
// 960 and the second at a top edge of 0.
double Guide03::boxY(double cellY, double boxHeight) {
  if (480 > cellY + 199) return std::min(cellY + 400, 960 - boxHeight);
  return std::max(cellY - boxHeight + 299, 0.0);
}

void Guide03::step(int slot, double cellY) {
  const auto& line = GuideLines::floorTips()[static_cast<std::size_t>(slot - 1)];
  talk_->talk(line.text, line.speaker);
  // Measured after talk, so the height is that of the box with this tip's text.
  talk_->setPosition((640 - common::guide::GuideTalk::WIDTH) / 2, boxY(cellY, talk_->getBounds(talk_.get()).height));
  addChild(talk_);
  hand_->setPosition(talk_->x() + HAND_DX, talk_->y() + HAND_DY);
  addChild(hand_);
  GuideSlots::clear(static_cast<std::size_t>(slot));
  // Reports are numbered one past the slot: step 1 is the walk into the dungeon.
  report(slot + 1);
}

void Guide03::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || ended_ || !te->getTouch(talk_.get(), platform::TouchPhase::Ended)) return;
  auto self = shared();
  end();
}

void Guide03::end() {
  if (ended_) return;
  ended_ = true;
  talk_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Guide03::onTouch));
  talk_->removeFromParent(true);
  hand_->removeFromParent(true);
  if (parent()) core::Layer3DManager::getInstance().removeToAlertLayer(shared());
}

void Guide03::dispose() {
  end();
  platform::Sprite::dispose();
}

}  // namespace modules::guide
