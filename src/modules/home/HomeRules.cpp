/*
 * Turns fields of the role record into plain answers for the home screen, with no state of its
 * own. Nearly everything rests on splitList: the building list, the entry count and the
 * opened-feature checks all read comma lists through it. Building ids then index the module and
 * toast tables, where an unknown id gives an empty string that callers must expect.
 */
#include "modules/home/HomeRules.h"

#include <algorithm>

#include "data/DataManager.h"

namespace modules::home {

using platform::Value;

std::vector<std::string> HomeRules::splitList(const Value& list) {
  std::vector<std::string> out;
  // Null gives no entries, but empty text gives one empty entry, so sceneCount is 0 for the first
  // and 1 for the second. "1,,6" gives "1", "" and "6".
  if (list.isNullish()) return out;
  const std::string text = list.toText();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool HomeRules::listHas(const Value& list, std::string_view id) {
  for (const auto& e : splitList(list))
    if (e == id) return true;
  return false;
}

std::size_t HomeRules::sceneCount(const Value& uiScene) { return splitList(uiScene).size(); }

std::vector<BuildingEntry> HomeRules::buildings(const Value& uiScene) {
  std::vector<BuildingEntry> out;
  for (const auto& e : splitList(uiScene)) {
    const int id = Value(e).toInt();
    // The range check also protects callers that use the id as an index into a ten-place position
    // table.
    if (id < 1 || id > 9) continue;
    out.push_back({id, false});
  }
  // For "1,2" this adds 6, 5 and 3 as grey, after the two unlocked ones.
  for (int id : {1, 6, 5, 3})
    if (!listHas(uiScene, std::to_string(id))) out.push_back({id, true});
  return out;
}

std::string HomeRules::buildingModule(int id) {
  switch (id) {
    case 1: return "biwuchang.BiWuChang";
    case 2: return "top.Top";
    case 3: return "buddhist.Buddhist";
    case 4: return "hock.Hock";
    case 5: return "heroTemple.HeroTemple";
    case 6: return "side.Side";
    case 7: return "gem.Gem";
    case 8: return "friend.Friend";
    default: return "";
  }
}

std::string HomeRules::greyToast(int id) {
  switch (id) {
    case 1: return "通关7级副本开启";
    case 3: return "通关9级副本开启";
    case 5: return "通关8级副本开启";
    case 6: return "通关13级副本开启";
    default: return "";
  }
}

std::vector<std::string> HomeRules::rightColumn(const Value& role) {
  std::vector<std::string> out{"activeBtn"};
  if (lotteryShown(role)) out.push_back("lotteryBtn");
  if (fristPayShown(role)) out.push_back("fristPayBtn");
  out.push_back("prizeBox");
  return out;
}

int HomeRules::heraldId(const Value& herald) { return herald.isNullish() ? 0 : herald.toInt(); }

HomeRules::Herald HomeRules::herald(const Value& role) {
  Herald h;
  h.id = heraldId(role["herald"]);
  if (h.id == 0) return h;
  const Value row = data::DataManager::getConfigDataById("t_open_scene", Value(h.id));
  if (row.isObject()) {
    h.word = row["herald_word"].isNullish() ? "" : row["herald_word"].toText();
    h.tips = row["tips"].isNullish() ? "" : row["tips"].toText();
  }
  return h;
}

double HomeRules::expCoverShare(const Value& currExp, const Value& nextExp) {
  const int next = nextExp.toInt();
  if (next <= 0) return 0;
  // With 30 of 120 points the share is 1 - 0.25 = 0.75; experience beyond next_exp would go
  // negative and is clamped to 0.
  const double share = 1.0 - static_cast<double>(currExp.toInt()) / next;
  return std::clamp(share, 0.0, 1.0);
}

}  // namespace modules::home
