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

// Where the attribute panel and the move and passive boxes stand. Under the card (its frame ends
// at y 592) there is no room for a row of boxes above the panel (190 high): the panel's foot must
// stay above the HUD's adventure button (from y 845). So the panel stands at the left, its plate
// from y 635, and the two boxes (100 x 100) one above the other to its right, clear of the
// panel's hero-book and break buttons (up to x 385) and of the mini-map (from x 530).
inline constexpr double PRO_BOX_X = 20, PRO_BOX_Y = 640;
inline constexpr double SKILL_BOX_X = 395, MOVE_BOX_Y = 600, PASSIVE_BOX_Y = 710;

// What the move and passive boxes show for `hero`: its move's row (null when none), and a copy of
// its passive's row marked as shown (type -2), so that the cached row stays as it is.
platform::Value moveRowOf(const platform::Value& hero);
platform::Value shownPassiveOf(const platform::Value& hero);

}  // namespace modules::common
