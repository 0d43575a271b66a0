#pragma once
// Reply bodies of the dungeon for tests to queue through the stand-in's control channel
// (queueReply, push): progress, node lists, floors and next floors, as the server sends them.
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace testsupport::fuben {

// One wire cell; index from 1 to 25.
platform::Value cell(int index, int type = 0, int dataType = 0, platform::Value val = 0, int status = 0);
// Cells 1 to 25 with cell 1 the entry (type 1, status 1) and cell 25 the exit (type 2).
platform::Value cells();
// A node record.
platform::Value nodeRecord(int nodeId, int mapId, int isPass = 0, int stars = 0, int currTimes = 0, int maxTimes = 0,
                           int needYb = 0);
// "04049": a sweep result with these totals, `drops` items of id 239, and node records.
std::string sweep(int drops, int sumMoney = 1200, int sumExp = 300, int addVit = 0,
                  const platform::Value& nodes = platform::Value::array());

// "04030": map records of the given maps, node records, and an open run of a node when runNode > 0.
std::string progress(const std::vector<int>& maps, const platform::Value& nodes = platform::Value::array(),
                     int runNode = 0, int runMap = 0);
// "04029": the node list.
std::string nodeList(const platform::Value& nodes);
// "04032": a floor of a node with the cells given as a list.
std::string floor(int nodeId, int mapId, const platform::Value& cellList = cells(), int floorNo = 1);
// "04033": the next floor.
std::string nextFloor(int floorNo, const platform::Value& cellList = cells());

}  // namespace testsupport::fuben
