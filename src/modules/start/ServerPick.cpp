/*
 * Keeps one server id in the client data and looks it up in the server list by unique_id. The
 * selection and the bar text use the same search, so they agree on the entry for the same list and
 * id. Both check only for a non-empty array; usableServerList also demands that its entries are
 * objects.
 */
#include "modules/start/ServerPick.h"

#include "data/ClientDataManager.h"

namespace modules::start {

using platform::Value;

long long savedServerId() {
  return data::ClientDataManager::getData(data::ClientDataManager::SERVER_DATA).toInt64();
}

void saveServerId(const Value& uniqueId) {
  data::ClientDataManager::saveData(data::ClientDataManager::SERVER_DATA, std::to_string(uniqueId.toInt64()));
}

namespace {
int lastMatch(const Value& list, long long savedId) {
  int found = -1;
  // The loop runs on after a match: ids 7, 9, 7 with 7 saved give index 2.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]["unique_id"].toInt64() == savedId) found = static_cast<int>(i);
  return found;
}
}  // namespace

ServerPick pickServer(const Value& list, long long savedId) {
  ServerPick p;
  if (!list.isArray() || list.size() == 0) return p;
  p.selected = lastMatch(list, savedId);
  p.shown = p.selected >= 0 ? p.selected : 0;
  return p;
}

std::string chooserBarText(const Value& list, long long savedId) {
  if (!list.isArray() || list.size() == 0) return "";
  const int i = lastMatch(list, savedId);
  if (i >= 0) return "最近登录:" + list[static_cast<std::size_t>(i)]["server_name"].toText();
  return "推荐服务器:" + list[0]["server_name"].toText();
}

bool usableServerList(const Value& reply) {
  if (!reply.isArray() || reply.size() == 0) return false;
  // One entry that is not an object rejects the whole list.
  for (std::size_t i = 0; i < reply.size(); ++i)
    if (!reply[i].isObject()) return false;
  return true;
}

}  // namespace modules::start
