/*
 * Looks up recruitment and book rows, builds the book's pages and tests hero ownership. The row
 * lookups return the first match, or an empty Value when the table is no array or holds no such
 * id.
 */
#include "modules/heroBook/ui/BookRows.h"

#include <set>

#include "data/DataManager.h"
#include "platform/util/Trace.h"

namespace modules::heroBook {

using data::DataManager;
using platform::Value;

Value BookRows::rollRow(int rollId) {
  const Value rows = DataManager::getConfigData(DataManager::T_ROLL);
  if (rows.isArray())
    for (const auto& r : rows.items())
      if (r.isObject() && r["id"].toInt() == rollId) return r;
  return Value();
}

Value BookRows::bookRow(int rollId) {
  const Value rows = DataManager::getData("book_data");
  if (rows.isArray())
    for (const auto& r : rows.items())
      if (r.isObject() && r["roll_id"].toInt() == rollId) return r;
  return Value();
}

std::map<int, std::vector<int>> BookRows::pages() {
  std::set<int> unusable;
  const Value rows = DataManager::getConfigData(DataManager::T_ROLL);
  std::set<int> seen;
  if (rows.isArray())
    for (const auto& r : rows.items()) {
      if (!r.isObject()) continue;
      const int id = r["id"].toInt();
      // The first row of an id decides, as the table's reader does.
      if (!seen.insert(id).second) continue;
      // A missing or null hero_ids is accepted; another type that is not text bars the id from the
      // pages.
      if (!r["hero_ids"].isString() && !r["hero_ids"].isNullish()) {
        JH_TRACE("book", "roll ", id, " has hero_ids that are not a text: no page");
        unusable.insert(id);
      }
    }
  std::map<int, std::vector<int>> out;
  const Value shown = DataManager::getShowRollHero();
  if (!shown.isArray()) return out;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Value entry = shown.at(i);
    // The position in the list is matched against roll ids: entry 3 is skipped when roll 3 is
    // unusable. Keys may therefore have gaps.
    if (!entry.isArray() || unusable.count(static_cast<int>(i))) continue;
    std::vector<int> ids;
    for (const auto& v : entry.items()) ids.push_back(v.toInt());
    out[static_cast<int>(i)] = std::move(ids);
  }
  return out;
}

bool BookRows::owns(const Value& role, int heroId) {
  if (heroId == 0) return false;
  const std::string id = std::to_string(heroId);
  const std::string ids = role["hero_ids"].toText();
  std::size_t start = 0;
  // Compares whole comma-separated pieces: in "12,3", id 3 fails on "12", then start becomes 3 and
  // "3" matches, while id 1 matches neither. After the last piece start is one past the size,
  // which ends the loop.
  while (start <= ids.size()) {
    const std::size_t end = std::min(ids.find(',', start), ids.size());
    if (ids.compare(start, end - start, id) == 0 && end - start == id.size()) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace modules::heroBook
