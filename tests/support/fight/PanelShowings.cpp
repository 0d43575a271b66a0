/*
 * Listens for ADDED on the alert layer from construction to destruction and counts the events
 * whose target is a FightOverUI.
 */
#include "support/fight/PanelShowings.h"

#include "core/Layer3DManager.h"
#include "modules/fight/view/FightOverUI.h"
#include "platform/display/Event.h"

namespace testsupport {

PanelShowings::PanelShowings() {
  // The lambda shares ownership of the counter and does not capture this.
  listener_ = platform::EventListener::anonymous([n = count_](platform::Event& e) {
    if (dynamic_cast<modules::fight::FightOverUI*>(e.target())) ++*n;
  });
  const auto& alerts = core::Layer3DManager::getInstance().alertLayer();
  if (!alerts) return;
  layer_ = alerts;
  alerts->addEventListener(platform::Event::ADDED, listener_);
}

PanelShowings::~PanelShowings() {
  if (auto l = layer_.lock()) l->removeEventListener(platform::Event::ADDED, listener_);
}

}  // namespace testsupport
