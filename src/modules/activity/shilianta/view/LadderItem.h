#pragma once
// One floor of the ladder: its step, the pedestal and the figure. A touch on the figure starts the
// floor's battle when it is the next floor and the run allows it.
#include <memory>
#include <string>

#include "modules/activity/shilianta/model/TowerFloor.h"
#include "modules/activity/shilianta/view/LadderEnemy.h"
#include "platform/display/Image.h"

namespace modules::activity::shilianta {

class LadderItem : public platform::Sprite {
 public:
  LadderItem();
  // "SLT_S6" (odd floors) or "SLT_S7" (even floors).
  void setData(const std::string& stepName);
  void setObjData(const TowerFloor& floor, int number, bool isPlayer);

  const TowerFloor& floorData() const { return floor_; }
  int number() const { return number_; }
  platform::ImagePtr step, pedestal;
  std::shared_ptr<LadderEnemy> enemy;

 private:
  void onTouch(platform::Event& e);
  void startFight();

  TowerFloor floor_;
  int number_ = -1;
};

}  // namespace modules::activity::shilianta
