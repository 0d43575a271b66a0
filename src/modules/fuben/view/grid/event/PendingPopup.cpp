#include "modules/fuben/view/grid/event/PendingPopup.h"

#include "core/Layer3DManager.h"
#include "platform/anim/Juggler.h"

namespace modules::fuben {

PendingPopup::PendingPopup(const std::string& name) {
  setName(name);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &PendingPopup::onAdded));
}

void PendingPopup::onAdded(platform::Event& e) {
  if (e.target() != this) return;
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &PendingPopup::leaveAlertLayer), 0);
}

void PendingPopup::leaveAlertLayer() {
  auto& layers = core::Layer3DManager::getInstance();
  if (parent() && layers.alertLayer() && parent() == layers.alertLayer().get())
    layers.removeToAlertLayer(shared_from_this());
}

void PendingPopup::dispose() {
  calls.push_back("dispose");
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &PendingPopup::onAdded));
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
