#include "modules/role/ui/RoleUI.h"

#include "core/MessageManager.h"
#include "platform/display/Event.h"

namespace modules::role {

RoleUI::RoleUI() { addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &RoleUI::onAdded)); }

void RoleUI::onAdded(platform::Event&) {
  if (announced_) return;
  announced_ = true;
  core::MessageManager::dispatch(SHOW_COMPLEATE);
}

}  // namespace modules::role
