#include "modules/equipExtend/ui/GemArea.h"

#include "modules/common/KitSupport.h"

namespace modules::equipExtend {

void GemArea::setData(const platform::Value& gems) {
  removeChildren(0, -1, true);
  if (!gems.isArray()) return;
  for (std::size_t i = 0; i < gems.size(); ++i) {
    // The kit's icon loads nothing for an id that is not a plain number.
    auto icon = common::kit::icon(gems.at(i).get("gemId"), ICON);
    icon->setPosition(STEP * static_cast<double>(i % 2), STEP * static_cast<double>(i / 2));
    addChild(icon);
  }
}

}  // namespace modules::equipExtend
