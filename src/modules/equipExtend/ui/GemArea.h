#pragma once
// The small gem icons beside a piece: 30 x 30, two to a row, 35 apart, in the order of the
// piece's gem string.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::equipExtend {

class GemArea : public platform::Sprite {
 public:
  static constexpr double ICON = 30, STEP = 35;
  // gems: a parsed gem string (`getGemDataByData`); anything else shows none.
  void setData(const platform::Value& gems);
};

}  // namespace modules::equipExtend
