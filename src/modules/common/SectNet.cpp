#include "modules/common/SectNet.h"

#include "core/net/GameNet.h"

namespace modules::common {

void sendRequest(const platform::Value& request) {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

}  // namespace modules::common
