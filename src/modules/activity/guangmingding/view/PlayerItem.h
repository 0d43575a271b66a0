#pragma once
// One opponent of the player list: head background, head, name plate, camp badge and, for one
// already beaten, the win flag. A tap fights the opponent (after buying an attempt when none is
// left).
#include <memory>

#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class PlayerItem : public platform::Sprite {
 public:
  PlayerItem();
  void setData(const platform::Value& record);
  void dispose() override;

  int pkUserId = 0;
  int status = 0;
  platform::ImagePtr headBg, nameBg, side, winFlag;
  std::shared_ptr<common::TeamHeadBox> head;
  common::GameTextPtr nameText;

 private:
  void onTouch(platform::Event& e);
  void fight();

  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
