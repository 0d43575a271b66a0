#pragma once
// The reward-pack page over the arena frame.
// Built, emptied and disposed by the frame; shows nothing yet.
#include "core/View.h"

namespace modules::biwuchang {

class JiangliPage : public core::View {
 public:
  void clear() { ++clears; }
  int clears = 0;
};

}  // namespace modules::biwuchang
