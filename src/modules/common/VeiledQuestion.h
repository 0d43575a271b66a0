#pragma once
// A yes/no question over a dark veil: the veil (640 x 960, black at 0.7) and a type-3
// `PublicAlert` with the question, centred, both added to `layer`. The caller locks what else
// must not take touches, and takes both away when the question is answered.
#include <string>

#include "modules/common/PublicAlert.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Quad.h"

namespace modules::common {

struct VeiledQuestion {
  platform::QuadPtr veil;
  PublicAlertPtr alert;
};

VeiledQuestion askUnderVeil(platform::DisplayObjectContainer& layer, const std::string& question,
                            const platform::EventListener& onOk, const platform::EventListener& onClose);
// The same with the bottom HUD covered too; the caller uncovers it (`coverHud(false)`).
VeiledQuestion askOverHud(platform::DisplayObjectContainer& layer, const std::string& question,
                          const platform::EventListener& onOk, const platform::EventListener& onClose);

}  // namespace modules::common
