// Configuration tables on fuzzed rows, for every table type the archive carries (and a few
// outside the range): routing and the caches behind it never crash. Input: one byte for the
// type, then the rows as JSON; a second mode routes the whole text as an archive entry.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/DataManager.h"
#include "data/TableRouter.h"
#include "modules/fuben/model/FubenModel.h"

// The dungeon's tables reach its model, as in the client.
[[maybe_unused]] static const bool dungeonTablesRegistered = (modules::fuben::FubenModel::registerTables(), true);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  data::DataManager::reset();
  const auto rest = fuzzsupport::text(data + 1, size - 1);
  if (data[0] & 0x80) {
    data::TableRouter::routeText(rest);
    return 0;
  }
  const int type = data[0] % 40 - 2;  // -2 .. 37: the 35 types and their neighbours
  platform::Value rows = fuzzsupport::json(rest);
  if (rows.isUndefined()) return 0;
  platform::Value msg = platform::Value::object(
      {{"data", platform::Value::object({{"table_type", type}, {"table", rows}})}});
  data::TableRouter::route(msg);
  // Lookups over whatever was stored.
  (void)data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, platform::Value(1));
  (void)data::DataManager::getConfigData("hero_skill");
  return 0;
}
