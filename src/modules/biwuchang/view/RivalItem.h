#pragma once
// A rival card of 115 x 146: portrait, quality frame, foe and rank badges, level, name and camp.
// The whole rectangle takes touches as the card; its parts never do.
#include <memory>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/value/Value.h"

namespace modules::biwuchang {

class RivalItem : public platform::Sprite {
 public:
  static constexpr double WIDTH = 115, HEIGHT = 146;

  RivalItem();
  // The user id a rival record stands for (0 when it has none).
  static int userIdOf(const platform::Value& rival);
  void setData(const platform::Value& rival);
  platform::DisplayObject* hitTest(platform::Point local) override;

  // The rival's user id (0 when the record has none).
  int roleId = 0;
  platform::Value data;
  platform::ImagePtr head, foe, rankNo, levelBg, camp;
  std::shared_ptr<platform::NineSliceImage> frame;
  common::GameTextPtr rankText, levelText, nameText;

 private:
  void dropParts();
};

}  // namespace modules::biwuchang
