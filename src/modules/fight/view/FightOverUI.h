#pragma once
// The result panel on the alert layer: the victory or defeat page, replay and close. Until the
// panel itself exists it keeps the calls it received.
#include <string>
#include <vector>

#include "core/View.h"

namespace modules::fight {

class FightOverUI : public core::View {
 public:
  FightOverUI() { setName("fightOverUI"); }
  void show() { calls.emplace_back("show"); }
  void clear() { calls.emplace_back("clear"); }
  std::vector<std::string> calls;
};

}  // namespace modules::fight
