/*
 * Reads background animation rows from XML into a map and looks them up by id. getInstance()
 * creates the one instance, and g_constructing makes the public constructor throw when it is
 * called from elsewhere.
 */
#include "data/BgEffectDB.h"

#include <stdexcept>

#include <pugixml.hpp>

#include "platform/value/Value.h"

namespace data {

namespace {
bool g_constructing = false;
}

BgEffectDB& BgEffectDB::getInstance() {
  static BgEffectDB* instance = [] {
    // Raised only around this one construction; the static initialiser runs it once.
    g_constructing = true;
    auto* db = new BgEffectDB();
    g_constructing = false;
    return db;
  }();
  return *instance;
}

BgEffectDB::BgEffectDB() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

void BgEffectDB::parse(const pugi::xml_node& root) {
  for (auto ect : root.children("ect")) {
    BgEffectRow row;
    row.res = ect.attribute("res").as_string();
    // Loose numbers, as everywhere else: "12" and " 12 " are 12, text that is no number is 0.
    row.x = platform::Value(ect.attribute("x").as_string()).toInt();
    row.y = platform::Value(ect.attribute("y").as_string()).toInt();
    // Rows are added to those already there, so parsing a second document merges it unless clear()
    // comes first.
    db[ect.attribute("id").as_string()] = row;
  }
  isParse = true;
}

const BgEffectRow* BgEffectDB::find(const std::string& id) const {
  auto it = db.find(id);
  // The pointer leads into the map: later insertions leave it valid, but clear() does not.
  return it == db.end() ? nullptr : &it->second;
}

void BgEffectDB::clear() {
  db.clear();
  isParse = false;
}

}  // namespace data
