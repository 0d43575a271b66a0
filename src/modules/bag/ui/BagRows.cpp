/*
 * Reads one tab's rows from the store, filters and sorts them. A nullish list quietly gives no
 * rows; other non-lists are also traced.
 */
#include "modules/bag/ui/BagRows.h"

#include <algorithm>

#include "data/DataManager.h"
#include "platform/util/Trace.h"

namespace modules::bag {

using platform::Value;

std::vector<Value> bagRows(int tab) {
  std::vector<Value> rows;
  const Value list = data::DataManager::getBagDataByTypeId(tab);
  if (list.isArray()) {
    for (const auto& r : list.items())
      if (r.isObject() && r.get("hero_id").toInt() == 0) rows.push_back(r);
  } else if (!list.isNullish()) {
    JH_TRACE("bag", "bag is not a list");
  }
  // Ids compare as numbers, so 10 comes before 9; equal ids keep their store order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Value& a, const Value& b) { return a.get("id").toNumber() > b.get("id").toNumber(); });
  return rows;
}

}  // namespace modules::bag
