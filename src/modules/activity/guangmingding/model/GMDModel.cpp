/*
 * Holds the boss event's state in one shared instance and fills it from server records. A ready or
 * battle record goes through `parseInitData`, which hands the boss's part of a battle record to
 * `parseSyncData`, the same parser that hit pushes use. `clear` resets the values but keeps the
 * instance, so references to it stay valid.
 */
#include "modules/activity/guangmingding/model/GMDModel.h"

#include <memory>
#include <stdexcept>

#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

using platform::Value;

namespace {
constexpr const char* kTrace = "guangmingding";
// True only while `getInstance` builds the instance. `make_unique` needs a public constructor, so
// this flag, not access control, refuses other constructions.
bool g_constructing = false;

double real(const Value& v) {
  const double d = v.toNumber();
  // NaN is the one value unequal to itself, so a rate that is no number becomes 0.
  return d == d ? d : 0;
}
}  // namespace

GMDModel& GMDModel::getInstance() {
  static const std::unique_ptr<GMDModel> instance = [] {
    g_constructing = true;
    auto m = std::make_unique<GMDModel>();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

GMDModel::GMDModel() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

bool GMDModel::parseInitData(const Value& reply) {
  const Value d = reply["data"];
  if (!d.isObject()) {
    JH_TRACE(kTrace, "init record without data object: dropped");
    return false;
  }
  status = d["status"].toInt();
  // Each status fills its own fields and leaves the other's untouched. Any other status is stored
  // alone, and the record still counts as received.
  if (status == 0) {
    factionHurt1 = d["faction_1_hurt"].toInt();
    factionHurt2 = d["faction_2_hurt"].toInt();
    needTime = d["need_time"].toInt();
    oneHurt = d["single_hurt"].toInt();
    totalHurt = d["sum_hurt"].toInt();
    prevTop = d["top"].toInt();
  } else if (status == 1) {
    atkRate = real(d["attk"]);
    critRate = real(d["crit"]);
    wreckRate = real(d["wreck"]);
    reliveTime = d["revival_time"].toInt();
    parseSyncData(d);  // the boss's state, as a hit push brings it
    bossLayer = d["node_order"].toInt();
    inspireYb = d["inspireYb"].toInt();
  }
  dataInit1 = true;
  return true;
}

bool GMDModel::parseSyncData(const Value& d) {
  if (!d.isObject()) {
    JH_TRACE(kTrace, "hit push without data object: dropped");
    return false;
  }
  hpLayer = d["blood_number"].toInt();
  bossName = d["boss_name"].toText();
  factionHurt1 = d["faction_1_hurt"].toInt();
  factionHurt2 = d["faction_2_hurt"].toInt();
  nowHp = d["curr_hp"].toInt();
  maxHp = d["sum_hp"].toInt();
  return true;
}

void GMDModel::clear() {
  // Status 0 also means a ready record, so this flag is what tells a cleared model from a filled
  // one.
  dataInit1 = false;
  status = factionHurt1 = factionHurt2 = needTime = oneHurt = totalHurt = prevTop = 0;
  atkRate = critRate = wreckRate = 0;
  reliveTime = hpLayer = nowHp = maxHp = bossLayer = inspireYb = 0;
  playerCostYB = playerNowTimes = playerTotalTimes = playerCDTimes = 0;
  bossName.clear();
  ruleStr.clear();
}

}  // namespace modules::activity::guangmingding
