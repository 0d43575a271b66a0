/*
 * Turns the raw node table and two text fields of the role into plain values for the screen.
 * Missing or malformed input is skipped or read as a default, so callers need no error path.
 */
#include "modules/weapon/ui/WeaponTable.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "modules/common/KitSupport.h"
#include "platform/util/Trace.h"

namespace modules::weapon {

using platform::Value;

namespace {

bool numeric(const Value& v) {
  return (v.isNumber() || (v.isString() && !v.toText().empty())) && !std::isnan(v.toNumber());
}

}  // namespace

std::string WeaponRows::name() const {
  if (rows.empty()) return std::string();
  // The name stands on the second row; a weapon of one row has only the first.
  return rows[rows.size() > 1 ? 1 : 0]["shenqi_name"].toText();
}

std::vector<WeaponRows> WeaponTable::weapons(const Value& table) {
  // The map sorts the weapons by id while push_back keeps table order inside each: ids 2, 1, 2
  // give weapon 1 with the second row, then weapon 2 with the first and third.
  std::map<int, WeaponRows> byId;
  if (!table.isArray()) return {};
  for (const auto& row : table.items()) {
    if (!row.isObject()) continue;
    if (!numeric(row["shenqi_id"]) || !numeric(row["pos"])) {
      JH_TRACE("weapon", "node row without a numeric weapon or place: ", row["id"].toText());
      continue;
    }
    const int id = row["shenqi_id"].toInt();
    auto& w = byId[id];
    w.id = id;
    w.rows.push_back(row);
  }
  std::vector<WeaponRows> out;
  for (auto& [id, w] : byId) out.push_back(std::move(w));
  return out;
}

// Entries match weapons by position, not by id: "3,9,x" for four weapons gives 3, 7, 0, 0, and
// entries beyond the last weapon are ignored.
std::vector<int> WeaponTable::counts(const std::string& shenqi, std::size_t weapons) {
  std::vector<int> out(weapons, 0);
  const auto entries = common::kit::split(shenqi, ',');
  for (std::size_t i = 0; i < weapons && i < entries.size(); ++i) {
    const Value v(entries[i]);
    out[i] = numeric(v) ? std::clamp(v.toInt(), 0, NODES) : 0;
  }
  return out;
}

bool WeaponTable::confirmDue(const std::string& costTips) {
  const auto flags = common::kit::split(costTips, '|');
  return flags.size() > 3 && flags[3] == "0";
}

}  // namespace modules::weapon
