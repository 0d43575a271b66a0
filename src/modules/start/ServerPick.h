#pragma once
// Which server the login screen shows and selects, from the list and the id kept in "server.txt".
// Ids compare as integers; the last matching entry wins; with no match the first entry is shown
// but nothing is selected.
#include <string>

#include "platform/value/Value.h"

namespace modules::start {

struct ServerPick {
  int shown = -1;     // index into the list, -1 for an empty list
  int selected = -1;  // -1 when the saved id matched nothing
};

// The id kept in "server.txt"; 0 when there is none.
long long savedServerId();
void saveServerId(const platform::Value& uniqueId);

ServerPick pickServer(const platform::Value& list, long long savedId);
// The chooser's bar: "最近登录:" and the saved server's name, else "推荐服务器:" and the first's.
std::string chooserBarText(const platform::Value& list, long long savedId);
// A list the screen can use: an array with at least one object entry.
bool usableServerList(const platform::Value& reply);

}  // namespace modules::start
