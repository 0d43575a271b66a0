#include "modules/fight/Fight.h"

#include "core/MessageManager.h"
#include "core/ModuleName.h"

namespace modules::fight {

Fight::Fight() : core::Module(core::ModuleName::FIGHT) {
  core::MessageManager::addListener(FIGHT_EXIT, core::MsgFunc(this, &Fight::onExit));
}

Fight::~Fight() { core::MessageManager::removeListener(FIGHT_EXIT, core::MsgFunc(this, &Fight::onExit)); }

void Fight::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  resLoadCallback(1);
}

void Fight::onExit(const platform::Args&) {
  ++exits_;
  hide();
}

}  // namespace modules::fight
