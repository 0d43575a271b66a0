#pragma once
// Stands in for the role information frame until that screen is built: its host's life and child handling work on it.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::roleInfo {

class RoleInfoUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::roleInfo
