#pragma once
// Which texts and controls of the screen under the HUD a HUD picture covers: every visible text
// and control on the scene and UI layers (the part a scroll list or mask leaves in view, inside
// the design space) measured in stage space against every visible picture of the HUD.
#include <string>
#include <vector>

#include "platform/display/Geom.h"
#include "platform/display/Stage.h"

namespace testsupport {

struct HudCovering {
  std::string object;  // the text in quotes, or the control's display name or class
  platform::Rectangle bounds;
  std::string piece;  // the HUD picture's texture name
  double area = 0;    // covered points
};

// Empty when the HUD is not on the stage.
std::vector<HudCovering> hudCoverings(platform::Stage& stage);
// One line per covering, prefixed with the screen's name.
std::vector<std::string> hudCoverLines(platform::Stage& stage, const std::string& screen);

}  // namespace testsupport
