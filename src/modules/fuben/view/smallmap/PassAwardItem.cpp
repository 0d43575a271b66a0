/*
 * Splits one award entry into item id and count, looks the item up and builds the row.
 */
#include "modules/fuben/view/smallmap/PassAwardItem.h"

#include "data/DataManager.h"
#include "modules/common/KitSupport.h"

namespace modules::fuben {

using platform::Value;

PassAwardItem::PassAwardItem() { setName("passAwardItem"); }

void PassAwardItem::setData(const std::string& entry) {
  removeChildren(0, -1, true);
  box.reset();
  nameText.reset();
  detailText.reset();
  const auto colon = entry.find(':');
  const std::string id = entry.substr(0, colon);
  // "1001:5" gives id 1001 and count 5; without a colon the whole entry is the id and the count 0.
  count = colon == std::string::npos ? 0 : Value(entry.substr(colon + 1)).toInt();
  Value row = data::DataManager::getConfigDataById("base_item", Value(id));
  // The null box tells PassAwardPage::open to leave this row out.
  if (!row.isObject()) return;
  // The count goes into a clone, so the configuration row stays unchanged.
  row = row.clone();
  row.set("num", count);
  box = std::make_shared<common::ItemBox>(row, true);
  box->enableTips();
  addChild(box);
  nameText = common::kit::text(200, 30, row["item_name"].toText(), 110, 5, platform::text::HAlign::Left, 22, 0x5A2A0A);
  addChild(nameText);
  detailText = common::kit::text(300, 70, row["detail"].toText(), 110, 40, platform::text::HAlign::Left, 18, 0x3A2A1A);
  addChild(detailText);
}

}  // namespace modules::fuben
