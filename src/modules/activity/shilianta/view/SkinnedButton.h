#pragma once
// The tower's captioned buttons: "globalBtn4" at rest and "globalBtn5" only while a finger is down
// on the button. A caption too wide for the skin is made smaller to stand on one line.
#include <string>

#include "modules/common/ButtomItem.h"

namespace modules::activity::shilianta {

common::ButtomItemPtr skinnedButton(double x, double y, const std::string& caption);

}  // namespace modules::activity::shilianta
