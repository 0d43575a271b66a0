/*
 * Builds reply bodies as nested Value objects and turns them into JSON text. The small builders
 * for cells and node records return Values, so a test can alter them before handing them to a
 * string builder, which places them under "data". Ids, counts and totals travel as decimal
 * strings, while the is_exist flag is a plain number. An open run in a progress reply and a floor
 * reply share one helper, so both carry the same floor fields.
 */
#include "support/fuben/FubenReplies.h"

#include "platform/value/Json.h"

namespace testsupport::fuben {

using platform::Value;

// The value goes in as passed, while the other numbers become strings. The exp field is fixed at
// "2" and lattice_type at "0", so a caller that needs other values sets them on the returned
// record.
Value cell(int index, int type, int dataType, Value val, int status) {
  return Value::object({{"index", std::to_string(index)}, {"type", std::to_string(type)},
                        {"dataType", std::to_string(dataType)}, {"lattice_type", "0"},
                        {"status", std::to_string(status)}, {"exp", "2"}, {"val", val}});
}

Value cells() {
  Value list = Value::array();
  for (int i = 1; i <= 25; ++i) list.push(cell(i, i == 1 ? 1 : (i == 25 ? 2 : 0), 0, 0, i == 1 ? 1 : 0));
  return list;
}

Value nodeRecord(int nodeId, int mapId, int isPass, int stars, int currTimes, int maxTimes, int needYb) {
  return Value::object({{"node_id", std::to_string(nodeId)}, {"map_id", std::to_string(mapId)},
                        {"is_pass", std::to_string(isPass)}, {"pass_star", std::to_string(stars)},
                        {"curr_times", std::to_string(currTimes)}, {"max_times", std::to_string(maxTimes)},
                        {"need_yb", std::to_string(needYb)}});
}

std::string sweep(int drops, int sumMoney, int sumExp, int addVit, const Value& nodes) {
  Value items = Value::array();
  // Drops share one item id but differ in number: three drops carry "1", "2" and "3", which add up
  // to 6.
  for (int i = 0; i < drops; ++i) items.push(Value::object({{"item_id", "239"}, {"number", std::to_string(i + 1)}}));
  return platform::json::stringify(Value::object(
      {{"data", Value::object({{"nodeList", nodes}, {"sum_money", std::to_string(sumMoney)}, {"sumExp", std::to_string(sumExp)},
                               {"addVit", std::to_string(addVit)}, {"dropItem", items}})}}));
}

namespace {
Value floorData(int nodeId, int mapId, const Value& cellList, int floorNo) {
  return Value::object({{"node_id", std::to_string(nodeId)},
                        {"map_id", std::to_string(mapId)},
                        {"floor", std::to_string(floorNo)},
                        {"upLevel", Value::object({{"level", "10"}, {"curr_exp", "120"}, {"next_exp", "500"}})},
                        {"sum_money", "0"},
                        {"box_number", "0"},
                        {"itemList", Value::object()},
                        {"nodeFloorInfo", cellList}});
}
}  // namespace

std::string progress(const std::vector<int>& maps, const Value& nodes, int runNode, int runMap) {
  Value list = Value::array();
  for (int m : maps)
    list.push(Value::object({{"map_id", std::to_string(m)}, {"is_perfect", "0"}, {"is_receive", "0"}}));
  // Without a run, nodeData holds nothing but is_exist 0, so a reader has to test that flag before
  // it looks for floor fields.
  Value run = Value::object({{"is_exist", 0}});
  if (runNode > 0) {
    // The assignment replaces the whole object, so the flag has to be set again afterwards. The
    // run is on floor 1 with the default cells; a test that needs other cells in a run builds its
    // own body.
    run = floorData(runNode, runMap, cells(), 1);
    run.set("is_exist", 1);
  }
  return platform::json::stringify(
      Value::object({{"data", Value::object({{"mapList", list}, {"nodeList", nodes}, {"nodeData", run}})}}));
}

std::string nodeList(const Value& nodes) {
  return platform::json::stringify(Value::object({{"data", Value::object({{"nodeList", nodes}})}}));
}

std::string floor(int nodeId, int mapId, const Value& cellList, int floorNo) {
  return platform::json::stringify(Value::object({{"data", floorData(nodeId, mapId, cellList, floorNo)}}));
}

// Carries just the floor number and the cells. Node, map, level and total fields are absent,
// unlike in a floor reply.
std::string nextFloor(int floorNo, const Value& cellList) {
  return platform::json::stringify(
      Value::object({{"data", Value::object({{"floor", std::to_string(floorNo)}, {"nodeFloorInfo", cellList}})}}));
}

}  // namespace testsupport::fuben
