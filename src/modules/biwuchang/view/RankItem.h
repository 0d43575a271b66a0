#pragma once
// One of the top three: rank badge, head, name plate and camp mark.
#include <memory>

#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::biwuchang {

class RankItem : public platform::Sprite {
 public:
  RankItem();
  void setData(const platform::Value& entry);

  platform::Value data;
  platform::ImagePtr rankNo, nameBg, camp;
  common::TeamHeadBoxPtr head;
  common::GameTextPtr nameText;
};

// "side1" / "side2" for the camps "1" and "2", null otherwise.
platform::ImagePtr campMark(const platform::Value& faction, double x, double y);

}  // namespace modules::biwuchang
