/*
 * Builds the list of module names from the shared name table and restores the two names that can
 * change at run time.
 */
#include "core/ModuleName.h"

namespace core {

std::vector<std::pair<std::string, std::string>> ModuleName::all() {
  std::vector<std::pair<std::string, std::string>> out = {
#define JH_X(name, value) {#name, value},
      JH_MODULE_NAMES(JH_X)
#undef JH_X
  };
  out.emplace_back("RECHARGE", RECHARGE);
  out.emplace_back("CARD", CARD);
  return out;
}

void ModuleName::resetVariables() {
  RECHARGE = "recharge.Recharge";
  CARD = "card.Card";
}

}  // namespace core
