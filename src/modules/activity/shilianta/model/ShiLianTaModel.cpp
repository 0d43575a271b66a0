/*
 * Keeps the tower run's state in one shared object and fills it from server replies. Each parser
 * checks that the reply's data has the expected shape before it writes a field, so a refused reply
 * leaves the earlier state standing. The floor list starts with a made-up entry that counts as
 * passed; a sweep step then walks this list to find the floor it has just cleared. A new run state
 * is announced by message once it has been stored.
 */
#include "modules/activity/shilianta/model/ShiLianTaModel.h"

#include <memory>
#include <stdexcept>

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "platform/util/Trace.h"

namespace modules::activity::shilianta {

using platform::Value;

namespace {
// True just while getInstance() builds the object. The constructor has to be public for
// make_unique, so this flag is what rejects other constructions.
bool g_constructing = false;
constexpr const char* kTrace = "shilianta";
}  // namespace

ShiLianTaModel& ShiLianTaModel::getInstance() {
  static const std::unique_ptr<ShiLianTaModel> instance = [] {
    g_constructing = true;
    auto m = std::make_unique<ShiLianTaModel>();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

ShiLianTaModel::ShiLianTaModel() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

bool ShiLianTaModel::parseInitData(const Value& reply) {
  const Value d = reply["data"];
  if (!d.isObject()) {
    JH_TRACE(kTrace, "04090 without data object: dropped");
    return false;
  }
  dataInit1 = true;
  readyLastTop = d["last_time_top"].toInt();
  readyMaxNodeNums = d["max_node_num"].toInt();
  readyPassNodeNums = d["pass_node_num"].toInt();
  return true;
}

bool ShiLianTaModel::parseMapData(const Value& reply) {
  const Value d = reply["data"];
  if (!d.isArray()) {
    JH_TRACE(kTrace, "04093 whose data is not a list: dropped");
    return false;
  }
  Value list = Value::array();
  // The start entry is marked passed, so the sweep's search goes past it. With three valid floors
  // in the reply the list has four entries, and the first real floor is at index 1.
  list.push(Value::object({{"node_id", 0}, {"star", 0}, {"pass_times", "1"}}));
  for (const auto& f : d.items()) {
    if (f.isObject())
      list.push(f);
    else
      JH_TRACE(kTrace, "floor entry that is not an object: skipped");
  }
  mapList = list;
  const Value lot = reply["showLottery"];
  lottery = lot["lottery"].toInt();
  lotteryNodeId = lot["node_id"].toInt();
  return true;
}

bool ShiLianTaModel::parseStateData(const Value& reply) {
  const Value d = reply["data"];
  if (!d.isObject()) {
    JH_TRACE(kTrace, "04103 whose data is not an object: dropped");
    return false;
  }
  guwuHp = d["hp"].toInt();
  guwuAttack = d["attk"].toInt();
  guwuDef = d["df"].toInt();
  guwuAgile = d["agile"].toInt();
  guwuItemNum = d["item_num"].toInt();
  inspireTimes = d["inspire_times"].toInt();
  lifeStatus = d["life_status"].toInt();
  reliveTimes = d["relive_times"].toInt();
  reliveYB = d["relive_yb"].toInt();
  // Sent after the last field is stored, so that a listener reading the model finds the whole new
  // state.
  core::MessageManager::dispatch(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE);
  return true;
}

bool ShiLianTaModel::recordSweepStep(const Value& reply) {
  const Value d = reply["data"];
  if (reply.has("err") || !d.isObject()) {
    JH_TRACE(kTrace, "sweep step refused or without data");
    return false;
  }
  lottery = d["lottery"].toInt();
  lotteryNodeId = d["node_id"].toInt();
  // With the start entry and floors 1 and 2 passed, the loop stops at index 3 and marks that
  // floor. The break limits a step to one floor; if no floor is left unpassed, nothing is marked
  // and the step still counts as recorded.
  for (int k = 0; k < size(); ++k) {
    const TowerFloor f = floor(k);
    if (f.passed()) continue;
    f.setStar(3);
    f.setPassed();
    break;
  }
  return true;
}

void ShiLianTaModel::clear() {
  dataInit1 = false;
  isSaodang = false;
  flopDue = false;
  lottery = 0;
  lotteryNodeId = 0;
  mapList = Value::array();
}

}  // namespace modules::activity::shilianta
