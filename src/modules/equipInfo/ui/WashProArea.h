#pragma once
// The washed attribute lines of a piece, top to bottom in the string's order, each in the colour
// of its grade in the outlined face.
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::equipInfo {

class WashProArea : public platform::Sprite {
 public:
  static constexpr double LINE_H = 30;
  // The entries of `DataManager::getWashDataByData`.
  explicit WashProArea(const platform::Value& lines);
  std::vector<std::shared_ptr<platform::TextField>> _lines;
};

}  // namespace modules::equipInfo
