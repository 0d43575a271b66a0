#pragma once
// The rising damage text of a hit: one label and one chain of linear tweens; the label leaves its
// parent and is disposed when the chain ends.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::activity::guangmingding {

class BossDropBlood {
 public:
  struct Params {
    std::string text;
    double x = 0;
    double y = 0;
    platform::DisplayObjectContainer* parent = nullptr;
  };
  void play(const Params& p);
  void dispose();

  common::GameTextPtr label;
  std::shared_ptr<platform::Tween> tween;
};

}  // namespace modules::activity::guangmingding
