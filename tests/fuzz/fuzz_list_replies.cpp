// The list replies of the arena, the rankings and the bag on fuzzed bodies, read into the rows
// the screens draw, without the screens: the arena's lists ("04013" rivals, "04012" top three,
// "04008" ranks, "04014" rewards, "04015" drill list) as the grids read them, the rankings
// ("03030") for each tab, the bag ("06002" as the data chain stores it, "08004" pushes) for each
// tab. Input: records of one selector byte, a two-byte length and a body.
// No list read may carry more rows than the list cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "modules/bag/ui/BagRows.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/top/ui/TopRows.h"

namespace {

using platform::Value;

const char* const kArena[] = {"04013", "04012", "04008", "04014"};

void bounded(std::size_t n) {
  if (n > core::net::listCap()) std::abort();
}

// What a card reads of its record.
void readCard(const Value& entry) {
  if (!entry.isObject()) return;
  const Value id = entry["user_id"];
  (void)(id.isNumber() || id.isString() ? id.toInt() : 0);
  for (const char* k : {"role", "quality", "rank", "level", "user_name", "faction"}) (void)entry[k].toText();
  (void)entry["foe"].toInt();
}

void arena(const char* id, const Value& reply) {
  const Value list = modules::biwuchang::replyList(reply, id);
  bounded(list.size());
  for (const auto& entry : list.items()) readCard(entry);
}

void drill(const Value& reply) {
  const Value list = core::net::capList(reply["data"]["list"], "drill list");
  if (!list.isArray()) return;
  bounded(list.size());
  for (const auto& entry : list.items()) readCard(entry);
}

void rankings(const Value& reply) {
  const Value topData = reply["data"];
  for (int page = -1; page <= 3; ++page) {
    const auto rows = modules::top::TopRows::read(topData, page);
    bounded(rows.rows.size());
    for (const auto& r : rows.rows) (void)r["hero_name"].toText();
  }
}

// A push adds to the stored bag; only a whole bag is bounded by the cap.
void bagTabs(bool whole) {
  if (whole) bounded(data::DataManager::getData("bag_data").size());
  for (int tab = 0; tab <= 8; ++tab) {
    const auto rows = modules::bag::bagRows(tab);
    if (whole) bounded(rows.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  data::DataManager::reset();
  std::size_t at = 0;
  while (at + 3 <= size) {
    const int kind = data[at] % 8;
    const std::size_t len = (std::size_t(data[at + 1]) << 8) | data[at + 2];
    at += 3;
    const std::size_t n = len < size - at ? len : size - at;
    const Value body = fuzzsupport::json(fuzzsupport::text(data + at, n));
    at += n;
    if (body.isUndefined()) continue;
    switch (kind) {
      case 0: case 1: case 2: case 3: arena(kArena[kind], body); break;
      case 4: drill(body); break;
      case 5: rankings(body); break;
      case 6:
        data::DataManager::setData("bag_data", core::net::capList(body["data"]["bag_list"], "06002"));
        bagTabs(true);
        break;
      default:
        data::DataManager::setBagData(body);
        bagTabs(false);
        break;
    }
  }
  return 0;
}
