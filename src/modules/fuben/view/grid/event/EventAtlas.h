#pragma once
// The floor popups load their atlas on the first opening through a small loader of their own;
// once loaded it moves into the dungeon's store, which outlives the popup, so later openings
// find it there.
#include <string>

#include "platform/assets/AssetManager.h"

namespace modules::fuben {

// Moves `name` from `loader` into the dungeon's store; false when the loader holds no such atlas.
bool keepInDungeonStore(platform::assets::AssetManager& loader, const std::string& name);
// Takes away the loading bar shown while the atlas loads (nothing when no bar exists).
void hideLoadingBar();

}  // namespace modules::fuben
