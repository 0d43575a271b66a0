#pragma once
// The acupoint tooltip: the effect text of a held acupoint.
#include "modules/common/NodeParts.h"

namespace modules::bodily {

class BodilyProBox : public common::NodeTip {
 public:
  using NodeTip::NodeTip;
};

}  // namespace modules::bodily
