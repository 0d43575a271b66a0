#pragma once
// Texture lookups of the boss event's screens (the event's store first, then the shared store),
// its requests and the small helpers its screens share.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "modules/activity/shared/ActivitySupport.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

using shared::fightOnScreen;
using shared::hideLoadingBar;
using shared::sharedTex;
using shared::showWaitBar;
using shared::toast;

platform::TexturePtr gmdTex(const std::string& name);
// An image of the event texture (or the shared one of that name) at (x, y), named after it.
platform::ImagePtr gmdImage(const std::string& name, double x = 0, double y = 0);

// A request to the game server (mod 4) with extra members.
inline void sendGmd(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra = {}) {
  shared::send(act, extra);
}
void showLoadingBar();
// A button of skins "globalBtn4" (up) and "globalBtn5" (down), its caption in the event's face and
// yellow at `size`, pivoted at the skin's horizontal middle.
platform::ui::ButtonPtr captionButton(const std::string& name, const std::string& caption, int size);
// The role's yuanbao and vouchers, each as a whole number.
long long roleYuanbao();

}  // namespace modules::activity::guangmingding

namespace platform {
class DisplayObject;
}

namespace modules::activity::guangmingding {
// Scales the object to 1.1 in 0.5 s, back to 1 in 0.5 s, and again, until stopPulse (or its end).
void startPulse(const std::shared_ptr<platform::DisplayObject>& obj);
void stopPulse(const platform::DisplayObject* obj);
bool pulsing(const platform::DisplayObject* obj);
}  // namespace modules::activity::guangmingding
