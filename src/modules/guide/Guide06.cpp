#include "modules/guide/Guide06.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideHud.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ItemListBox.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Button.h"

namespace modules::guide {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;

namespace {

// The row button that holds the touched picture, or null: only a picture inside a button of an
// item row counts.
const platform::DisplayObject* rowButtonOf(const platform::DisplayObject* target) {
  if (!dynamic_cast<const platform::Image*>(target)) return nullptr;
  const platform::DisplayObject* button = nullptr;
  for (auto* p = target->parent(); p; p = p->parent()) {
    if (!button && (dynamic_cast<const common::ButtomItem*>(p) || dynamic_cast<const platform::ui::Button*>(p)))
      button = p;
    else if (button && dynamic_cast<const common::ItemListBox*>(p))
      return button;
  }
  return nullptr;
}

}  // namespace

Guide06::Guide06() {
  step = 1;
  wall(640, 320, 0, 0, 0.7);
  tip("一键强化所有装备", "top", 470, 550);
  wall(640, SPOT_Y, 0, 0, 0);
  wall(640, 300, 0, 530, 0);
  wall(SPOT_X, 47, 0, SPOT_Y, 0);
  wall(65, 47, SPOT_X + SPOT_W, SPOT_Y, 0);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &Guide06::onAdded));
}

std::shared_ptr<Guide06> Guide06::create() {
  if (auto old = mySp) old->guideOver();
  mySp = std::make_shared<Guide06>();
  return mySp;
}

void Guide06::onAdded(platform::Event&) {
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &Guide06::onAdded));
  if (over_ || picture_ != 1) return;
  GuideHud::lock();
  GuideHud::removeLight();
  watchStage(true);
}

void Guide06::watchStage(bool on) {
  const platform::EventListener l(this, &Guide06::onStageTouch);
  if (auto s = watched_.lock()) s->removeEventListener(platform::TouchEvent::TOUCH, l);
  watched_.reset();
  if (!on || !stage()) return;
  watched_ = stage()->shared();
  if (auto s = watched_.lock()) s->addEventListener(platform::TouchEvent::TOUCH, l);
}

void Guide06::onStageTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || picture_ != 1) return;
  for (const auto& t : te->touches()) {
    if (t.phase != platform::TouchPhase::Ended) continue;
    const auto* button = rowButtonOf(t.target);
    const auto s = watched_.lock();
    if (!button || !s) continue;
    // Began on the button is not enough: the touch must end on it too.
    if (!button->getBounds(s.get()).contains(t.globalX, t.globalY)) continue;
    picture_ = 2;
    watchStage(false);
    GuideHud::unlock();
    clearPieces();
    layBottomWall();
    wall(640, 860, 0, 0, 0);
    MessageManager::addListener(ModuleMsgEvent::GUIDE_STRONG_END, MsgFunc(this, &Guide06::onStrongEnd));
    return;
  }
}

void Guide06::onStrongEnd(const platform::Args&) {
  if (picture_ == 2) guideOver();
}

void Guide06::guideOver() {
  if (over_) return;
  over_ = true;
  const auto keep = shared();
  step = 0;
  watchStage(false);
  MessageManager::removeListener(ModuleMsgEvent::GUIDE_STRONG_END, MsgFunc(this, &Guide06::onStrongEnd));
  takeDown();
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
