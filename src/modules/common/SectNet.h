#pragma once
// Requests of the sect and disciple screens, sent on the game socket when it exists.
#include "platform/value/Value.h"

namespace modules::common {

void sendRequest(const platform::Value& request);

}  // namespace modules::common
