#pragma once
// The dungeon's one store: its four configuration tables and the per-run state that dispose() clears.
// Public fields, read and changed by the dungeon screens.
#include <map>
#include <memory>

#include "data/TableMessage.h"
#include "modules/fuben/model/FubenVo.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenModel {
 public:
  static FubenModel& getInstance();

  // Rows replace records of the same id; nothing is removed, so a later login merges over an earlier one.
  void parseChapterData(const data::TableMessage& msg);
  void parseMapData(const data::TableMessage& msg);
  void parseNpcData(const data::TableMessage& msg);
  void parseWordEvent(const data::TableMessage& msg);

  // Clears the run state; the configuration tables stay.
  void dispose();

  std::shared_ptr<const FubenNpcVo> npc(int nodeId) const;
  // The first of the player's node records whose node_id equals nodeId; undefined when none.
  platform::Value findNpcData(int nodeId) const;

  // Configuration records by id.
  std::map<int, std::shared_ptr<FubenChapterVo>> ChapterDB;
  std::map<int, std::shared_ptr<FubenMapVo>> MapDB;
  std::map<int, std::shared_ptr<FubenNpcVo>> NpcDB;
  std::map<int, std::shared_ptr<FubenWordEventVo>> WordEventDB;

  // Progress and run state (server objects stored as they arrive).
  platform::Value mapUserDB = platform::Value::object();    // map_id -> FubenMapRecord
  platform::Value npcUserDB = platform::Value::array();     // FubenNodeRecord list, server order
  platform::Value npcUserMode = platform::Value::object();  // map id -> (node id -> 0 normal, 1 hard)
  platform::Value boxPickProps = platform::Value::array();  // {item_id, number} per item
  platform::Value gridList = platform::Value::array();      // the floor's cells, by index
  bool dataInit1 = false;
  int mapId = 0;
  int npcId = 0;           // the node of the run being played
  bool hasNewLog = false;  // the dungeon log has an entry not yet seen

 private:
  FubenModel() = default;
};

}  // namespace modules::fuben
