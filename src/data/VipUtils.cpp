/*
 * Groups the rule table by code with the highest level first, then answers a query with the first
 * row whose level the player has reached. Lookups give default rules until parse has filled
 * groups_. The player's level is read from role_data on each query, so a change of level needs no
 * new parse.
 */
#include "data/VipUtils.h"

#include <algorithm>

#include "data/DataManager.h"

namespace data {

VipUtils& VipUtils::getInstance() {
  static VipUtils instance;
  return instance;
}

void VipUtils::parse(const TableMessage& msg) {
  groups_.clear();
  for (platform::Value rowList = tableRowsOf(msg); const auto& row : rowList.items()) {
    if (!row.isObject()) continue;
    row.set("vip_lv", row.get("vip_lv").toInt());
    groups_[row.get("code").toInt()].push_back(row);
  }
  // Sorted once here rather than on first lookup, so every lookup sees the same order.
  for (auto& [code, rows] : groups_)
    std::stable_sort(rows.begin(), rows.end(), [](const platform::Value& a, const platform::Value& b) {
      return a.get("vip_lv").toInt() > b.get("vip_lv").toInt();
    });
}

int VipUtils::getVipLv() const { return DataManager::getData("role_data").get("vip_lv").toInt(); }

// The reference points into groups_, so it must not be kept across parse or clear.
const std::vector<platform::Value>& VipUtils::rowsOfCode(int code) const {
  static const std::vector<platform::Value> none;
  auto it = groups_.find(code);
  return it == groups_.end() ? none : it->second;
}

VipRule VipUtils::getVipByCode(int code) const {
  VipRule rule;
  rule.lv = getVipLv();
  // With rows for levels 5, 3 and 0, a level 4 player skips 5 and gets the row for 3.
  for (const auto& row : rowsOfCode(code)) {
    if (row.get("vip_lv").toInt() <= rule.lv) {
      rule.times = row.get("times").toInt();
      platform::Value tips = row.get("tips");
      rule.tips = tips.isNullish() ? "" : tips.toText();
      break;
    }
  }
  return rule;
}

}  // namespace data
