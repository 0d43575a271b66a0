#pragma once
// The opponents of the battle screen. Filled by the player-fight work; shows nothing yet.
#include "core/View.h"

namespace modules::activity::guangmingding {

class PlayerList : public core::View {};

}  // namespace modules::activity::guangmingding
