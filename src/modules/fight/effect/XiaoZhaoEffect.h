#pragma once
// The small cut-in: the move's name, one character a line, on a plate beside the attacker. The
// attack starts at once; the plate shows for 1 s on fixed times.
#include <memory>
#include <string>

#include "modules/fight/effect/Effects.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Label.h"

namespace modules::fight {

class XiaoZhaoEffect : public Effects, public platform::HasLife {
 public:
  void play(const EffectRequest& request) override;

  const platform::SpritePtr& plate() const { return plate_; }
  const platform::ui::LabelPtr& label() const { return label_; }
  // One character a line (UTF-8 aware).
  static std::string vertical(const std::string& name);

 private:
  void build();

  platform::SpritePtr plate_;
  platform::ui::LabelPtr label_;
  std::shared_ptr<platform::Tween> tween_;
};

}  // namespace modules::fight
