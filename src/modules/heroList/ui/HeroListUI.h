#pragma once
// Stands in for the hero picker until that screen is built: its host's life and child handling work on it.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::heroList {

class HeroListUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::heroList
