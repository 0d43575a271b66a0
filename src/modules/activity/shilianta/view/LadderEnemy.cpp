/*
 * Shows one ladder floor's occupant in one of two looks, enemy or player head, over the same
 * shadow, number and stars. The ladder reuses these objects for other floors, so showEnemy() and
 * showPlayerHead() each set the visibility and positions that the other one changes.
 */
#include "modules/activity/shilianta/view/LadderEnemy.h"

#include "modules/activity/shilianta/view/Art.h"

namespace modules::activity::shilianta {

LadderEnemy::LadderEnemy() {
  shadow = towerImage("SLT_S10", -60, -20);
  addChild(shadow);
  figure = towerImage("SLT_S9", -50, -132);
  addChild(figure);
  nums = std::make_shared<GateNums>();
  addChild(nums);
  stars = std::make_shared<StarNums>();
  addChild(stars);
}

void LadderEnemy::showEnemy(const TowerFloor& floor, int number) {
  figure->setVisible(true);
  if (head) head->setVisible(false);
  const bool one = floor.node_ico() == "1";
  const char* name = one ? "SLT_S8" : "SLT_S9";
  figure->setTexture(towerTex(name), true);
  figure->setName(name);
  // The two pictures need different offsets: with icon "1" the figure sits 30 lower and its number
  // 10 lower than with the other one.
  if (one) {
    figure->setPosition(-65, -102);
    nums->setPosition(35, -140);
  } else {
    figure->setPosition(-50, -132);
    nums->setPosition(35, -150);
  }
  stars->setPosition(-40, -30);
  nums->setTxt(std::to_string(number));
  stars->showNums(floor.star());
}

void LadderEnemy::showPlayerHead(const TowerFloor& floor, int number) {
  figure->setVisible(false);
  stars->setPosition(-45, -150);
  nums->setPosition(50, -160);
  // Built on first need, as few floors ever show the player; afterwards it is only hidden and
  // shown again.
  if (!head) {
    head = std::make_shared<PlayerHead>();
    head->setName("playerHead");
    addChild(head);
  }
  head->setPosition(-50, -116);
  head->setVisible(true);
  nums->setTxt(std::to_string(number));
  stars->showNums(floor.star());
}

}  // namespace modules::activity::shilianta
