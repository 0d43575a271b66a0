#pragma once
// The floor popups load their atlas on the first opening through a small loader of their own;
// once loaded it moves into the dungeon's store, which outlives the popup, so later openings
// find it there.
#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/signal/Callback.h"

namespace modules::fuben {

// Moves `name` from `loader` into the dungeon's store; false when the loader holds no such atlas.
bool keepInDungeonStore(platform::assets::AssetManager& loader, const std::string& name);
// Takes away the loading bar shown while the atlas loads (nothing when no bar exists).
void hideLoadingBar();

// The opening of a popup drawn on the atlas "fuben/<atlas>.png/.xml": when the dungeon's store
// lacks its key picture, one load behind the loading bar, kept in the store once it is over.
class PopupAtlas : public platform::HasLife {
 public:
  PopupAtlas(std::string atlas, std::string keyTexture);
  ~PopupAtlas();
  // True when the popup may be built now: its atlas is there, or its one load has been tried.
  // Else starts that load and calls `loaded` when it is over, failed or not.
  bool ready(platform::Callback<> loaded);
  // Drops a load still running, and its loading bar.
  void cancel();

 private:
  void onLoaded(double ratio);

  std::string atlas_, key_;
  bool tried_ = false, loading_ = false;
  std::unique_ptr<platform::assets::AssetManager> loader_;
  platform::Callback<> loaded_;
};

// The popup's dark veil over the whole design space; touches go through it.
platform::QuadPtr popupVeil();
// An untouchable picture of the dungeon's store at (x, y).
platform::ImagePtr dungeonPicture(const std::string& name, double x, double y);

}  // namespace modules::fuben
