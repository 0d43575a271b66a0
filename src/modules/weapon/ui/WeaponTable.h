#pragma once
// The weapons of "shenqi_list" in id order, each with its node rows in table order, and the
// unsealed counts of the role's `shenqi` filled to the number of weapons.
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace modules::weapon {

struct WeaponRows {
  int id = 0;
  std::vector<platform::Value> rows;
  std::string name() const;
};

class WeaponTable {
 public:
  static constexpr int NODES = 7;
  // Rows whose `shenqi_id` or `pos` is not a number are left out.
  static std::vector<WeaponRows> weapons(const platform::Value& table);
  // Entry i counts weapon i + 1; missing, empty or non-numeric entries count 0, clamped to 0..7.
  static std::vector<int> counts(const std::string& shenqi, std::size_t weapons);
  // Field 3 of `cost_tips` (split at "|") is "0": the spend is still to be confirmed.
  static bool confirmDue(const std::string& costTips);
};

}  // namespace modules::weapon
