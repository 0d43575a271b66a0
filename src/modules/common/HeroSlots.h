#pragma once
// The eight slots of a hero's page (the role page and another player's): equipment kinds 1 to 4
// in the right column, manual kinds 5 to 8 in the left, 100 points apart from y 240.
#include <array>
#include <functional>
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
// Takes every box off (disposed) and empties the slots; `first` sees each box's plus mark before.
void clearSlotBoxes(EquipSlots& equip, ManualSlots& manuals,
                    const std::function<void(const platform::DisplayObjectPtr& sign)>& first = {});

// Where the move and passive boxes stand (100 wide, from y 600): either side of the attribute
// panel's hero-book and break buttons (x 295 to 385 with the panel at x 20), which they leave in
// view.
inline constexpr double MOVE_BOX_X = 160, PASSIVE_BOX_X = 390, SKILL_BOX_Y = 600;

// What the move and passive boxes show for `hero`: its move's row (null when none), and a copy of
// its passive's row marked as shown (type -2), so that the cached row stays as it is.
platform::Value moveRowOf(const platform::Value& hero);
platform::Value shownPassiveOf(const platform::Value& hero);

}  // namespace modules::common
