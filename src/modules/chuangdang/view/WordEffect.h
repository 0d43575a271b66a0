#pragma once
// The drifting words behind the carousel: ten pictures of the atlas "eword", each rising and
// fading on an endless cycle of its own, one reusable tween per word. Takes no touches; shows
// nothing until its atlas has loaded.
#include <array>
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::chuangdang {

class WordEffect : public platform::Sprite {
 public:
  struct Step {
    double seconds, y, alpha;
  };
  struct Word {
    double scale, x, y, delay;
    std::vector<Step> steps;
  };
  static const std::array<Word, 10>& table();

  WordEffect();
  ~WordEffect() override;
  void dispose() override;
  platform::DisplayObject* hitTest(platform::Point) override { return nullptr; }

  platform::assets::AssetManager& assets() { return assets_; }
  std::array<platform::ImagePtr, 10> words;
  std::array<std::shared_ptr<platform::Tween>, 10> tweens;
  bool running() const { return running_; }

 private:
  void loaded();
  void startCycle(std::size_t i);
  void runStep(std::size_t i, std::size_t step);
  platform::assets::AssetManager assets_;
  bool running_ = false;
  bool released_ = false;
};

}  // namespace modules::chuangdang
