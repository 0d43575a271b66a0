#pragma once
// The dungeon's one store: its four configuration tables and the per-run state that dispose() clears.
// Public fields, read and changed by the dungeon screens.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/TableMessage.h"
#include "modules/fuben/model/FubenVo.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenModel : public platform::HasLife {
 public:
  // Made on first use; from then on it hears "04033" for the rest of the process.
  static FubenModel& getInstance();
  // Hands the table router the four tables the model alone holds (chapters 26, maps 27, nodes 28,
  // word events 31). Done once when the program holds the model; again is harmless.
  static void registerTables();

  // Rows replace records of the same id; nothing is removed, so a later login merges over an earlier one.
  void parseChapterData(const data::TableMessage& msg);
  void parseMapData(const data::TableMessage& msg);
  void parseNpcData(const data::TableMessage& msg);
  void parseWordEvent(const data::TableMessage& msg);

  // Reply "04030": map records, node records and, when is_exist is 1, the open run.
  void parseUserData(const platform::Value& reply);
  // A reply whose data lists node records under nodeList ("04030", "04029").
  void parseUserNpc(const platform::Value& reply);
  // Loads the floor under the reply's data; true once loaded.
  bool parseGrid(const platform::Value& reply);
  // One picked-props entry {item_id, number}: added to the entry of that item, else appended.
  void addPropsToBox(const platform::Value& entry);
  // A received nodeList (run end, sweep): known node_id replaced in place, new ones appended,
  // mapId moved to the map of an appended record.
  void mergeNodeList(const platform::Value& list);

  // Clears the run state; the configuration tables stay.
  void dispose();

  // Chapters of the opened maps, each once, ascending.
  std::vector<int> getOpenChapter() const;
  // The normal nodes of the current map, in server order.
  std::vector<platform::Value> getSimpleNpc() const;
  // The progress of the hard twin of a node; undefined when none.
  platform::Value findDifficultNpcData(int nodeId) const;

  std::shared_ptr<const FubenNpcVo> npc(int nodeId) const;
  // The first of the player's node records whose node_id equals nodeId; undefined when none.
  platform::Value findNpcData(int nodeId) const;
  // The floor style tables of a style ("1" for a style they do not know).
  static std::string knownStyle(const std::string& style);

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
  int nowFloor = 0;
  int silverNums = 0;
  int boxNums = 0;
  platform::Value upLevel;                                      // the main hero's level, curr_exp, next_exp
  platform::Value gridStatusRecord = platform::Value::object();  // index (decimal) -> 1 opened, 2 done
  std::string npcNodeBg;     // floor style of the run's node; empty for none
  std::string npcNodeBgOld;  // the style before the last change; empty for none
  bool npcNodeIsChange = false;
  bool isStartSaodang = false;

 private:
  FubenModel() = default;
  void onNextFloor(const platform::Args& a);
  // The 25 cells of nodeFloorInfo, placed by index.
  void buildCells(const platform::Value& cells);
};

}  // namespace modules::fuben
