#pragma once
// The level-up burst "UpgradeEffect": a ring, two turning rays and the word with two echoes on a
// 1.87 s timeline started by setWord; at its end the callback receives the burst.
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/signal/Callback.h"

namespace modules::common {

class UpgradeEffect : public platform::Sprite {
 public:
  static constexpr const char* NAME = "UpgradeEffect";
  static constexpr double DURATION = 1.87;

  explicit UpgradeEffect(platform::Callback<UpgradeEffect&> callback);

  // Puts the textures on again, hides the echoes and plays from the start; f selects nothing.
  void setWord(int f);

  platform::ImagePtr ring, ray2, ray1, word, echo1, echo2;

 private:
  // Runs fn `seconds` after the latest setWord, unless a newer setWord came meanwhile.
  void at(double seconds, std::function<void()> fn);
  void tweenTo(const platform::ImagePtr& img, double seconds, double scale, double alpha, double rotation, double x,
               double y, bool keepAlpha, bool keepRotation);
  void stopAll();
  platform::Callback<UpgradeEffect&> callback_;
  int run_ = 0;
};

}  // namespace modules::common
