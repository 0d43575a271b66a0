#include "data/TableRouter.h"

#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "data/VipUtils.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/formats/Zip.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace data {

bool TableRouter::route(const TableMessage& msg) {
  int type = tableTypeOf(msg);
  // The dungeon model is the only holder of its four tables, so they are handed straight to it.
  using modules::fuben::FubenModel;
  switch (type) {
    case 26: FubenModel::getInstance().parseChapterData(msg); return true;
    case 27: FubenModel::getInstance().parseMapData(msg); return true;
    case 28: FubenModel::getInstance().parseNpcData(msg); return true;
    case 31: FubenModel::getInstance().parseWordEvent(msg); return true;
    default: break;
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
    taken += routeText(text) ? 1 : 0;
  }
  return taken;
}

}  // namespace data
