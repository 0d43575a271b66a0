#include "modules/fight/objects/FightControl.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::fight {

FightControl::FightControl() {
  core::MessageManager::addListener(events::ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                                    core::MsgFunc(this, &FightControl::onControlStatus));
}

FightControl::~FightControl() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                                       core::MsgFunc(this, &FightControl::onControlStatus));
}

void FightControl::start() { calls.emplace_back("start"); }
void FightControl::stop() { calls.emplace_back("stop"); }
void FightControl::clear() { calls.emplace_back("clear"); }

void FightControl::onControlStatus(const platform::Args& a) {
  state_ = a.empty() ? 0 : a[0].toInt();
  calls.push_back("state " + std::to_string(state_));
}

}  // namespace modules::fight
