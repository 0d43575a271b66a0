/*
 * Holds the dungeon's configuration tables together with the player's progress and the floor being
 * played. Table messages go through the registered parsers into maps keyed by id; server replies
 * go through parseUserData, parseUserNpc, parseGrid and mergeNodeList into loosely typed records.
 * The two halves meet in the queries, which look up a player record's row by node or map id, so
 * they find something only once both have arrived. parseGrid starts a floor with fresh totals,
 * while onNextFloor changes just the floor number and its cells.
 */
#include "modules/fuben/model/FubenModel.h"

#include <algorithm>
#include <set>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/TableRouter.h"
#include "events/ModuleMsgEvent.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

namespace {

using platform::Value;

// Text fields keep the text as sent; a number becomes its decimal text.
std::string text(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }
// Integer fields: a number or numeric text is its value, anything else 0.
int integer(const Value& v) { return v.toInt(); }

// Rows are added to the table or replace the one with the same id; earlier rows are not cleared. A
// row whose id column does not read as a number lands under 0.
template <class Vo, class Fill>
void fillTable(std::map<int, std::shared_ptr<Vo>>& table, const data::TableMessage& msg, const char* idColumn,
               Fill fill) {
  // The list has a name here because the loop walks items that belong to it; a temporary could be
  // gone before the first step.
  for (platform::Value rowList = data::tableRowsOf(msg); const auto& row : rowList.items()) {
    if (!row.isObject()) continue;
    auto vo = std::make_shared<Vo>();
    vo->id = integer(row.get(idColumn));
    fill(*vo, row);
    table[vo->id] = std::move(vo);
  }
}

constexpr const char* kTrace = "fuben";
constexpr int kCells = 25;

Value listOrEmpty(const Value& v) { return v.isArray() ? v : Value::array(); }

// An integer index 1..25, else 0.
int cellIndex(const Value& v) {
  if (!v.isNumber() && !v.isString()) return 0;
  const double n = v.toNumber();
  // The negated range test also turns away NaN, and it runs before the cast, so the cast stays in
  // range. "7" gives 7, while 3.5 and 26 give 0.
  if (!(n >= 1 && n <= kCells) || n != static_cast<int>(n)) return 0;
  return static_cast<int>(n);
}

// Carries the same keys as the base record of cellOf, so readers can treat both kinds of cell
// alike.
Value emptyCell(int index) {
  return Value::object({{"index", index}, {"gridType", 0}, {"dataType", 0}, {"lattice", 0}, {"status", 0},
                        {"val", 0}, {"exp", 0}, {"isLight", 0}});
}

Value cellOf(const Value& raw, int index) {
  const int dataType = raw["dataType"].toInt();
  const Value val = raw["val"];
  Value cell = Value::object({{"index", index},
                              {"gridType", raw["type"].toInt()},
                              {"dataType", dataType},
                              {"lattice", raw["lattice_type"].toInt()},
                              {"status", raw["status"].toInt()},
                              {"val", 0},
                              {"exp", raw["exp"].toInt()},
                              {"isLight", 0}});
  // These four types keep val whole under "data", whatever its form. For the others its form
  // decides: "30" becomes the number 30 in "val", an object goes to "player", and "val" stays 0
  // whenever the content went elsewhere.
  if (dataType == 5 || dataType == 7 || dataType == 8 || dataType == 9) {
    cell.set("data", val);
  } else if (val.isNumber() || val.isString()) {
    cell.set("val", val.toInt());
  } else if (val.isObject()) {
    cell.set("player", val);
  }
  return cell;
}

void hideLoadingBar() {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

}  // namespace

// The parsers ask for the instance only when a table arrives, so registering them during static
// initialisation does not yet construct the model.
void FubenModel::registerTables() {
  data::TableRouter::registerParser(26, [](const data::TableMessage& m) { getInstance().parseChapterData(m); });
  data::TableRouter::registerParser(27, [](const data::TableMessage& m) { getInstance().parseMapData(m); });
  data::TableRouter::registerParser(28, [](const data::TableMessage& m) { getInstance().parseNpcData(m); });
  data::TableRouter::registerParser(31, [](const data::TableMessage& m) { getInstance().parseWordEvent(m); });
}

namespace {
// Any program that holds the model routes its tables to it before the first table can arrive.
[[maybe_unused]] const bool tablesRegistered = (FubenModel::registerTables(), true);
}  // namespace

FubenModel& FubenModel::getInstance() {
  static FubenModel instance;
  // Subscribed again on every use: a bus emptied between runs (tests) still reaches the model.
  core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_NEXT_FLOOR,
                                    core::MsgFunc(&instance, &FubenModel::onNextFloor));
  return instance;
}

void FubenModel::parseChapterData(const data::TableMessage& msg) {
  fillTable(ChapterDB, msg, "large_map_id",
            [](FubenChapterVo& vo, const Value& row) { vo.name = text(row.get("large_map_name")); });
}

void FubenModel::parseMapData(const data::TableMessage& msg) {
  fillTable(MapDB, msg, "map_id", [](FubenMapVo& vo, const Value& row) {
    vo.chapterId = integer(row.get("large_map_id"));
    vo.prevMap = integer(row.get("prev_map"));
    vo.nextMap = integer(row.get("next_map"));
    vo.mapIco = text(row.get("map_ico"));
    vo.name = text(row.get("map_name"));
    vo.awardHard = text(row.get("difficult_drop"));
    vo.awardNormal = text(row.get("normal_drop"));
    vo.awardPass = text(row.get("pass_award"));
  });
}

void FubenModel::parseNpcData(const data::TableMessage& msg) {
  fillTable(NpcDB, msg, "node_id", [](FubenNpcVo& vo, const Value& row) {
    vo.mapId = integer(row.get("map_id"));
    vo.floor = integer(row.get("node_floor"));
    vo.npcIco = text(row.get("node_img"));
    vo.nodeBg = text(row.get("node_color"));
    vo.name = text(row.get("node_name"));
    vo.npcName = text(row.get("boss_name"));
    vo.npcLv = integer(row.get("boss_lv"));
    vo.starPlot = integer(row.get("start_plot"));
    vo.endPlot = integer(row.get("end_plot"));
    vo.needLv = integer(row.get("node_need_lv"));
    vo.needTili = integer(row.get("vit_point"));
    vo.difficult = integer(row.get("node_difficult"));
    vo.difficultId = integer(row.get("open_diffcult_node"));
    vo.tjSkillId = integer(row.get("tj_skill_id"));
    vo.costYB = integer(row.get("costYB"));
  });
}

void FubenModel::parseWordEvent(const data::TableMessage& msg) {
  fillTable(WordEventDB, msg, "id", [](FubenWordEventVo& vo, const Value& row) {
    vo.icon = text(row.get("icon"));
    vo.item_icon = text(row.get("item_icon"));
    vo.npc_icon = text(row.get("npc_icon"));
    vo.title = text(row.get("title"));
    vo.detail = text(row.get("detail"));
  });
}

void FubenModel::parseUserData(const Value& reply) {
  const Value data = reply["data"];
  // Rebuilt from nothing, so maps absent from this reply disappear; if a map_id comes twice, the
  // later record stands.
  mapUserDB = Value::object();
  for (const Value maps = listOrEmpty(data["mapList"]); const auto& rec : maps.items()) {
    if (!rec.isObject()) continue;
    mapUserDB.set(std::to_string(rec["map_id"].toInt()), rec);
  }
  parseUserNpc(reply);
  const Value run = data["nodeData"];
  // parseGrid expects a reply with a "data" member, hence the wrapping. It runs after parseUserNpc
  // so that the map of a run in progress wins: last node on map 4, run on map 2, and mapId ends as
  // 2.
  if (run.isObject() && run["is_exist"].toInt() == 1) parseGrid(Value::object({{"data", run}}));
  dataInit1 = true;
}

void FubenModel::parseUserNpc(const Value& reply) {
  npcUserDB.mutableItems()->clear();
  for (const Value nodes = listOrEmpty(reply["data"]["nodeList"]); const auto& rec : nodes.items())
    if (rec.isObject()) npcUserDB.push(rec);
  // The last node's map is only a default: a mapId already set survives a refresh of the node
  // list.
  if (!npcUserDB.empty() && mapId == 0) mapId = npcUserDB.items().back()["map_id"].toInt();
}

bool FubenModel::parseGrid(const Value& reply) {
  const Value data = reply["data"];
  silverNums = 0;
  boxNums = 0;
  gridStatusRecord = Value::object();
  nowFloor = data["floor"].toInt();
  npcId = data["node_id"].toInt();
  mapId = data["map_id"].toInt();
  upLevel = data["upLevel"];
  if (upLevel.isObject()) {
    // Both numbers are made integers in place, so later readers do not meet numeric text.
    upLevel.set("curr_exp", upLevel["curr_exp"].toInt());
    upLevel.set("next_exp", upLevel["next_exp"].toInt());
  }
  silverNums = data["sum_money"].toInt();
  boxNums = data["box_number"].toInt();
  if (auto vo = npc(npcId)) {
    // Going from style "1" to "2" leaves "1" in npcNodeBgOld and raises the flag; a floor of the
    // same style lowers the flag and keeps the old name. An unconfigured node changes none of the
    // three.
    if (vo->nodeBg == npcNodeBg) {
      npcNodeIsChange = false;
    } else {
      npcNodeIsChange = true;
      npcNodeBgOld = npcNodeBg;
      npcNodeBg = vo->nodeBg;
    }
  } else {
    JH_TRACE(kTrace, "node ", npcId, " has no configuration row; the floor style stays");
  }
  // The box is refilled from the reply's totals, not added to. Each member is an item id with its
  // count, so "101": 3 becomes item_id 101, number 3.
  boxPickProps.mutableItems()->clear();
  if (const Value items = data["itemList"]; items.isObject())
    for (const auto& [key, count] : items.members())
      addPropsToBox(Value::object({{"item_id", Value(key.str()).toInt()}, {"number", count.toInt()}}));
  buildCells(data["nodeFloorInfo"]);
  return true;
}

void FubenModel::buildCells(const Value& list) {
  // Slots start undefined, which marks them as free. Cells are placed by their index, so the order
  // in the reply does not matter.
  std::vector<Value> placed(kCells);
  if (!list.isArray()) JH_TRACE(kTrace, "nodeFloorInfo is not a list; the floor is empty");
  for (const Value cells = listOrEmpty(list); const auto& raw : cells.items()) {
    const int index = raw.isObject() ? cellIndex(raw["index"]) : 0;
    if (index == 0) {
      JH_TRACE(kTrace, "a cell without an index from 1 to 25 left out");
      continue;
    }
    if (!placed[index - 1].isUndefined()) {
      JH_TRACE(kTrace, "cell ", index, " named twice; the first kept");
      continue;
    }
    placed[index - 1] = cellOf(raw, index);
  }
  // Afterwards the list holds exactly 25 cells, and the cell at position i has index i + 1; code
  // may address cells by position.
  gridList.mutableItems()->clear();
  for (int i = 0; i < kCells; ++i) {
    if (placed[i].isUndefined()) {
      JH_TRACE(kTrace, "cell ", i + 1, " missing; an empty closed cell stands there");
      placed[i] = emptyCell(i + 1);
    }
    gridList.push(placed[i]);
  }
}

void FubenModel::onNextFloor(const platform::Args& a) {
  // Done before the reply is checked, so an error reply does not leave the bar on screen.
  hideLoadingBar();
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject() || reply.has("err") || !reply["data"].isObject()) return;
  const Value data = reply["data"];
  nowFloor = data["floor"].toInt();
  // Silver, box count and picked items are left alone here, since they run on across the floors of
  // one run.
  buildCells(data["nodeFloorInfo"]);
  // Sent last, so listeners already read the new floor number and cells.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_NEXT_FLOOR);
}

void FubenModel::addPropsToBox(const Value& entry) {
  const Value id = entry["item_id"];
  for (const auto& have : boxPickProps.items()) {
    // Ids are compared as integers, so "101" and 101 are one item: 3 held and 2 more make 5 in a
    // single entry.
    if (have["item_id"].toInt() == id.toInt()) {
      have.set("number", have["number"].toInt() + entry["number"].toInt());
      return;
    }
  }
  // A copy, so the caller's record never aliases the run's total.
  boxPickProps.push(Value::object({{"item_id", id}, {"number", entry["number"].toInt()}}));
}

void FubenModel::mergeNodeList(const Value& list) {
  for (const Value records = listOrEmpty(list); const auto& rec : records.items()) {
    if (!rec.isObject() || !rec.has("node_id")) {
      JH_TRACE(kTrace, "a node record without node_id skipped");
      continue;
    }
    const int id = rec["node_id"].toInt();
    bool replaced = false;
    auto& items = *npcUserDB.mutableItems();
    for (auto& have : items) {
      if (have["node_id"].toInt() == id) {
        // Replaced in place, so the node keeps its position in the list and mapId does not move.
        have = rec;
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      npcUserDB.push(rec);
      // A node not held before makes its map the current one; with several new nodes the last
      // decides.
      mapId = rec["map_id"].toInt();
    }
  }
}

std::vector<int> FubenModel::getOpenChapter() const {
  // The set removes duplicates and sorts: two maps of chapter 1 and one of chapter 2 give 1, 2.
  // Maps without a configuration row are left out.
  std::set<int> chapters;
  for (const auto& [key, rec] : mapUserDB.members()) {
    auto it = MapDB.find(rec["map_id"].toInt());
    if (it != MapDB.end()) chapters.insert(it->second->chapterId);
  }
  return {chapters.begin(), chapters.end()};
}

std::vector<Value> FubenModel::getSimpleNpc() const {
  std::vector<Value> out;
  for (const auto& rec : npcUserDB.items()) {
    auto vo = npc(rec["node_id"].toInt());
    // Keeps the order of npcUserDB and takes only nodes with a row, of difficulty 0, on the
    // current map.
    if (vo && vo->difficult == 0 && vo->mapId == mapId) out.push_back(rec);
  }
  return out;
}

Value FubenModel::findDifficultNpcData(int nodeId) const {
  auto vo = npc(nodeId);
  // The link to the harder node comes from the configuration, where 0 means none; the record
  // returned is the player's, and is empty if the player has none for that node.
  if (!vo || vo->difficultId == 0) return Value();
  return findNpcData(vo->difficultId);
}

std::string FubenModel::knownStyle(const std::string& style) {
  // An empty or unknown style reads as "1".
  return style == "2" || style == "3" ? style : "1";
}

// Clears the player's side for the next login; the configuration tables stay. With mapId back at
// 0, the next parseUserNpc chooses the map again.
void FubenModel::dispose() {
  dataInit1 = false;
  mapUserDB = Value::object();
  npcUserMode = Value::object();
  boxPickProps.mutableItems()->clear();
  npcUserDB.mutableItems()->clear();
  gridList.mutableItems()->clear();
  mapId = 0;
}

std::shared_ptr<const FubenNpcVo> FubenModel::npc(int nodeId) const {
  auto it = NpcDB.find(nodeId);
  // Null for an id without a row, so callers have to test the result.
  return it == NpcDB.end() ? nullptr : it->second;
}

platform::Value FubenModel::findNpcData(int nodeId) const {
  if (!npcUserDB.isArray()) return platform::Value();
  // A linear search that returns the first match; an unknown node gives an empty value, not an
  // error.
  for (const auto& rec : npcUserDB.items())
    if (rec.isObject() && rec["node_id"].toInt() == nodeId) return rec;
  return platform::Value();
}

}  // namespace modules::fuben
