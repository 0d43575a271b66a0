#pragma once
// Routes configuration table messages to the caches that hold them:
//   1 "hero_skill"     -> SkillDB, and stored
//   a registered type  -> its parser only, not stored (the dungeon module registers 26, 27, 28, 31)
//   34 "t_vip_times"   -> VipUtils, and stored
//   other named types  -> stored under their name
//   0, unnamed, negative or out-of-range types are dropped.
#include <functional>
#include <string_view>

#include "data/TableMessage.h"
#include "platform/formats/Bytes.h"

namespace data {

class TableRouter {
 public:
  TableRouter() = delete;
  using Parser = std::function<void(const TableMessage&)>;
  // A feature that is the only holder of a table takes it here instead of the store; the data
  // floor knows no feature, so the feature registers itself. A second parser for a type replaces the first.
  static void registerParser(int type, Parser parser);
  // True when some cache took the table.
  static bool route(const TableMessage& msg);
  // One archive entry's JSON text; unreadable text is dropped with a trace.
  static bool routeText(std::string_view json);
  // Every file entry of a configuration archive, in archive order (the login road spreads the same
  // work over frames through routeText). Returns the number of tables taken, or -1 for an unreadable archive.
  static int routeArchive(platform::ByteView archive);
};

}  // namespace data
