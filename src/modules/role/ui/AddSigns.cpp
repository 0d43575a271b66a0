/*
 * Decides the add signs from plain data rows, without touching the display. Heads depend on the
 * bench and on how full each row of the formation is; slots depend on what the bag offers compared
 * with the piece already worn.
 */
#include "modules/role/ui/AddSigns.h"

#include <algorithm>

#include "data/DataManager.h"

namespace modules::role::signs {

using platform::Value;

namespace {
int kindOf(int p) { return p <= 4 ? 2 : 6; }
Value itemRow(const Value& row) { return data::DataManager::getConfigDataById("base_item", row.get("item_id")); }
}  // namespace

// The last hero in the list not in the fight decides. The main hero counts as middle whatever his
// f_position; for others 12 is front, 21 middle and 31 back. A front hero needs an empty front
// row, the others a row with fewer than three.
bool emptyHead(const Value& heroes, const std::vector<Value>& formation) {
  if (!heroes.isArray()) return false;
  Value last;
  for (const Value& h : heroes.items())
    if (h.get("is_fight").toInt() != 1) last = h;
  if (last.isNullish()) return false;
  int front = 0, middle = 0, back = 0;
  for (const Value& h : formation) {
    const int f = h.get("f_position").toInt();
    if (h.get("is_main").toInt() > 0 || (f >= 20 && f < 30)) ++middle;
    else if (f >= 10 && f < 20) ++front;
    else if (f >= 30) ++back;
  }
  switch (last.get("position").toInt()) {
    case 1: return front == 0;
    case 2: return middle < 3;
    case 3: return back < 3;
    default: return false;
  }
}

Value wornIn(const Value& bag, const Value& hero, int p) {
  if (!bag.isArray() || hero.isNullish()) return Value::null();
  const int id = hero.get("id").toInt();
  for (const Value& r : bag.items())
    if (r.get("type").toInt() == kindOf(p) && r.get("hero_id").toInt() == id && r.get("equ_type").toInt() == p)
      return r;
  return Value::null();
}

// The two maxima are taken separately and may come from different pieces. Equal values give no
// sign. If the worn piece has need_lv2 30 and rank 4, a free one with 30 and 5 gives the sign in
// slot 2 but not in slot 6, where rank is not compared.
bool slot(const Value& bag, const Value& hero, int p) {
  if (!bag.isArray() || hero.isNullish()) return false;
  const int row = hero.get("position").toInt(), level = hero.get("hero_lv").toInt();
  bool any = false;
  int bestLv2 = 0, bestRank = 0;
  for (const Value& r : bag.items()) {
    if (r.get("type").toInt() != kindOf(p) || r.get("equ_type").toInt() != p || r.get("hero_id").toInt() != 0) continue;
    const int pos = r.get("equ_position").toInt();
    // Position 0 fits heroes of every row.
    if (pos != 0 && pos != row) continue;
    const Value base = itemRow(r);
    if (base.get("need_lv").toInt() > level) continue;
    any = true;
    bestLv2 = std::max(bestLv2, base.get("need_lv2").toInt());
    bestRank = std::max(bestRank, base.get("rank").toInt());
  }
  const Value worn = wornIn(bag, hero, p);
  if (worn.isNullish()) return any;
  const Value base = itemRow(worn);
  // A worn item without its row cannot be compared.
  if (!base.isObject()) return false;
  if (bestLv2 > base.get("need_lv2").toInt()) return true;
  return p <= 4 && bestRank > base.get("rank").toInt();
}

}  // namespace modules::role::signs
