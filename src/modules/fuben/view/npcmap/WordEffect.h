#pragma once
// The node map's drifting words: one of two sets of four pictures, each rising and fading in its
// own endless cycle. Loads its small atlas into an asset manager of its own; takes no touches.
#include <memory>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::fuben {

class WordEffect : public platform::Sprite {
 public:
  WordEffect();
  ~WordEffect() override;
  void dispose() override;
  // 1 or 2 once loaded, 0 before.
  int set() const { return set_; }
  const std::vector<platform::ImagePtr>& words() const { return words_; }
  // Starts the set (the loader's end calls it with a random set).
  void start(int set);

 private:
  void onLoaded(double ratio);
  std::unique_ptr<platform::assets::AssetManager> assets_;
  std::vector<platform::ImagePtr> words_;
  int set_ = 0;
};

}  // namespace modules::fuben
