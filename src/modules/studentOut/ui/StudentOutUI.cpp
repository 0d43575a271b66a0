/*
 * Ties the shared disciple list to the release request: a row's button sends that row's user_id,
 * and the reply, whatever it says, makes the list be asked again.
 */
#include "modules/studentOut/ui/StudentOutUI.h"

#include "events/ModuleMsgEvent.h"

namespace modules::studentOut {

using events::ModuleMsgEvent;
using platform::Value;

StudentOutUI::StudentOutUI() : DiscipleListView({6, "need_time", true, true}) {
  setName("studentOutUI");
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_OUT, core::MsgFunc(this, &StudentOutUI::outBack));
}

void StudentOutUI::onRowButton(const common::HeroListBox& row, const std::string&) {
  send(Value::object({{"mod", 6}, {"act", 79}, {"apprentice_id", row._heroData["user_id"]}}));
}

void StudentOutUI::outBack(const platform::Args&) {
  if (!destroyed()) askList();
}

// Takes off the listener set in the constructor; the registration names this object, so it must
// not outlive it.
void StudentOutUI::teardown() {
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_OUT, core::MsgFunc(this, &StudentOutUI::outBack));
}

}  // namespace modules::studentOut
