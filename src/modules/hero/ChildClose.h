#pragma once
// The step a host runs when its view's child page closes: the child module named by the view's
// `_enterModName` is destroyed and the name emptied.
#include <string>

#include "core/ModuleManager.h"

namespace modules::hero {

// True when there was a child to close.
inline bool closeChild(std::string& enterModName) {
  if (enterModName.empty()) return false;
  const std::string name = enterModName;
  enterModName.clear();
  if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
  return true;
}

}  // namespace modules::hero
