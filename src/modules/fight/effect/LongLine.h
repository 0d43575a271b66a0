#pragma once
// One still frame flying from the attacker to the target.
#include "modules/fight/effect/Effects.h"
#include "platform/display/Image.h"

namespace modules::fight {

class LongLine : public Effects {
 public:
  void play(const EffectRequest& request) override;
  const std::shared_ptr<platform::Image>& image() const { return image_; }

 private:
  void arrive();

  EffectRequest request_;
  std::shared_ptr<platform::Image> image_;
};

}  // namespace modules::fight
