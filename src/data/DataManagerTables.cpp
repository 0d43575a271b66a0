/*
 * Holds the configuration tables as arrays of rows and answers lookups by scanning them, often
 * joined with the bag, the role's level or the item table. Most lookups pass a condition to
 * firstRow, lastRow or allRows, which read through rowsOf, so a table that is not loaded behaves
 * like an empty one. Rows of the item table are also remembered by id, and that cache is valid
 * only while the table is replaced through setConfigData. The decoders turn packed attribute texts
 * into arrays of small objects for display.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "data/DataManager.h"
#include "data/DataManagerState.h"
#include "data/WashString.h"
#include "platform/util/Trace.h"

namespace data {

using detail::dataState;
using detail::rowsOf;
using detail::sameInt;

// The position is the table type, so tableName(4) gives "base_item". Removing an empty entry would
// shift every later table to the wrong type.
const std::array<std::string_view, 36> DataManager::T_ARR = {
    "",                        // 0
    DataManager::T_SKILL,      // 1
    T_PASSIVE_SKILL,           // 2
    T_HERO,                    // 3
    T_BASE_ITEM,               // 4
    T_GEST_EXP,                // 5
    T_BASE_SUIT,               // 6
    T_PERCEPTIONS,             // 7
    T_MERIDIAN_LIST,           // 8
    "",                        // 9
    "",                        // 10
    "",                        // 11
    T_USER_TITLE,              // 12
    T_RECRUIT_HERO,            // 13
    "",                        // 14
    T_ROLL,                    // 15
    T_EQU_STRENGTHEN,          // 16
    T_EQU_SYNTHESIZE,          // 17
    T_PAWN_COST,               // 18
    T_PAWN_MONEY,              // 19
    T_GEM_SYNTHESIZE,          // 20
    T_FACTION_PRACTICE,        // 21
    "",                        // 22
    "",                        // 23
    T_FACTION_EXCHANGE,        // 24
    T_YB_COST,                 // 25
    "",                        // 26 dungeon chapters
    "",                        // 27 dungeon maps
    "",                        // 28 dungeon nodes
    T_GAME_SET,                // 29
    T_OPEN_SCENE,              // 30
    "",                        // 31 dungeon word events
    "",                        // 32
    T_VIP_TQ,                  // 33
    T_VIP_TIMES,               // 34
    T_WEAPON,                  // 35
};

namespace detail {

// Hands back the stored array itself when there is one, so pushing to it or sorting it would alter
// the table for everyone.
Value rowsOf(std::string_view table) {
  Value rows = DataManager::getConfigData(table);
  return rows.isArray() ? rows : Value::array();
}

}  // namespace detail

namespace {

using Match = std::function<bool(const Value&)>;

// With duplicate keys the earliest row wins here and the latest in lastRow, so swapping one for
// the other can change results.
Value firstRow(std::string_view table, const Match& match) {
  for (platform::Value rowList = rowsOf(table); const auto& row : rowList.items())
    if (match(row)) return row;
  return Value::null();
}

Value lastRow(std::string_view table, const Match& match) {
  Value rows = rowsOf(table);
  const auto& items = rows.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (match(*it)) return *it;
  return Value::null();
}

Value allRows(std::string_view table, const Match& match) {
  Value out = Value::array();
  for (platform::Value rowList = rowsOf(table); const auto& row : rowList.items())
    if (match(row)) out.push(row);
  return out;
}

// Results "indexed by id" are sparse arrays; ids beyond this are not expected from the tables.
constexpr std::int64_t kMaxIndex = 100000;

}  // namespace

std::string_view DataManager::tableName(int tableType) {
  if (tableType < 0 || static_cast<std::size_t>(tableType) >= T_ARR.size()) return {};
  return T_ARR[static_cast<std::size_t>(tableType)];
}

// Cached item rows belong to the old table, so the cache is dropped whenever that table is
// replaced. Editing a stored table in place would bypass this. Nothing is dispatched, and a value
// that is not an array is stored but reads as empty through rowsOf.
void DataManager::setConfigData(std::string_view name, Value rows) {
  auto& s = dataState();
  s.tables[std::string(name)] = std::move(rows);
  if (name == T_BASE_ITEM) s.baseItemCache.clear();
}

Value DataManager::getConfigData(std::string_view name) {
  auto& tables = dataState().tables;
  auto it = tables.find(name);
  return it == tables.end() ? Value() : it->second;
}

// Gives undefined for a missing row where firstRow gives null, so callers should test with
// isNullish. Just the item table is cached, and misses are not remembered: an unknown item id
// scans the whole table on every call.
Value DataManager::getConfigDataById(std::string_view name, const Value& id) {
  std::int64_t key = id.toInt64();
  bool cached = name == T_BASE_ITEM;
  auto& cache = dataState().baseItemCache;
  if (cached) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  for (platform::Value rowList = rowsOf(name); const auto& row : rowList.items()) {
    if (row.get("id").toInt64() == key) {
      if (cached) cache.emplace(key, row);
      return row;
    }
  }
  return Value();
}

// ---- Decoders ----

Value DataManager::getWashDataById(const Value& bagId) {
  // Null means there is no such bag row or nothing to decode, with "0" counting as nothing. The
  // entries here lack the "max" and "bag_id" that getWashDataByData supplies.
  Value row = getBagDataById(bagId);
  if (row.isNullish()) return Value::null();
  std::string identify = row.get("identify").isNullish() ? "" : row.get("identify").toText();
  if (identify.empty() || identify == "0") return Value::null();
  Value out = Value::array();
  // The loop binds to a data member of the parsed temporary, which keeps the whole temporary alive
  // until the loop ends. Fetching the entries through a function call would not.
  for (const auto& e : WashString::parse(identify).entries)
    out.push(Value::object({{"id", e.id}, {"val", formatAttributeValue(e.value)}, {"color", e.color}}));
  return out;
}

Value DataManager::getWashDataByData(const Value& text) {
  Value out = Value::array();
  // Unusable input gives an empty array here, not the null of getWashDataById. Numbers are
  // accepted and parsed as their text.
  if (!text.isString() && !text.isNumber()) return out;
  WashString wash = WashString::parse(text.toText());
  for (const auto& e : wash.entries) {
    Value entry = Value::object();
    // The bag id is set just when the text carried one, so readers must allow for the field being
    // absent.
    if (wash.bagId) entry.set("bag_id", *wash.bagId);
    entry.set("id", e.id);
    entry.set("val", formatAttributeValue(e.value));
    entry.set("color", e.color);
    entry.set("max", formatAttributeValue(e.max));
    out.push(entry);
  }
  return out;
}

Value DataManager::getGemDataByData(const Value& text) {
  Value out = Value::array();
  if (!text.isString() && !text.isNumber()) return out;
  for (const auto& e : GemString::parse(text.toText()).entries) {
    // In the result "id" is the gem's kind and "gemId" the item id. A gem missing from the item
    // table is still listed, with an empty name.
    Value itemRow = getConfigDataById(T_BASE_ITEM, Value(e.gemId));
    std::string name = itemRow.isNullish() ? "" : rearrangeGemName(itemRow.get("item_name").toText());
    out.push(Value::object({{"id", e.kind}, {"val", e.value}, {"gemId", e.gemId}, {"gemName", name}}));
  }
  return out;
}

Value DataManager::getGemDataById(const Value& bagId) {
  Value row = getBagDataById(bagId);
  if (row.isNullish()) return Value::null();
  Value inlay = row.get("inlay_attr");
  if (inlay.isNullish() || inlay.toText().empty() || inlay.toText() == "0") return Value::null();
  return getGemDataByData(inlay);
}

// ---- Table lookups ----

Value DataManager::getPerceptionsByLevelAndAttr(const Value& level, const Value& attr) {
  return firstRow(T_PERCEPTIONS,
                  [&](const Value& r) { return sameInt(r.get("level"), level) && sameInt(r.get("attr"), attr); });
}

Value DataManager::getGestConfigDataByIdAndLevel(const Value& gestId, const Value& level) {
  return firstRow(T_GEST_EXP,
                  [&](const Value& r) { return sameInt(r.get("gest_id"), gestId) && sameInt(r.get("level"), level); });
}

Value DataManager::getTitleConfigDataById(const Value& id) {
  // Returns an array even though one id is asked for, so callers take the first element and must
  // expect an empty array for an unknown id.
  return allRows(T_USER_TITLE, [&](const Value& r) { return sameInt(r.get("id"), id); });
}

Value DataManager::getAllTitleConfig() { return rowsOf(T_USER_TITLE); }

Value DataManager::getCanShowVisitHero(const Value& roleLevel) {
  // Rounds up to the next multiple of ten strictly above the level: 23 gives (2 + 1) * 10 = 30,
  // and 30 gives 40. Heroes up to that level are therefore shown before the role can recruit them.
  std::int64_t cap = (static_cast<std::int64_t>(std::floor(roleLevel.toInt64() / 10.0)) + 1) * 10;
  Value out = Value::array();
  for (platform::Value rowList = rowsOf(T_RECRUIT_HERO); const auto& row : rowList.items()) {
    std::int64_t need = row.get("recruit_need_lv").toInt64();
    // A required level of 0 or less hides the hero altogether.
    if (need <= 0 || need > cap) continue;
    std::int64_t group = row.get("recruit_id").toInt64();
    // The group number becomes an array index, so a negative or huge one must be stopped before
    // the cast and before the array grows to reach it.
    if (group < 0 || group > kMaxIndex) {
      JH_TRACE("data", "recruit_id out of range: ", group);
      continue;
    }
    // The group's list is placed in the result before it is filled, and the push below reaches it
    // through the shared handle. Groups 1 and 3 alone leave positions 0 and 2 without a list, so
    // readers must check each one.
    Value list = out.at(static_cast<std::size_t>(group));
    if (!list.isArray()) {
      list = Value::array();
      out.setAt(static_cast<std::size_t>(group), list);
    }
    list.push(Value::object(
        {{"recruitData", row}, {"heroData", getConfigDataById(T_HERO, row.get("hero_id"))}}));
  }
  return out;
}

Value DataManager::getRecruitDataByHeroId(const Value& heroId) {
  // Takes the last matching row while getNeedLvByHeroId takes the first, so the two can disagree
  // if a hero is listed twice.
  return lastRow(T_RECRUIT_HERO, [&](const Value& r) { return sameInt(r.get("hero_id"), heroId); });
}

int DataManager::getNeedLvByHeroId(const Value& heroId) {
  Value row = firstRow(T_RECRUIT_HERO, [&](const Value& r) { return sameInt(r.get("hero_id"), heroId); });
  // The -1 marks a hero with no recruit row, which getShowRollHero treats as having no level
  // requirement.
  return row.isNullish() ? -1 : row.get("recruit_need_lv").toInt();
}

Value DataManager::getShowRollHero(const Value&) {
  // The limit sits 100 levels above the role's level, so every listed hero shows in practice.
  std::int64_t limit = getData("role_data").get("level").toInt64() + 100;
  Value out = Value::array();
  for (platform::Value rowList = rowsOf(T_ROLL); const auto& roll : rowList.items()) {
    std::int64_t rollId = roll.get("id").toInt64();
    if (rollId < 0 || rollId > kMaxIndex) continue;
    auto index = static_cast<std::size_t>(rollId);
    // The first row that yields heroes keeps its index. A row that yields none leaves the index
    // free, so a later row with the same id can still fill it.
    if (out.at(index).isArray()) continue;
    Value ids = Value::array();
    std::string text = roll.get("hero_ids").isNullish() ? "" : roll.get("hero_ids").toText();
    std::size_t start = 0;
    // The loop allows start to equal the length, as happens after a trailing semicolon; substr
    // then gives an empty piece, which is skipped. "12;;7" gives 12 and 7, padded below to 12, 7,
    // 0, 0, 0, 0.
    while (start <= text.size()) {
      std::size_t at = text.find(';', start);
      std::string id = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
      if (!id.empty()) {
        int need = getNeedLvByHeroId(Value(id));
        if (need == -1 || need <= limit) ids.push(Value(id).toInt());
      }
      if (at == std::string::npos) break;
      start = at + 1;
    }
    // A roll with no heroes gets no entry instead of six zeros. The padding sets a minimum, so a
    // longer list is not cut.
    if (ids.empty()) continue;
    while (ids.size() < 6) ids.push(0);
    out.setAt(index, ids);
  }
  return out;
}

std::string DataManager::getStrongCost(const Value& strengthenId, const Value& level, int priceKind, int n) {
  Value row = lastRow(T_EQU_STRENGTHEN, [&](const Value& r) {
    return sameInt(r.get("strengthen_id"), strengthenId) && sameInt(r.get("lv"), level);
  });
  if (row.isNullish()) return "--";
  Value price;
  if (priceKind == 0) {
    price = row.get("cost");
  } else {
    // A non-zero priceKind needs n from 1 to 3, and n = 2 reads "tp2_cost". The default n of 0
    // falls outside that range, so callers must pass both arguments.
    if (n < 1 || n > 3) return "--";
    price = row.get("tp" + std::to_string(n) + "_cost");
  }
  return price.isNullish() ? "--" : price.toText();
}

// Here slot is matched with equ_position and kind with equ_type, unlike
// getCanEquipItemWithPosAndLevel, where slot means equ_type. Slot 0 accepts any position.
Value DataManager::getCanMakeEquipByLvPosAndType(const Value& roleLevel, const Value& slot, const Value& kind) {
  Value out = Value::array();
  for (platform::Value rowList = rowsOf(T_EQU_SYNTHESIZE); const auto& row : rowList.items()) {
    if (row.get("level").toInt64() > roleLevel.toInt64()) continue;
    Value itemRow = getConfigDataById(T_BASE_ITEM, row.get("item_id"));
    if (itemRow.isNullish() || !sameInt(itemRow.get("equ_type"), kind)) continue;
    if (slot.toInt64() == 0 || sameInt(itemRow.get("equ_position"), slot)) out.push(row);
  }
  // Highest level first, then highest item id. Both are compared as numbers, so level 100 comes
  // before level 90.
  std::stable_sort(out.mutableItems()->begin(), out.mutableItems()->end(), [](const Value& a, const Value& b) {
    double la = a.get("level").toNumber(), lb = b.get("level").toNumber();
    if (la != lb) return la > lb;
    return a.get("item_id").toNumber() > b.get("item_id").toNumber();
  });
  return out;
}

Value DataManager::getMakeDataByItemId(const Value& itemId) {
  return firstRow(T_EQU_SYNTHESIZE, [&](const Value& r) { return sameInt(r.get("item_id"), itemId); });
}

// The scarcer material sets the limit: 10 held at 3 each allows 3, 5 held at 2 each allows 2, so
// the answer is 2. Stock is counted over the whole bag.
std::int64_t DataManager::getNumFromMakeDataByItemId(const Value& itemId) {
  Value recipe = getMakeDataByItemId(itemId);
  if (recipe.isNullish()) return 0;
  auto canMake = [&](const char* material, const char* number) -> std::int64_t {
    std::int64_t need = recipe.get(number).toInt64();
    // Prevents a division by zero. A material without a positive number allows none, which makes
    // the whole result 0.
    if (need <= 0) return 0;
    return getBagNumByItemId(recipe.get(material)) / need;
  };
  return std::min(canMake("material_1", "number_1"), canMake("material_2", "number_2"));
}

std::int64_t DataManager::getHockCostByTime(const Value& pawnTimes) {
  // The argument is the number of times already pawned and the price wanted is for the next one:
  // after 2, the row with pawn_times 3 is used.
  std::int64_t next = pawnTimes.toInt64() + 1;
  Value row = lastRow(T_PAWN_COST, [&](const Value& r) { return r.get("pawn_times").toInt64() == next; });
  if (row.isNullish()) {
    Value rows = rowsOf(T_PAWN_COST);
    // Past the end of the table the last row's cost applies, so the rows must be stored in rising
    // order. The empty check comes first because size() - 1 would wrap around.
    if (rows.empty()) return 0;
    row = rows.at(rows.size() - 1);
  }
  return row.get("cost").toInt64();
}

std::int64_t DataManager::getHockSliverByLevel(const Value& roleLevel) {
  Value row = firstRow(T_PAWN_MONEY, [&](const Value& r) { return sameInt(r.get("level"), roleLevel); });
  if (row.isNullish()) {
    // The fallback looks for the row whose id equals the number of rows. With ids running from 1
    // to 60 that is row 60; if the ids have gaps it may find nothing, and the result is 0.
    auto count = static_cast<std::int64_t>(rowsOf(T_PAWN_MONEY).size());
    row = firstRow(T_PAWN_MONEY, [&](const Value& r) { return r.get("id").toInt64() == count; });
  }
  return row.isNullish() ? 0 : row.get("money").toInt64();
}

Value DataManager::getNextMergeDataByItemId(const Value& gemId) {
  return lastRow(T_GEM_SYNTHESIZE, [&](const Value& r) { return sameInt(r.get("gem_id"), gemId); });
}

Value DataManager::getSideLearnDataBySideId(const Value& factionId) {
  return allRows(T_FACTION_PRACTICE, [&](const Value& r) { return sameInt(r.get("faction_id"), factionId); });
}

std::string DataManager::getCostNumByTypeAndTime(const Value& costType, const Value& times) {
  Value row = firstRow(T_YB_COST, [&](const Value& r) {
    return sameInt(r.get("cost_type"), costType) && sameInt(r.get("times"), times);
  });
  // A failed lookup gives the text "err", so callers must check for it before treating the result
  // as a number.
  return row.isNullish() ? "err" : row.get("cost_yb").toText();
}

// Counts the rows still ahead of the given count: with rows for times 1 to 5 and times = 2, rows
// 3, 4 and 5 give 3. At or past the last row the answer is 0.
int DataManager::getTimesByTypeAndTime(const Value& costType, const Value& times) {
  int count = 0;
  for (platform::Value rowList = rowsOf(T_YB_COST); const auto& row : rowList.items())
    if (sameInt(row.get("cost_type"), costType) && row.get("times").toInt64() > times.toInt64()) ++count;
  return count;
}

}  // namespace data
