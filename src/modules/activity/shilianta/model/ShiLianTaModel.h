#pragma once
// The trial tower's state for the whole run: the ready data, the floors, the run's bonuses and
// revive state, the due card flip and the sweep flag. Every tower screen and the battle read it.
#include <optional>
#include <vector>

#include "modules/activity/shilianta/model/TowerFloor.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class ShiLianTaModel {
 public:
  static ShiLianTaModel& getInstance();
  // Only getInstance() makes it; any other construction throws "请用 getInstance() 取实例".
  ShiLianTaModel();
  ShiLianTaModel(const ShiLianTaModel&) = delete;
  ShiLianTaModel& operator=(const ShiLianTaModel&) = delete;

  // "04090": the ready data. Returns false (and changes nothing) when data is not an object.
  bool parseInitData(const platform::Value& reply);
  // "04093": the floors, with the start entry first, and the due flip. False when data is not a
  // list (mapList then stays as it was).
  bool parseMapData(const platform::Value& reply);
  // "04103": the nine run fields, then "99006". False when data is not an object.
  bool parseStateData(const platform::Value& reply);
  // "04102", whether or not the map is on screen: the swept floor (the first one not passed) is
  // passed with three stars, and the step's lottery and node id are kept. False (nothing changed)
  // for a refusal or a reply without data.
  bool recordSweepStep(const platform::Value& reply);
  // Drops the run: floors, sweep, due flip and the ready flag; the rest stays.
  void clear();

  int size() const { return static_cast<int>(mapList.size()); }
  TowerFloor floor(int k) const { return TowerFloor(mapList[k]); }

  bool dataInit1 = false;
  int readyLastTop = 0;
  int readyMaxNodeNums = 0;
  int readyPassNodeNums = 0;
  // Floor k at index k (index 0 the start entry); objects only.
  platform::Value mapList = platform::Value::array();
  int guwuHp = 0, guwuAttack = 0, guwuDef = 0, guwuAgile = 0;
  int guwuItemNum = 0;
  int inspireTimes = 0;
  int lifeStatus = 0;
  int reliveTimes = 0;
  int reliveYB = 0;
  int lottery = 0;
  int lotteryNodeId = 0;
  int flopCostYb = 0, flopExtraTimes = 0, flopLotteryTimes = 0;
  bool isSaodang = false;
  // A sweep step that brought a flip while no map was on screen: the next map opens the flip.
  bool flopDue = false;
  // No value when there is no next floor (the start entry's id 0 is a real floor id).
  std::optional<int> nextNodeId;
};

}  // namespace modules::activity::shilianta
