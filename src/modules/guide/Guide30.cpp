/*
 * Walls off the screen around one opening at a time, first on home, then on the lottery. create
 * ends an earlier tour, listens for LOTTERY_RES and reaches homeWalls at once or on the next
 * mod_show; homeWalls sets the wait that brings lotteryWalls.
 */
#include "modules/guide/Guide30.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"

namespace modules::guide {

std::shared_ptr<Guide30> Guide30::create() {
  if (mySp) {
    auto old = mySp;
    old->end();
  }
  auto tour = std::shared_ptr<Guide30>(new Guide30());
  mySp = tour;
  tour->standOn(core::Layer3DManager::getInstance().NavLayer);
  tour->hear(events::ModuleMsgEvent::LOTTERY_RES, [t = tour.get()](const platform::Value&) { t->end(); });
  auto current = core::ModuleManager::getCurrentModule();
  if (current && current->Name() == core::ModuleName::HOME && current->isShow()) tour->homeWalls();
  else tour->waitShow([t = tour.get()] { t->homeWalls(); });
  return tour;
}

void Guide30::homeWalls() {
  waitShow([this] { lotteryWalls(); });
  addWall(0, 0, 640, 320);
  // Stops at x 500, leaving a gap of 140 by 100 points between y 320 and 420.
  addWall(0, 320, 500, 100);
  addWall(0, 420, 640, 540);
  placeRing(480, 280);
}

void Guide30::lotteryWalls() {
  clearWalls();
  clearTips();
  if (ring_) {
    ring_->removeFromParent(true);
    ring_.reset();
  }
  addWall(0, 0, 640, 200);
  addWall(200, 700, 440, 260);
  addWall(0, 810, 200, 150);
  setTip("元宝寻宝一次", "up", 140, 810);
  step = 1;
}

void Guide30::onEnd() {
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
