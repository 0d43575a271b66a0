/*
 * Builds the move records from the rows of a configuration table and looks them up by id. parse
 * reads text columns through small helpers that turn a missing column into an empty string or a
 * false flag, then stores each record under its id. A pointer from get stays valid for its holder
 * after clear or a later table.
 */
#include "data/SkillDB.h"

#include "platform/value/Value.h"

namespace data {

namespace {

std::string text(const platform::Value& v) { return v.isNullish() ? std::string() : v.toText(); }

// "12" becomes "fg12"; a missing column or "0" stays empty, so that no name is made up for an
// absent effect.
std::string effectName(const platform::Value& v) {
  std::string id = text(v);
  return id.empty() || id == "0" ? std::string() : "fg" + id;
}

// A missing column is no mirror; only an explicit non-"0" value mirrors.
bool flipFlag(const platform::Value& v) {
  std::string t = text(v);
  return !t.empty() && t != "0";
}

}  // namespace

SkillDB& SkillDB::getInstance() {
  static SkillDB instance;
  return instance;
}

void SkillDB::parse(const TableMessage& msg) {
  // The named rowList keeps the array alive for the whole loop; a temporary inside the range
  // expression could end before the first row.
  for (platform::Value rowList = tableRowsOf(msg); const auto& row : rowList.items()) {
    if (!row.isObject()) continue;
    auto vo = std::make_shared<SkillVo>();
    vo->id = row.get("id").toInt();
    vo->name = text(row.get("skill_name"));
    vo->ico = text(row.get("skill_ico"));
    vo->desc = text(row.get("skill_desc"));
    vo->desc1 = text(row.get("simple_detail"));
    vo->atkStartEctRes = effectName(row.get("skill_attk_ico1"));
    vo->atkEctRes = effectName(row.get("skill_attk_ico2"));
    vo->hurtEctRes = effectName(row.get("skill_attk_ico3"));
    vo->atkStartIsFlip = flipFlag(row.get("is_upturn1"));
    vo->atkIsFlip = flipFlag(row.get("is_upturn2"));
    vo->hurtIsFlip = flipFlag(row.get("is_upturn3"));
    vo->atkType = row.get("skill_light_effect").toInt();
    vo->showSkillName = row.get("is_player").toInt();
    db[vo->id] = std::move(vo);
  }
  isParse = true;
}

std::shared_ptr<const SkillVo> SkillDB::get(int id) const {
  auto it = db.find(id);
  return it == db.end() ? nullptr : it->second;
}

void SkillDB::clear() {
  db.clear();
  isParse = false;
}

}  // namespace data
