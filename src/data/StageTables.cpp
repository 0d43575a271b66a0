/*
 * Turns three server replies into caches of story maps, stage nodes and plot lines, each held by a
 * singleton. The message bus calls onReply, which hands the first argument to parse; parse builds
 * new records, stores them by id, sets isParse and dispatches a message. All three caches send the
 * same message without arguments, so a listener has to look into the caches to learn what changed.
 * A reply whose table is not an array takes the same path and leaves the stored records as they
 * were.
 */
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/StoryDB.h"
#include "events/ModuleMsgEvent.h"

namespace data {

namespace {

using platform::Value;

constexpr const char* kParsed = events::ModuleMsgEvent::MAP_DB_PARSE_OK;

// Null is tested first so that a missing column reads as empty, whatever toText makes of null.
std::string text(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }

Value rowsOfReply(const Value& reply) {
  Value rows = reply.get("data").get("table");
  return rows.isArray() ? rows : Value::array();
}

Value firstArg(const platform::Args& args) { return args.empty() ? Value() : args.front(); }

}  // namespace

// ---- MapDB ----

MapDB& MapDB::getInstance() {
  static MapDB instance;
  // Heard again on every use: a bus emptied between runs (tests) still reaches the cache.
  core::MessageManager::addListener(REPLY, core::MsgFunc(&instance, &MapDB::onReply));
  return instance;
}

// Runs once, inside the first getInstance() call, so this cache hears no reply until some code has
// asked for it.
MapDB::MapDB() { core::MessageManager::addListener(REPLY, core::MsgFunc(this, &MapDB::onReply)); }

void MapDB::onReply(const platform::Args& args) { parse(firstArg(args)); }

void MapDB::parse(const Value& reply) {
  for (platform::Value rowList = rowsOfReply(reply); const auto& row : rowList.items()) {
    auto vo = std::make_shared<MapVo>();
    vo->id = row.get("id").toInt();
    vo->name = text(row.get("map_name"));
    vo->word1 = text(row.get("word1"));
    vo->word2 = text(row.get("word2"));
    vo->perfectAward = text(row.get("pass_award"));
    vo->normalAward = text(row.get("normal_drop"));
    vo->hardAward = text(row.get("difficult_drop"));
    // A new object takes the place of the old one instead of an edit, so a pointer from an earlier
    // get keeps its former values.
    db[vo->id] = std::move(vo);
  }
  isParse = true;
  // Sent last, so that a listener reading the cache in its handler finds the rows stored and
  // isParse set.
  core::MessageManager::dispatch(kParsed);
}

std::shared_ptr<const MapVo> MapDB::get(int id) const {
  auto it = db.find(id);
  return it == db.end() ? nullptr : it->second;
}

void MapDB::clear() {
  db.clear();
  isParse = false;
}

// ---- GatewayDB ----

GatewayDB& GatewayDB::getInstance() {
  static GatewayDB instance;
  // Heard again on every use: a bus emptied between runs (tests) still reaches the cache.
  core::MessageManager::addListener(REPLY, core::MsgFunc(&instance, &GatewayDB::onReply));
  return instance;
}

GatewayDB::GatewayDB() { core::MessageManager::addListener(REPLY, core::MsgFunc(this, &GatewayDB::onReply)); }

void GatewayDB::onReply(const platform::Args& args) { parse(firstArg(args)); }

void GatewayDB::parse(const Value& reply) {
  for (platform::Value rowList = rowsOfReply(reply); const auto& row : rowList.items()) {
    auto vo = std::make_shared<GatewayVo>();
    // The key is node_id; the nodes of one map are separate entries, linked to it only through
    // mapId.
    vo->id = row.get("node_id").toInt();
    vo->mapId = row.get("map_id").toInt();
    vo->nextNodeId = row.get("next_node_id").toInt();
    vo->name = text(row.get("node_name"));
    vo->ico = text(row.get("node_img"));
    vo->desc = text(row.get("node_detail"));
    vo->lv = row.get("need_lv").toInt();
    vo->tili = row.get("need_tl").toInt();
    vo->dayTimes = row.get("day_times").toInt();
    vo->exp = row.get("award_exp").toInt();
    vo->money = row.get("award_money").toInt();
    vo->firstAward = text(row.get("first_pass_award"));
    vo->firstAward1 = text(row.get("first_pass_award1"));
    vo->passAward = text(row.get("pass_award"));
    vo->passAward1 = text(row.get("pass_award1"));
    vo->eliteId = row.get("elite_node_id").toInt();
    // Only "1" marks an elite node; a missing column or another text gives false.
    vo->isElite = text(row.get("is_elite")) == "1";
    vo->startPlot = row.get("start_plot").toInt();
    vo->endPlot = row.get("end_plot").toInt();
    vo->tjSkillId = row.get("tj_skill_id").toInt();
    db[vo->id] = std::move(vo);
  }
  isParse = true;
  core::MessageManager::dispatch(kParsed);
}

std::shared_ptr<const GatewayVo> GatewayDB::get(int id) const {
  auto it = db.find(id);
  return it == db.end() ? nullptr : it->second;
}

void GatewayDB::clear() {
  db.clear();
  isParse = false;
}

// ---- StoryDB ----

StoryDB& StoryDB::getInstance() {
  static StoryDB instance;
  // Heard again on every use: a bus emptied between runs (tests) still reaches the cache.
  core::MessageManager::addListener(REPLY, core::MsgFunc(&instance, &StoryDB::onReply));
  return instance;
}

StoryDB::StoryDB() { core::MessageManager::addListener(REPLY, core::MsgFunc(this, &StoryDB::onReply)); }

void StoryDB::onReply(const platform::Args& args) { parse(firstArg(args)); }

void StoryDB::parse(const Value& reply) {
  // Lines are gathered here first, because appending straight to db would add to the lines of an
  // earlier reply. Rows for plots 5, 7 and 5 give two lines for plot 5 and one for plot 7, each
  // list replacing what db held; a plot 9 from an earlier reply stays.
  std::map<int, Lines> fresh;
  for (platform::Value rowList = rowsOfReply(reply); const auto& row : rowList.items()) {
    auto vo = std::make_shared<TalkVO>();
    vo->id = row.get("id").toInt();
    vo->order = row.get("plot_order").toInt();
    vo->showPos = text(row.get("talk_pos"));
    vo->type = row.get("plot_type").toInt();
    vo->name = text(row.get("npc_name"));
    vo->content = text(row.get("npc_talk"));
    vo->headRes = text(row.get("npc_ico"));
    fresh[row.get("plot_id").toInt()].push_back(std::move(vo));
  }
  for (auto& [plot, lines] : fresh) db[plot] = std::move(lines);
  isParse = true;
  core::MessageManager::dispatch(kParsed);
}

// Returns a reference, not a copy: the shared empty list for an unknown plot, else the vector
// inside db. Copy the lines to keep them past the next parse of that plot or a clear.
const StoryDB::Lines& StoryDB::getStory(int plotId) const {
  static const Lines none;
  auto it = db.find(plotId);
  return it == db.end() ? none : it->second;
}

void StoryDB::clear() { db.clear(); }

// Only the exact text "0" is swapped for the main hero's id; an empty headRes, as a missing column
// leaves it, comes back empty.
std::string StoryDB::headIdOf(const TalkVO& line) {
  if (line.headRes != "0") return line.headRes;
  return text(DataManager::getMainHeroData().get("hero_id"));
}

}  // namespace data
