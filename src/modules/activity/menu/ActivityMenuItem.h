#pragma once
// One tab of the activity strip (139 x 107): the tab picture and, when chosen, the highlight. The
// picture takes no tap of its own: the touch selects the list item.
#include <memory>

#include "modules/common/ButtomItem.h"
#include "platform/display/Image.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::activity::menu {

class ActivityMenuItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 139, HEIGHT = 107;
  ActivityMenuItem();

  common::ButtomItemPtr btn;
  platform::ImagePtr selectImg;

 protected:
  void commitData() override;
};

}  // namespace modules::activity::menu
