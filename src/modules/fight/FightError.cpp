/*
 * Lets a battle reply pass unless its err has text; null and "" both count as success, so callers
 * can test the result directly.
 */
#include "modules/fight/FightError.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/PublicMsgBox.h"

namespace modules::fight {

bool FightError::parseError(const platform::Value& reply) {
  const platform::Value err = reply["err"];
  if (err.isNullish() || err.toText().empty()) return true;
  common::PublicMsgBox::send(err.toText());
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
  return false;
}

}  // namespace modules::fight
