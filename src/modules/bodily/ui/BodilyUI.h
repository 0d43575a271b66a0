#pragma once
// Stands in for the meridian page until that screen is built: its host's life and child handling work on it.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::bodily {

class BodilyUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::bodily
