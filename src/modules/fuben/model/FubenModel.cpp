#include "modules/fuben/model/FubenModel.h"

namespace modules::fuben {

namespace {

using platform::Value;

// Text fields keep the text as sent; a number becomes its decimal text.
std::string text(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }
// Integer fields: a number or numeric text is its value, anything else 0.
int integer(const Value& v) { return v.toInt(); }

template <class Vo, class Fill>
void fillTable(std::map<int, std::shared_ptr<Vo>>& table, const data::TableMessage& msg, const char* idColumn,
               Fill fill) {
  for (platform::Value rowList = data::tableRowsOf(msg); const auto& row : rowList.items()) {
    if (!row.isObject()) continue;
    auto vo = std::make_shared<Vo>();
    vo->id = integer(row.get(idColumn));
    fill(*vo, row);
    table[vo->id] = std::move(vo);
  }
}

}  // namespace

FubenModel& FubenModel::getInstance() {
  static FubenModel instance;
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
  return it == NpcDB.end() ? nullptr : it->second;
}

platform::Value FubenModel::findNpcData(int nodeId) const {
  if (!npcUserDB.isArray()) return platform::Value();
  for (const auto& rec : npcUserDB.items())
    if (rec.isObject() && rec["node_id"].toInt() == nodeId) return rec;
  return platform::Value();
}

}  // namespace modules::fuben
