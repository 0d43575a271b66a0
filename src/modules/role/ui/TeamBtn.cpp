/*
 * Stacks a background, one marker per recognised slot code and a light that the first valid
 * setLight creates and later calls only move. indexOf gives the index shared by POS_ID and
 * POS_NUMBER: code 22 is index 2, so its marker sits at (25, 36).
 */
#include "modules/role/ui/TeamBtn.h"

#include "modules/common/KitSupport.h"

namespace modules::role {

TeamBtn::TeamBtn(const std::vector<int>& occupied) {
  _bg = common::kit::image("teamBtn");
  addChild(_bg);
  for (int code : occupied) {
    const int i = indexOf(code);
    if (i < 0) continue;
    auto mark = common::kit::image("full");
    mark->setPosition(POS_NUMBER[i][0], POS_NUMBER[i][1]);
    addChild(mark);
    _full.push_back(mark);
  }
}

int TeamBtn::indexOf(int code) {
  for (std::size_t i = 0; i < POS_ID.size(); ++i)
    if (POS_ID[i] == code) return static_cast<int>(i);
  return -1;
}

void TeamBtn::setLight(int code) {
  const int i = indexOf(code);
  if (i < 0) return;
  if (!_light) {
    _light = common::kit::image("light");
    addChild(_light);
  }
  _light->setPosition(POS_NUMBER[i][0], POS_NUMBER[i][1]);
}

}  // namespace modules::role
