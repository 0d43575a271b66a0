#pragma once
// Stands in for another player's view until that screen is built: its host's life and child handling work on it.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::other {

class OtherUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::other
