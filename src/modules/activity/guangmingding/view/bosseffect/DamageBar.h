#pragma once
// The camps' damage: camp 1's bar from the left, camp 2's after it, the arrow at the boundary and
// a share label per camp. Type 0 on the ready screen, 1 on the battle screen (looks the same).
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::activity::guangmingding {

class DamageBar : public platform::Sprite {
 public:
  static constexpr double WIDTH = 480;
  static constexpr double SPAN = 355;
  static constexpr double BAR_X = 60;

  explicit DamageBar(int type = 0);
  void setDamage(int camp1, int camp2);

  int type = 0;
  platform::ImagePtr zheng, xie, frame, hp1, hp2, arrow;
  common::GameTextPtr leftText, rightText;
};

}  // namespace modules::activity::guangmingding
