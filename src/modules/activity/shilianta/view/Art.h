#pragma once
// Texture lookups of the tower's screens: the tower store first, then the shared store.
#include <memory>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

platform::TexturePtr towerTex(const std::string& name);
platform::TexturePtr sharedTex(const std::string& name);
// An image of the tower texture (or the shared one of that name) at (x, y).
platform::ImagePtr towerImage(const std::string& name, double x = 0, double y = 0);

}  // namespace modules::activity::shilianta

namespace modules::activity::shilianta {
// A request to the game server (mod 4) with extra members.
void sendTower(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra = {});
// The bar of a request whose answer replaces a screen: 5000 ms, no spinner, no veil.
void showWaitBar();
void toast(const std::string& text);
}  // namespace modules::activity::shilianta
