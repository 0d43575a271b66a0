#pragma once
// The battlefield background: set up at each show, destroyed at the exit, when it lets go of the
// picture "fightMap". Keeps the calls it received.
#include <string>
#include <vector>

#include "core/View.h"

namespace modules::fight {

class FightMap : public core::View {
 public:
  void initMap() { calls.emplace_back("initMap"); }
  void destroy() override;
  std::vector<std::string> calls;
};

}  // namespace modules::fight
