/*
 * Keeps the player's heroes, bag and book as lists of records in one keyed map, merges batches of
 * deltas into them and answers questions by scanning. Reads go through getData and the list
 * helpers to filter or firstWhere; writes go through a "ForWrite" helper to upsert, which relies
 * on a list handle and the store sharing one array. Batch setters merge every usable entry before
 * dispatching, so listeners see the finished state. A few bag queries also look up the item's row
 * in the configuration tables, so those must be loaded first.
 */
#include <algorithm>
#include <functional>

#include "core/MessageManager.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "data/DataManagerState.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "platform/util/Trace.h"

namespace data {

using detail::dataState;
using detail::sameInt;
using events::DataEvent;

namespace detail {

// The state is built on the first call, so code running during static initialisation in another
// source file can use it without depending on link order.
DataState& dataState() {
  static DataState state;
  return state;
}

}  // namespace detail

namespace {

// The empty array given for a missing bag is not put in the store, so anything pushed to it is
// lost. Writers must use listForWrite instead.
Value bagList() {
  Value v = DataManager::getData(DataEvent::BAG_DATA);
  return v.isArray() ? v : Value::array();
}

// The list a record is merged into, made (without an event) when the key holds none.
Value listForWrite(std::string_view key) {
  Value v = DataManager::getData(key);
  if (v.isArray()) return v;
  JH_TRACE("data", "no list under ", key, " yet; starting one");
  Value list = Value::array();
  // The handle returned and the one stored refer to the same array, so the record that upsert
  // pushes next appears in the store without a second write.
  dataState().store[std::string(key)] = list;
  return list;
}

// Creates whichever levels of "hero_data".data.hero are missing and hangs each on its parent
// before going deeper, so the final list is reachable from the store. A value of the wrong type at
// a level is replaced, not kept.
Value heroListForWrite() {
  Value heroData = DataManager::getData(DataEvent::HERO_DATA);
  if (!heroData.isObject()) {
    heroData = Value::object();
    dataState().store[DataEvent::HERO_DATA] = heroData;
  }
  Value inner = heroData.get("data");
  if (!inner.isObject()) {
    inner = Value::object();
    heroData.set("data", inner);
  }
  Value list = inner.get("hero");
  if (!list.isArray()) {
    list = Value::array();
    inner.set("hero", list);
  }
  return list;
}

// Swaps in the whole record rather than merging fields: putting {id 5, num 3} over {id 5, num 1,
// lv 2} loses lv. A match keeps its place in the list and a new id goes to the end. The list must
// be a real array, which the two "ForWrite" helpers ensure, and the record is not stamped with the
// id passed in.
void upsert(const Value& list, std::string_view idField, const Value& id, Value record) {
  auto* items = list.mutableItems();
  for (auto& item : *items) {
    if (sameInt(item.get(idField), id)) {
      item = std::move(record);
      return;
    }
  }
  items->push_back(std::move(record));
}

// Erases at most one record, and a missing id changes nothing. Later records move down one place,
// so positions kept from before a delete are no longer valid.
void removeFirst(const Value& list, std::string_view idField, const Value& id) {
  auto* items = list.mutableItems();
  if (!items) return;
  auto it = std::find_if(items->begin(), items->end(), [&](const Value& v) { return sameInt(v.get(idField), id); });
  if (it != items->end()) items->erase(it);
}

// The result is a new array holding the stored records themselves. Sorting it leaves the stored
// order alone, but changing a field of a record in it changes the player's data.
Value filter(const Value& list, const std::function<bool(const Value&)>& keep) {
  Value out = Value::array();
  for (const auto& item : list.items())
    if (keep(item)) out.push(item);
  return out;
}

Value firstWhere(const Value& list, const std::function<bool(const Value&)>& match) {
  for (const auto& item : list.items())
    if (match(item)) return item;
  return Value::null();
}

// A delta list of another shape changes nothing; entries that are not objects are skipped.
// A push of deltas is a list reply like any other: bounded by the same cap.
bool deltaList(const Value& deltas, std::string_view what) {
  if (deltas.isArray()) {
    core::net::capList(deltas, std::string(what) + " deltas");
    return true;
  }
  JH_TRACE("data", what, " deltas that are not a list dropped");
  return false;
}

bool deltaEntry(const Value& entry, std::string_view what) {
  if (entry.isObject()) return true;
  JH_TRACE("data", what, " delta that is not an object dropped");
  return false;
}

// A delete names its record by an id: a number or a text.
bool deleteId(const Value& id, std::string_view what) {
  // The id comparison converts whatever it gets to an integer, so an unchecked null or object
  // could match a real record and delete it.
  if (id.isNumber() || id.isString()) return true;
  JH_TRACE("data", what, " delete without an id dropped");
  return false;
}

// Sorting "as text" compares the decimal texts character by character.
void sortByText(Value& list, std::string_view field, bool descending) {
  // Text order puts "10" before "9", which differs from number order once values have unequal
  // lengths. The stable sort keeps equal records in stored order.
  std::stable_sort(list.mutableItems()->begin(), list.mutableItems()->end(), [&](const Value& a, const Value& b) {
    std::string ta = a.get(field).toText(), tb = b.get(field).toText();
    return descending ? tb < ta : ta < tb;
  });
}

}  // namespace

void DataManager::setData(std::string_view key, Value value) {
  // The value is stored before the event goes out because a listener is likely to call getData at
  // once, and would otherwise read the old value.
  dataState().store[std::string(key)] = std::move(value);
  core::MessageManager::dispatch(DataEvent::changeOf(key));
}

Value DataManager::getData(std::string_view key) {
  auto& store = dataState().store;
  // Using find rather than operator[] keeps a read from creating an entry, and the map's
  // transparent comparator accepts the string_view without building a string.
  auto it = store.find(key);
  return it == store.end() ? Value() : it->second;
}

// ---- Heroes ----

Value DataManager::heroList() {
  Value list = getData(DataEvent::HERO_DATA).get("data").get("hero");
  return list.isArray() ? list : Value::array();
}

void DataManager::setHeroDataById(const Value& id, HeroRecord record, bool notify) {
  upsert(heroListForWrite(), "id", id, std::move(record));
  if (notify) core::MessageManager::dispatch(DataEvent::HERO_DATA_CHANGE);
}

// Update and add are handled alike: an update for an unknown id appends it and an add for a known
// id replaces it. For a delete, "val" is the bare id, not a record. One event follows the whole
// batch, even if every entry was dropped, but none is sent when the deltas are not a list.
void DataManager::setHeroData(const Value& deltas) {
  if (!deltaList(deltas, "hero")) return;
  for (const auto& entry : deltas.items()) {
    if (!deltaEntry(entry, "hero")) continue;
    int type = entry.get("type").toInt();
    Value val = entry.get("val");
    if ((type == delta::kUpdate || type == delta::kAdd) && !val.isObject()) {
      JH_TRACE("data", "hero delta without a record dropped");
    } else if (type == delta::kUpdate || type == delta::kAdd) {
      upsert(heroListForWrite(), "id", val.get("id"), val);
    } else if (type == delta::kDelete && deleteId(val, "hero")) {
      removeFirst(heroList(), "id", val);
    }
  }
  core::MessageManager::dispatch(DataEvent::HERO_DATA_CHANGE);
}

// Sends no event, unlike a delete arriving through setHeroData, so the caller must dispatch one if
// listeners need to know.
void DataManager::delHeroDataById(const Value& id) { removeFirst(heroList(), "id", id); }

Value DataManager::getHeroDataById(const Value& id) {
  return firstWhere(heroList(), [&](const Value& h) { return sameInt(h.get("id"), id); });
}

Value DataManager::getMainHeroData() {
  return firstWhere(heroList(), [](const Value& h) { return h.get("is_main").toInt() == 1; });
}

Value DataManager::getFightingHeroData() {
  return filter(heroList(), [](const Value& h) { return h.get("is_fight").toInt() == 1; });
}

int DataManager::getFightingHeroNum() { return static_cast<int>(getFightingHeroData().size()); }

Value DataManager::getNoFightingHeroData() {
  return filter(heroList(), [](const Value& h) { return h.get("is_fight").toInt() == 0; });
}

// Differs from getNoFightingHeroData for is_fight values other than 0 and 1: a hero with 2 is
// returned here but not there.
Value DataManager::getNoFightHero() {
  return filter(heroList(), [](const Value& h) { return h.get("is_fight").toInt() != 1; });
}

Value DataManager::getHeroDataWithOutMainHero() {
  return filter(heroList(), [](const Value& h) { return h.get("is_main").toInt() == 0; });
}

// ---- Bag ----

void DataManager::setBagDataById(const Value& id, BagRow record, bool notify) {
  upsert(listForWrite(DataEvent::BAG_DATA), "id", id, std::move(record));
  if (notify) core::MessageManager::dispatch(DataEvent::BAG_DATA_CHANGE);
}

// While merging, totals the items gained. An add counts its full num; an update counts just the
// rise, and not for equipment. An add of 2, a stack going from 5 to 8 and another from 8 to 2 give
// 2 + 3 + 0 = 5.
void DataManager::setBagData(const Value& deltas) {
  if (!deltaList(deltas, "bag")) return;
  std::int64_t newItems = 0;
  for (const auto& entry : deltas.items()) {
    if (!deltaEntry(entry, "bag")) continue;
    int type = entry.get("type").toInt();
    Value val = entry.get("val");
    if ((type == delta::kUpdate || type == delta::kAdd) && !val.isObject()) {
      JH_TRACE("data", "bag delta without a record dropped");
    } else if (type == delta::kAdd) {
      newItems += val.get("num").toInt64();
      upsert(listForWrite(DataEvent::BAG_DATA), "id", val.get("id"), val);
    } else if (type == delta::kUpdate) {
      if (val.get("type").toInt() != item::kEquipment) {
        // The old count must be read before the upsert below, which replaces the record. Since
        // each entry is merged before the next is read, two updates of one stack, 5 to 8 and then
        // 8 to 10, count 3 and then 2.
        Value current = getBagDataById(val.get("id"));
        std::int64_t before = current.isNullish() ? 0 : current.get("num").toInt64();
        std::int64_t after = val.get("num").toInt64();
        if (after > before) newItems += after - before;
      }
      upsert(listForWrite(DataEvent::BAG_DATA), "id", val.get("id"), val);
    } else if (type == delta::kDelete && deleteId(val, "bag")) {
      removeFirst(bagList(), "id", val);
    }
  }
  // Both events wait until the loop is done, so a listener for new items already finds them in the
  // bag. A batch with no gain sends just the change event.
  if (newItems != 0) core::MessageManager::dispatch(events::ModuleMsgEvent::BAG_NEW_ITEM, Value(static_cast<double>(newItems)));
  core::MessageManager::dispatch(DataEvent::BAG_DATA_CHANGE);
}

void DataManager::delBagDataById(const Value& id) { removeFirst(bagList(), "id", id); }

Value DataManager::getBagDataById(const Value& id) {
  return firstWhere(bagList(), [&](const Value& r) { return sameInt(r.get("id"), id); });
}

// Adds up every stack of the item, including rows tied to a hero: stacks of 3 and 4 give 7. Id 0
// is refused first, or it would match rows whose item_id converts to 0.
std::int64_t DataManager::getBagNumByItemId(const Value& itemId) {
  std::int64_t id = itemId.toInt64();
  if (id == 0) return 0;
  std::int64_t sum = 0;
  // The named rowList keeps the array alive during the loop. Iterating bagList().items() directly
  // could leave the range pointing into a destroyed temporary.
  for (platform::Value rowList = bagList(); const auto& row : rowList.items())
    if (row.get("item_id").toInt64() == id) sum += row.get("num").toInt64();
  return sum;
}

// Passing hero id 0 gives the unworn equipment, the same rows as getEquipWithNoWear.
Value DataManager::getEquipFromHeroId(const Value& heroId) {
  Value out = filter(bagList(), [&](const Value& r) {
    return r.get("type").toInt() == item::kEquipment && sameInt(r.get("hero_id"), heroId);
  });
  sortByText(out, "equ_type", false);
  return out;
}

Value DataManager::getEquipWithNoWear() {
  Value out = filter(bagList(), [](const Value& r) {
    return r.get("type").toInt() == item::kEquipment && r.get("hero_id").toInt64() == 0;
  });
  sortByText(out, "equ_type", false);
  return out;
}

Value DataManager::getGestFromHeroId(const Value& heroId) {
  return filter(bagList(), [&](const Value& r) {
    return r.get("type").toInt() == item::kManual && sameInt(r.get("hero_id"), heroId);
  });
}

Value DataManager::getBagDataByTypeId(const Value& type) {
  return filter(bagList(), [&](const Value& r) { return sameInt(r.get("type"), type) && r.get("hero_id").toInt64() == 0; });
}

// Unlike getBagDataByTypeId, this keeps rows tied to a hero and places those with hero_id 0 ahead
// of them.
Value DataManager::getItemDataByTypeId(const Value& type) {
  Value out = filter(bagList(), [&](const Value& r) { return sameInt(r.get("type"), type); });
  sortByText(out, "hero_id", false);
  return out;
}

Value DataManager::getAllEquip(const Value& excluded, int order) {
  Value out = filter(bagList(), [&](const Value& r) {
    if (r.get("type").toInt() != item::kEquipment) return false;
    for (const auto& id : excluded.items())
      if (sameInt(id, r.get("id"))) return false;
    return true;
  });
  auto* items = out.mutableItems();
  if (order == 0) {
    // Hero ids are ordered as text and levels as numbers, both descending. Rows (hero 12, level
    // 3), (0, 20), (5, 1) and (12, 10) come out as 5, then 12 at level 10, 12 at level 3, and 0
    // last.
    std::stable_sort(items->begin(), items->end(), [](const Value& a, const Value& b) {
      std::string ha = a.get("hero_id").toText(), hb = b.get("hero_id").toText();
      if (ha != hb) return hb < ha;
      return a.get("intensify_lv").toNumber() > b.get("intensify_lv").toNumber();
    });
  } else {
    sortByText(out, "hero_id", false);
  }
  return out;
}

Value DataManager::getCanEquipItemWithPosAndLevel(const Value& slot, const Value& level, const Value& type,
                                                  const Value& heroRow, bool unwornOnly) {
  // Here slot is matched with equ_type, while heroRow is read as a number and matched with
  // equ_position, where 0 suits any hero. The table lookup comes last because it may scan, and an
  // item with no table row is rejected.
  Value out = filter(bagList(), [&](const Value& r) {
    if (!sameInt(r.get("type"), type) || !sameInt(r.get("equ_type"), slot)) return false;
    std::int64_t pos = r.get("equ_position").toInt64();
    if (pos != 0 && pos != heroRow.toInt64()) return false;
    if (unwornOnly && r.get("hero_id").toInt64() != 0) return false;
    Value itemRow = getConfigDataById(T_BASE_ITEM, r.get("item_id"));
    return !itemRow.isNullish() && itemRow.get("need_lv").toInt64() <= level.toInt64();
  });
  sortByText(out, "hero_id", false);
  return out;
}

// The kind comes from the item table's equ_type, not from the bag row, so a gem without a table
// row is left out. An empty kinds list returns nothing. Higher item ids come first, compared as
// numbers.
Value DataManager::getGemDataByGemType(const Value& kinds, const Value& excludedItemIds) {
  Value out = filter(bagList(), [&](const Value& r) {
    if (r.get("type").toInt() != item::kGem) return false;
    for (const auto& id : excludedItemIds.items())
      if (sameInt(id, r.get("item_id"))) return false;
    Value itemRow = getConfigDataById(T_BASE_ITEM, r.get("item_id"));
    if (itemRow.isNullish()) return false;
    for (const auto& kind : kinds.items())
      if (sameInt(kind, itemRow.get("equ_type"))) return true;
    return false;
  });
  std::stable_sort(out.mutableItems()->begin(), out.mutableItems()->end(), [](const Value& a, const Value& b) {
    return a.get("item_id").toNumber() > b.get("item_id").toNumber();
  });
  return out;
}

// ---- Book ----

void DataManager::setBookDataById(const Value& rollId, BookRow record, bool notify) {
  upsert(listForWrite(DataEvent::BOOK_DATA), "roll_id", rollId, std::move(record));
  if (notify) core::MessageManager::dispatch(DataEvent::BOOK_DATA_CHANGE);
}

// Delete deltas are skipped here, so book records can be added or replaced but not removed by a
// batch.
void DataManager::setBookData(const Value& deltas) {
  if (!deltaList(deltas, "book")) return;
  for (const auto& entry : deltas.items()) {
    if (!deltaEntry(entry, "book")) continue;
    int type = entry.get("type").toInt();
    if (type != delta::kUpdate && type != delta::kAdd) continue;
    Value val = entry.get("val");
    if (!val.isObject()) continue;
    upsert(listForWrite(DataEvent::BOOK_DATA), "roll_id", val.get("roll_id"), val);
  }
  core::MessageManager::dispatch(DataEvent::BOOK_DATA_CHANGE);
}

// Clears without dispatching anything. The item cache must go together with the tables, or lookups
// would still return rows of a table that is no longer there.
void DataManager::reset() {
  auto& s = dataState();
  s.store.clear();
  s.tables.clear();
  s.baseItemCache.clear();
}

}  // namespace data
