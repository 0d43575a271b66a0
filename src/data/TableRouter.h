#pragma once
// Routes one configuration table message to the caches that hold it:
//   1 "hero_skill"     -> SkillDB, and stored
//   26, 27, 28, 31     -> the dungeon model (chapters, maps, nodes, word events), not stored
//   34 "t_vip_times"   -> VipUtils, and stored
//   other named types  -> stored under their name
//   0, unnamed, negative or out-of-range types are dropped.
#include "data/TableMessage.h"

namespace data {

class TableRouter {
 public:
  TableRouter() = delete;
  // True when some cache took the table.
  static bool route(const TableMessage& msg);
};

}  // namespace data
