/*
 * Builds the item box and caption from an item row, replacing what an earlier call made.
 */
#include "modules/fuben/view/smallmap/SmallMapDropItem.h"

#include "modules/common/KitSupport.h"

namespace modules::fuben {

SmallMapDropItem::SmallMapDropItem() { setName("smallMapDropItem"); }

void SmallMapDropItem::setData(const platform::Value& row) {
  removeChildren(0, -1, true);
  box = std::make_shared<common::ItemBox>(row, false);
  box->enableTips();
  addChild(box);
  // Spanning x -20 to 100, the field centres the name on x 40.
  nameText = common::kit::text(120, 26, row["item_name"].toText(), -20, 92, platform::text::HAlign::Center, 18, 0x3A2A1A);
  addChild(nameText);
}

}  // namespace modules::fuben
