#include "modules/guide/Guide05.h"

#include <utility>

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideHud.h"

namespace modules::guide {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;

Guide05::Guide05() {
  step = 1;
  GuideHud::lock();
  // The portrait's corner (140 x 100) stays open, and the locked HUD below 820.
  wall(500, 100, 140, 0, 0.7);
  wall(640, 720, 0, 100, 0.7);
  tip("进入冲穴", "top", 140, 100);
  listen(true);
}

std::shared_ptr<Guide05> Guide05::create() {
  if (auto old = mySp) old->guideOver();
  mySp = std::make_shared<Guide05>();
  return mySp;
}

void Guide05::listen(bool on) {
  const std::pair<const char*, void (Guide05::*)(const platform::Args&)> events[] = {
      {ModuleMsgEvent::GUIDE_BODIY, &Guide05::onBodiy},
      {ModuleMsgEvent::GUIDE_BODIY_STEP, &Guide05::onBodiyStep},
      {ModuleMsgEvent::GUIDE_BODIY_END, &Guide05::onBodiyEnd}};
  for (const auto& [id, fn] : events) {
    if (on) MessageManager::addListener(id, MsgFunc(this, fn));
    else MessageManager::removeListener(id, MsgFunc(this, fn));
  }
}

void Guide05::onBodiy(const platform::Args&) {
  if (step != 1) return;
  MessageManager::removeListener(ModuleMsgEvent::GUIDE_BODIY, MsgFunc(this, &Guide05::onBodiy));
  step = 2;
  clearPieces();
  GuideHud::lock();
  // The role information's "信息" tab and its close mark.
  wall(143, 60, 0, 121, 0.2);
  wall(75, 60, 565, 121, 0.2);
}

void Guide05::onBodiyStep(const platform::Args&) {
  if (step != 2) return;
  MessageManager::removeListener(ModuleMsgEvent::GUIDE_BODIY_STEP, MsgFunc(this, &Guide05::onBodiyStep));
  step = 3;
  GuideHud::unlock();
  // No blocker above the wall: the meridian page stays usable.
  layBottomWall();
}

void Guide05::onBodiyEnd(const platform::Args&) {
  if (step == 3) guideOver();
}

void Guide05::guideOver() {
  if (over_) return;
  over_ = true;
  const auto keep = shared();
  listen(false);
  takeDown();
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
