#pragma once
// Stands in for the passive-skill window until that screen is built: its host's life and child handling work on it.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::mental {

class MentalUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::mental
