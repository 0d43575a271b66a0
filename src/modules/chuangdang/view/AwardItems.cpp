/*
 * Turns award texts into item rows for display and reads the current role's id.
 */
#include "modules/chuangdang/view/AwardItems.h"

#include "data/DataManager.h"
#include "platform/formats/Utf8.h"

namespace modules::chuangdang {

std::vector<platform::Value> firstTwoItems(const std::string& award) {
  std::vector<platform::Value> rows;
  if (award.empty() || award == "0") return rows;
  const auto entries = platform::utf8::split(award, ";");
  // The limit counts entries, not rows: if the second id has no row, the result is one row and a
  // third entry is not tried.
  for (std::size_t i = 0; i < entries.size() && i < 2; ++i) {
    const std::string id = entries[i].substr(0, entries[i].find(':'));
    const platform::Value row = data::DataManager::getConfigDataById("base_item", platform::Value(id).toInt());
    if (row.isObject()) rows.push_back(row);
  }
  return rows;
}

std::int64_t roleId() { return data::DataManager::getData("role_data")["id"].toInt64(); }

}  // namespace modules::chuangdang
