#pragma once
// The battle-report page over the arena frame, with the arena top list on its second tab.
// Built, emptied and disposed by the frame; shows nothing yet.
#include "core/View.h"

namespace modules::biwuchang {

class ZhankuangPage : public core::View {
 public:
  void clear() { ++clears; }
  int clears = 0;
};

}  // namespace modules::biwuchang
