/*
 * Takes configuration tables from an archive, a JSON text or a decoded message and delivers them
 * to their holders. routeArchive feeds file entries to routeText, which feeds parsed objects to
 * route, so a table is treated alike wherever it enters.
 */
#include "data/TableRouter.h"

#include <map>
#include <utility>

#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "data/VipUtils.h"
#include "platform/formats/Zip.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace data {

namespace {
// A function-local static exists from the first call on, so features may register even during
// static initialization.
std::map<int, TableRouter::Parser>& parsers() {
  static std::map<int, TableRouter::Parser> p;
  return p;
}
}  // namespace

void TableRouter::registerParser(int type, Parser parser) { parsers()[type] = std::move(parser); }

bool TableRouter::route(const TableMessage& msg) {
  int type = tableTypeOf(msg);
  // A registered parser wins over the steps below: with one for type 1, neither SkillDB nor the
  // store gets the table. An empty function falls through to them.
  if (auto it = parsers().find(type); it != parsers().end() && it->second) {
    it->second(msg);
    return true;
  }
  std::string_view name = DataManager::tableName(type);
  if (name.empty()) {
    JH_TRACE("data", "table type ", type, " dropped");
    return false;
  }
  if (type == 1) SkillDB::getInstance().parse(msg);
  if (type == 34) VipUtils::getInstance().parse(msg);
  DataManager::setConfigData(name, tableRowsOf(msg));
  return true;
}

bool TableRouter::routeText(std::string_view json) {
  auto parsed = platform::json::parse(json);
  if (!parsed.ok || !parsed.value.isObject()) {
    JH_TRACE("data", "table entry dropped: ", parsed.ok ? "not an object" : parsed.error);
    return false;
  }
  return route(parsed.value);
}

int TableRouter::routeArchive(platform::ByteView archive) {
  auto zip = platform::zip::read(archive);
  if (!zip.ok) {
    JH_TRACE("data", "configuration archive unreadable: ", zip.error);
    return -1;
  }
  int taken = 0;
  for (const auto& entry : zip.entries) {
    if (entry.folder) continue;
    // Read in place: a copy of each entry would be as large as the archive's text.
    const std::string_view text(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size());
    // A dropped entry does not stop the others: three files, one of them not JSON, return at most
    // 2.
    taken += routeText(text) ? 1 : 0;
  }
  return taken;
}

}  // namespace data
