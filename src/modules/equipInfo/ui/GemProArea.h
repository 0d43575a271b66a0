#pragma once
// The inlaid gem lines of a piece, in the string's order, in red.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::equipInfo {

class GemProArea : public platform::Sprite {
 public:
  static constexpr double LINE_H = 30;
  static constexpr std::uint32_t COLOR = 0xE60012;
  // The entries of `DataManager::getGemDataByData`.
  explicit GemProArea(const platform::Value& lines);

  // A value below 1 as a percentage with exactly two decimals, rounded half up on the value's
  // decimal digits (0.00125 -> "0.13%", where the binary product would give 0.12); any other
  // value as stored.
  static std::string valueText(const platform::Value& val);

  std::vector<std::shared_ptr<platform::TextField>> _lines;
};

}  // namespace modules::equipInfo
