#pragma once
// The suit box of the equipment detail: the suit's name and worn count, and the 2- and 4-piece
// bonuses, lit while enough pieces are worn. A piece without a suit, or whose suit has no table
// row, shows "无套装".
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::equipInfo {

class SuitEquipArea : public platform::Sprite {
 public:
  static constexpr std::uint32_t LIT = 0xE60012, DARK = 0x2A2000;
  SuitEquipArea(const platform::Value& piece, const platform::Value& suitRow);

  // "id:value;id:value" as attribute name, "+", value (a fraction as a percentage), a blank each.
  static std::string bonusText(const platform::Value& text);

  std::shared_ptr<platform::TextField> _twoText, _fourText;
};

}  // namespace modules::equipInfo
