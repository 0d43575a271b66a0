/*
 * Shows the boss picture under its frame and shakes the whole box when it is hit. updateBoss()
 * records the rest position, so it has to run after the box is placed and before the first
 * quake(). A quake then runs on the frame loop, which calls onFrame() until the steps are used up
 * and the box is back at rest.
 */
#include "modules/activity/guangmingding/view/bosseffect/BossBox.h"

#include <cmath>
#include <string>

#include "core/LoopFrame.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "platform/runtime/Random.h"

namespace modules::activity::guangmingding {

BossBox::BossBox() {
  frame = gmdImage("headBorder");
  addChild(frame);
  hurtBorder = gmdImage("bossHurtBorder");
  hurtBorder->setWidth(291);
  hurtBorder->setHeight(344);
  hurtBorder->setVisible(false);
  addChild(hurtBorder);
  setPivotX(145);
  setPivotY(172);
}

void BossBox::updateBoss() {
  restX = x();
  restY = y();
  const int gate = GMDModel::getInstance().bossLayer;
  auto tex = GuangMingDing::assetManager().getTexture("boss" + std::to_string(gate));
  if (!boss) {
    boss = std::make_shared<platform::Image>(tex);
    boss->setName("boss");
    boss->setVisible(tex != nullptr);
    addChildAt(boss, 0);
    return;
  }
  if (tex) {
    boss->setTexture(tex);
    boss->setVisible(true);
  }
}

void BossBox::quake() {
  hurtBorder->setVisible(true);
  // A hit during a quake restarts the count but does not register with the loop again.
  steps = 0;
  if (quaking_) return;
  quaking_ = true;
  // Dated one step back, so the first frame already moves the box.
  lastStep_ = core::LoopFrame::runTime - QUAKE_STEP_MS;
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &BossBox::onFrame));
}

void BossBox::onFrame() {
  if (core::LoopFrame::runTime - lastStep_ < QUAKE_STEP_MS) return;
  lastStep_ = core::LoopFrame::runTime;
  if (steps < QUAKE_STEPS) {
    auto& rnd = platform::Random::instance();
    // Offsets are whole pixels from 0 to 6, added to the rest position and not to the current one,
    // so the box cannot drift.
    const double dx = std::floor(rnd.next() * 7);
    const double dy = std::floor(rnd.next() * 7);
    setPosition(restX + dx, restY + dy);
    ++steps;
    return;
  }
  hurtBorder->setVisible(false);
  setPosition(restX, restY);
  stopQuake();
}

void BossBox::stopQuake() {
  quaking_ = false;
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &BossBox::onFrame));
}

void BossBox::dispose() {
  // The loop's entry points to this object and has to go before it does.
  stopQuake();
  platform::Sprite::dispose();
}

}  // namespace modules::activity::guangmingding
