#pragma once
// The battle backgrounds' animations: background id -> the skeletal animation played over the
// picture and where it stands.
#include <map>
#include <string>

namespace pugi {
class xml_node;
}

namespace data {

struct BgEffectRow {
  std::string res;
  int x = 0;
  int y = 0;
};

class BgEffectDB {
 public:
  static BgEffectDB& getInstance();
  static inline bool isParse = false;
  BgEffectDB();
  BgEffectDB(const BgEffectDB&) = delete;
  BgEffectDB& operator=(const BgEffectDB&) = delete;

  // Every `ect` child of the root in document order; a later one replaces an earlier of its id.
  void parse(const pugi::xml_node& root);
  // Null when the id has no row.
  const BgEffectRow* find(const std::string& id) const;
  void clear();

  std::map<std::string, BgEffectRow> db;
};

}  // namespace data
