#pragma once
// Stands in for the role page until it is built: its host's child handling works on it, and the
// first time it is put on the stage it announces "show_compleate", which the screens that open a
// child over the role page wait for.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::role {

class RoleUI : public hero::PlaceholderView {
 public:
  static constexpr const char* SHOW_COMPLEATE = "show_compleate";
  RoleUI();

 private:
  void onAdded(platform::Event&);
  bool announced_ = false;
};

}  // namespace modules::role
