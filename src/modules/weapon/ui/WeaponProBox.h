#pragma once
// The node tooltip of the divine weapon: the held node's effect text.
#include "modules/common/NodeParts.h"

namespace modules::weapon {

class WeaponProBox : public common::NodeTip {
 public:
  using NodeTip::NodeTip;
};

}  // namespace modules::weapon
