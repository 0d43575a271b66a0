#pragma once
// The inspire panel of the battle screen. Filled by the inspire work; shows nothing yet.
#include "core/View.h"

namespace modules::activity::guangmingding {

class GuwuUI : public core::View {
 public:
  void init() { ++inits; }
  void dispose() override { core::View::dispose(); }
  int inits = 0;
};

}  // namespace modules::activity::guangmingding
