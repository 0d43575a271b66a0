#pragma once
// What the boss event's and the tower's screens share: texture lookups in a module's own store
// before the shared one, requests of mod 4, the wait bar and the battle-on-screen test.
#include <initializer_list>
#include <string>
#include <utility>

#include "core/CustomAssetManager.h"
#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::activity::shared {

platform::TexturePtr sharedTex(const std::string& name);
// The texture of the module's store, or the shared one of that name.
platform::TexturePtr storeTex(const core::CustomAssetManager& store, const std::string& name);
// An image of storeTex at (x, y), named after the texture.
platform::ImagePtr storeImage(const core::CustomAssetManager& store, const std::string& name, double x, double y);

// The reply a bus message carries (undefined when none).
inline platform::Value replyOf(const platform::Args& a) { return a.empty() ? platform::Value() : a[0]; }

// A request to the game server (mod 4) with extra members.
void send(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra = {});
// The bar of a request whose answer replaces a screen: 5000 ms, no spinner, no veil.
void showWaitBar();
void hideLoadingBar();
void toast(const std::string& text);
// True while the battle module shows a battle.
bool fightOnScreen();

}  // namespace modules::activity::shared
