#pragma once
// Texture lookups of the tower's screens: the tower store first, then the shared store.
#include <initializer_list>
#include <string>
#include <utility>

#include "modules/activity/shared/ActivitySupport.h"
#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

using shared::sharedTex;
using shared::showWaitBar;
using shared::toast;

platform::TexturePtr towerTex(const std::string& name);
// An image of the tower texture (or the shared one of that name) at (x, y).
platform::ImagePtr towerImage(const std::string& name, double x = 0, double y = 0);

// A request to the game server (mod 4) with extra members.
inline void sendTower(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra = {}) {
  shared::send(act, extra);
}

}  // namespace modules::activity::shilianta
