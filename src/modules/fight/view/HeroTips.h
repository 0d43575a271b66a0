#pragma once
// The fighter info card shown while a card is held. Keeps the calls it received.
#include <string>
#include <vector>

#include "modules/fight/vo/HeroVo.h"

namespace modules::fight {

class HeroTips {
 public:
  static HeroTips& getInstance();
  void show(const HeroVoPtr& hero) { calls.push_back("show " + std::to_string(hero ? hero->id : 0)); }
  void hide() { calls.emplace_back("hide"); }
  std::vector<std::string> calls;

 private:
  HeroTips() = default;
};

}  // namespace modules::fight
