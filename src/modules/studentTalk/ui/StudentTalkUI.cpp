/*
 * Sets up the shared disciple list for interaction, turns its row buttons into requests and asks
 * for the list again after a reply.
 */
#include "modules/studentTalk/ui/StudentTalkUI.h"

#include "events/ModuleMsgEvent.h"

namespace modules::studentTalk {

using events::ModuleMsgEvent;
using platform::Value;

// A user_status of 3 selects 8 as the first setting, any other value 9.
StudentTalkUI::StudentTalkUI(const Value& identity)
    : DiscipleListView({identity["user_status"].toInt() == 3 ? 8 : 9, "need_interflow_cool_time", false, false}) {
  setName("studentTalkUI");
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_TALK, core::MsgFunc(this, &StudentTalkUI::talkBack));
}

void StudentTalkUI::onRowButton(const common::HeroListBox& row, const std::string& sname) {
  if (sname != "type1" && sname != "type2") return;
  send(Value::object(
      {{"mod", 6}, {"act", 80}, {"interflow_id", row._heroData["user_id"]}, {"type", sname == "type1" ? 1 : 2}}));
}

// The reply itself is not read; the fresh list brings the new state.
void StudentTalkUI::talkBack(const platform::Args&) {
  if (!destroyed()) askList();
}

void StudentTalkUI::teardown() {
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_TALK, core::MsgFunc(this, &StudentTalkUI::talkBack));
}

}  // namespace modules::studentTalk
