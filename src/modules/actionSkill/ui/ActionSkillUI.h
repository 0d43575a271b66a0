#pragma once
// Stands in for the move window until that screen is built.
#include "modules/hero/ui/PlaceholderView.h"

namespace modules::actionSkill {

class ActionSkillUI : public hero::PlaceholderView {
 public:
  using PlaceholderView::PlaceholderView;
};

}  // namespace modules::actionSkill
