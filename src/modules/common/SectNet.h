#pragma once
// Requests of the sect and disciple screens, sent on the game socket when it exists.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/value/Value.h"

namespace modules::common {

void sendRequest(const platform::Value& request);
// {mod, act} with extra members.
void sendRequest(int mod, int act, std::initializer_list<std::pair<std::string, platform::Value>> extra = {});

}  // namespace modules::common
