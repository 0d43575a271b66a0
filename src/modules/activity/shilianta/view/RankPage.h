#pragma once
// Filled by the tower's card-flip and ranking work; the root view builds, opens and disposes it.
#include <memory>

#include "core/View.h"

namespace modules::activity::shilianta {

class RankPage : public core::View {
 public:
  void init() { ++inits; }
  int inits = 0;
};

}  // namespace modules::activity::shilianta
