#pragma once
// The boss event's state for one stay in the event: the ready or battle record, the camps'
// damage, the boss's health and gate, the inspire bonuses, the revive wait, the player-fight
// counters and the rules text. Cleared when the event module goes.
#include <string>

#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class GMDModel {
 public:
  static GMDModel& getInstance();
  // Only getInstance() makes it; any other construction throws "请用 getInstance() 取实例".
  GMDModel();
  GMDModel(const GMDModel&) = delete;
  GMDModel& operator=(const GMDModel&) = delete;

  // "04063" / "04070": the ready record (status 0) or the battle record (status 1). Returns false
  // and changes nothing when data is not an object.
  bool parseInitData(const platform::Value& reply);
  // "04071": the fields of a hit. False (nothing changed) when data is not an object.
  bool parseSyncData(const platform::Value& data);
  void clear();

  bool dataInit1 = false;
  int status = 0;
  int factionHurt1 = 0;
  int factionHurt2 = 0;
  int needTime = 0;
  int oneHurt = 0;
  int totalHurt = 0;
  int prevTop = 0;
  double atkRate = 0;
  double critRate = 0;
  double wreckRate = 0;
  int reliveTime = 0;
  int hpLayer = 0;
  std::string bossName;
  int nowHp = 0;
  int maxHp = 0;
  int bossLayer = 0;
  int inspireYb = 0;
  int playerCostYB = 0;
  int playerNowTimes = 0;
  int playerTotalTimes = 0;
  int playerCDTimes = 0;
  std::string ruleStr;
};

}  // namespace modules::activity::guangmingding
