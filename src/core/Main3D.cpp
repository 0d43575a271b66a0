/*
 * Delays building the layers until the first placement on the stage; unsubscribing first keeps
 * later placements from building them again.
 */
#include "core/Main3D.h"

#include "core/Layer3DManager.h"

namespace core {

Main3D::Main3D() {
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &Main3D::onAddedToStage));
}

void Main3D::onAddedToStage(platform::Event&) {
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &Main3D::onAddedToStage));
  Layer3DManager::getInstance().createViewLayer(*this);
}

}  // namespace core
