#pragma once
// Stands in for the formation page until that screen is built.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::team {

class TeamUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::team
