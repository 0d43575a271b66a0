#pragma once
// The home screen's decisions from the role record, apart from any drawing: which buildings stand
// (and which stand grey), which buttons show and in what order down the right edge, the herald,
// the experience cover.
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace modules::home {

struct BuildingEntry {
  int id = 0;
  bool grey = false;
};

struct HomeRules {
  // Entries of a comma list as texts (a number becomes its text).
  static std::vector<std::string> splitList(const platform::Value& list);
  // True when an entry of the list equals id exactly.
  static bool listHas(const platform::Value& list, std::string_view id);
  // Unlocked buildings in ui_scene order (empty and out-of-range entries skipped), then the grey
  // ones of 1, 6, 5, 3 that the list lacks.
  static std::vector<BuildingEntry> buildings(const platform::Value& uiScene);
  // Number of ui_scene entries; the buildings are rebuilt when it changes.
  static std::size_t sceneCount(const platform::Value& uiScene);
  // The module a building opens ("" for none).
  static std::string buildingModule(int id);
  // The toast of a grey building ("" for none).
  static std::string greyToast(int id);

  // The right column from the top: "activeBtn", then "lotteryBtn", "fristPayBtn" when shown, then
  // "prizeBox".
  static std::vector<std::string> rightColumn(const platform::Value& role);
  static bool lotteryShown(const platform::Value& role) { return listHas(role["open_scene"], "21"); }
  static bool fristPayShown(const platform::Value& role) { return role["sum_pay"].toInt() == 0; }
  static bool taskShown(const platform::Value& role) { return listHas(role["open_scene"], "14"); }
  static bool towerShown(const platform::Value& role) {
    return listHas(role["open_scene"], "20") || listHas(role["open_scene"], "19");
  }
  static bool weaponShown(const platform::Value& role) { return listHas(role["open_scene"], "22"); }
  static bool breakthrough(const platform::Value& role) {
    return role["curr_ll"].toInt() >= role["next_ll"].toInt();
  }

  // herald read as an id: 0, "0" and "" are 0.
  static int heraldId(const platform::Value& herald);
  struct Herald {
    int id = 0;
    std::string word;
    std::string tips;
  };
  // The herald box contents: its row of t_open_scene, or empty texts for a missing row.
  static Herald herald(const platform::Value& role);

  // Width share of the black cover over the empty part of the experience bar, in [0, 1]; a
  // next_exp of 0 (or less) is a full bar.
  static double expCoverShare(const platform::Value& currExp, const platform::Value& nextExp);
};

}  // namespace modules::home
