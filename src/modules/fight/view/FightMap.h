#pragma once
// The battlefield background: set up at each show, destroyed at the exit, when it lets go of the
// picture "fightMap". Keeps the calls it received.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fight {

class FightMap : public platform::Sprite {
 public:
  void initMap() { calls.emplace_back("initMap"); }
  void destroy();
  std::vector<std::string> calls;
};

}  // namespace modules::fight
