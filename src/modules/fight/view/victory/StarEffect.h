#pragma once
// A row of three stars that pop in one after another, each from scale 3 and transparent to its
// rest in 0.25 s; 0.2 s after the last one the callback (if any) runs.
#include <memory>
#include <vector>

#include "platform/anim/DelayedCall.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/signal/Callback.h"

namespace modules::fight {

class StarEffect : public platform::Sprite {
 public:
  static constexpr double kGap = 52;
  static constexpr double kPop = 0.25;
  static constexpr double kAfter = 0.2;

  explicit StarEffect(platform::Callback<> callback = {});
  ~StarEffect() override;

  // Hides the stars and pops the first n (at most three).
  void showStar(int n);
  void dispose() override;

  const std::vector<platform::ImagePtr>& stars() const { return stars_; }
  // How many have popped so far in the current row.
  int popped() const { return index_; }

 private:
  void popNext();
  void stopAll();

  std::vector<platform::ImagePtr> stars_;
  std::shared_ptr<platform::Tween> tween_;
  std::shared_ptr<platform::DelayedCall> after_;
  platform::Callback<> callback_;
  int count_ = 0;
  int index_ = 0;
  int run_ = 0;  // a completion of an earlier row does nothing
};

using StarEffectPtr = std::shared_ptr<StarEffect>;

}  // namespace modules::fight
