#pragma once
// The fighters' layer; the cards join it when they exist. Keeps the calls it received.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fight {

class HeroLayer : public platform::Sprite {
 public:
  void destroy() { calls.emplace_back("destroy"); }
  std::vector<std::string> calls;
};

}  // namespace modules::fight
