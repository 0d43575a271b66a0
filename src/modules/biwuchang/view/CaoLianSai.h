#pragma once
// The drill page: the grid of drill opponents and the drill gift pack.
// Built, emptied and disposed by the frame; shows nothing yet.
#include "core/View.h"

namespace modules::biwuchang {

class CaoLianSai : public core::View {
 public:
  void clear() { ++clears; }
  int clears = 0;
};

}  // namespace modules::biwuchang
