/*
 * Stands in for a popup by recording its disposal and leaving the alert layer by itself. Being
 * added to the stage starts a per-frame callback, which counts passes and ends itself on the
 * second.
 */
#include "modules/fuben/view/grid/event/PendingPopup.h"

#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"

namespace modules::fuben {

PendingPopup::PendingPopup(const std::string& name) {
  setName(name);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &PendingPopup::onAdded));
}

void PendingPopup::onAdded(platform::Event& e) {
  // Ignores events whose target is another object, such as a child, which would restart the count.
  if (e.target() != this) return;
  passes_ = 0;
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &PendingPopup::leaveAlertLayer));
}

void PendingPopup::leaveAlertLayer() {
  // Not in the pass that put it there (a touch is handled before that pass's frame): the caller
  // sees it shown.
  if (++passes_ < 2) return;
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &PendingPopup::leaveAlertLayer));
  auto& layers = core::Layer3DManager::getInstance();
  // Under another parent it stays where it is; just the counting ends.
  if (parent() && layers.alertLayer() && parent() == layers.alertLayer().get())
    layers.removeToAlertLayer(shared_from_this());
}

void PendingPopup::dispose() {
  calls.push_back("dispose");
  // The callback may still be registered if disposal comes before the second pass.
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &PendingPopup::leaveAlertLayer));
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &PendingPopup::onAdded));
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
