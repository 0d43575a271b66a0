#pragma once
// The figure on one ladder floor: the enemy with its number and flags, or the player's head.
#include <memory>

#include "modules/activity/shilianta/model/TowerFloor.h"
#include "modules/activity/shilianta/view/GateNums.h"
#include "modules/activity/shilianta/view/PlayerHead.h"
#include "modules/activity/shilianta/view/StarNums.h"
#include "platform/display/Image.h"

namespace modules::activity::shilianta {

class LadderEnemy : public platform::Sprite {
 public:
  LadderEnemy();
  void showEnemy(const TowerFloor& floor, int number);
  void showPlayerHead(const TowerFloor& floor, int number);

  platform::ImagePtr shadow, figure;
  std::shared_ptr<GateNums> nums;
  std::shared_ptr<StarNums> stars;
  std::shared_ptr<PlayerHead> head;
};

}  // namespace modules::activity::shilianta
