/*
 * Holds one role's stage progress and answers lookups by map and stage. parse checks a reply fully
 * before it writes, then replaces both lists and sets dataInit. Lookups hand out the stored
 * records themselves, so a caller's write to one is seen by the next reader.
 */
#include "modules/chuangdang/model/ChuangdangModel.h"

#include <stdexcept>

#include "data/GatewayDB.h"
#include "platform/util/Trace.h"

namespace modules::chuangdang {

using platform::Value;

namespace {
bool g_constructing = false;
constexpr const char* kTrace = "chuangdang";
}  // namespace

// The flag is up just while the single instance is built; the public constructor throws at any
// other time.
ChuangdangModel& ChuangdangModel::getInstance() {
  static ChuangdangModel* instance = [] {
    g_constructing = true;
    auto* m = new ChuangdangModel();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

ChuangdangModel::ChuangdangModel() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

bool ChuangdangModel::parse(const Value& reply) {
  // An err field that is present but null or undefined does not count as a refusal. Each early
  // return leaves the earlier progress and dataInit as they were.
  if (!reply.isObject() || (reply.has("err") && !reply["err"].isNullish())) {
    JH_TRACE(kTrace, "progress reply refused or not an object: nothing filled");
    return false;
  }
  const Value data = reply["data"];
  const Value maps = data["mapList"];
  const Value nodes = data["nodeList"];
  if (!maps.isArray() || !nodes.isArray()) {
    JH_TRACE(kTrace, "progress reply without its two lists: nothing filled");
    return false;
  }
  Value open = Value::array();
  for (const Value& m : maps.items())
    if (m.isObject()) open.push(m);
  openMapList = open;
  // A reply is the whole progress: a second one replaces the stages rather than adding them again.
  Value stages = Value::object();
  for (const Value& n : nodes.items()) {
    if (!n.isObject()) continue;
    const std::string key = std::to_string(n["map_id"].toInt());
    // list refers to the array held in stages, so the push below also grows the stored one.
    // Records with map_id 1, 1, 2 end as two under "1" and one under "2", in reply order.
    Value list = stages[key];
    if (!list.isArray()) {
      list = Value::array();
      stages.set(key, list);
    }
    list.push(n);
  }
  gatewayList = stages;
  dataInit = true;
  return true;
}

Value ChuangdangModel::getGatewayList(int mapId) const {
  Value out = Value::array();
  const Value list = gatewayList[std::to_string(mapId)];
  if (!list.isArray()) return out;
  auto& db = data::GatewayDB::getInstance();
  for (const Value& r : list.items()) {
    auto vo = db.get(r["node_id"].toInt());
    // A record the table does not know is no elite twin.
    if (!vo || !vo->isElite) out.push(r);
  }
  return out;
}

Value ChuangdangModel::mapRecord(int mapId) const {
  if (!openMapList.isArray()) return Value();
  for (const Value& m : openMapList.items())
    if (m["map_id"].toInt() == mapId) return m;
  return Value();
}

// Searches the unfiltered list, so elite twins that getGatewayList leaves out are found here.
Value ChuangdangModel::stageRecord(int mapId, int nodeId) const {
  const Value list = gatewayList[std::to_string(mapId)];
  if (!list.isArray()) return Value();
  for (const Value& r : list.items())
    if (r["node_id"].toInt() == nodeId) return r;
  return Value();
}

void ChuangdangModel::claimFor(std::int64_t roleId, const std::string& serverId) {
  // The first claim has no earlier owner and clears nothing; a repeated claim by the same role and
  // server keeps the progress.
  if (owned_ && (roleId != roleId_ || serverId != serverId_)) {
    dataInit = false;
    openMapList = Value::array();
    gatewayList = Value::object();
  }
  owned_ = true;
  roleId_ = roleId;
  serverId_ = serverId;
}

}  // namespace modules::chuangdang
