/*
 * Picks out the main hero first, then goes over the whole list once per band, which keeps list
 * order inside each row without sorting.
 */
#include "modules/common/FormationOrder.h"

namespace modules::common {

using platform::Value;

std::vector<Value> formationOrder(const Value& heroes) {
  std::vector<Value> out;
  if (!heroes.isArray()) return out;
  const auto& all = heroes.items();
  // The list size stands for "no main hero", so the skip below then matches nothing.
  std::size_t mainAt = all.size();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].get("is_main").toNumber() > 0) {
      mainAt = i;
      out.push_back(all[i]);
      break;
    }
  // Rows by slot code: 10-19 front, 20-29 middle, 30 and above back.
  const double bands[][2] = {{10, 20}, {20, 30}, {30, 1e300}};
  for (const auto& band : bands)
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (i == mainAt) continue;
      const double f = all[i].get("f_position").toNumber();
      // A band includes its lower end only: 20 is middle, while a code below 10 or NaN fits no
      // band and drops out.
      if (f >= band[0] && f < band[1]) out.push_back(all[i]);
    }
  return out;
}

}  // namespace modules::common
