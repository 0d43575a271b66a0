#pragma once
// The eight slots of a hero's page (the role page and another player's): equipment kinds 1 to 4
// in the right column, manual kinds 5 to 8 in the left, 90 points apart from y 240.
#include <array>
#include <memory>

#include "modules/common/EquipBox.h"
#include "platform/display/DisplayObject.h"
#include "platform/value/Value.h"

namespace modules::common {

using EquipSlots = std::array<std::shared_ptr<EquipBox>, 4>;
using ManualSlots = std::array<std::shared_ptr<GestBox>, 4>;

// The box of slot `kind` (1 to 8) showing `worn` (null when empty), with the plus mark when
// `sign`, placed in its column and kept in `equip` or `manuals`. The caller listens and adds it.
platform::DisplayObjectPtr makeSlotBox(int kind, const platform::Value& worn, bool sign, EquipSlots& equip,
                                       ManualSlots& manuals);

}  // namespace modules::common
