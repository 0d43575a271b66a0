/*
 * Builds a request object from mod, act and the extra members and passes it to the game link; with
 * no link the request is dropped silently.
 */
#include "modules/common/SectNet.h"

#include "core/net/GameNet.h"

namespace modules::common {

void sendRequest(const platform::Value& request) {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

void sendRequest(int mod, int act, std::initializer_list<std::pair<std::string, platform::Value>> extra) {
  auto req = platform::Value::object({{"mod", mod}, {"act", act}});
  for (const auto& [k, v] : extra) req.set(k, v);
  sendRequest(req);
}

}  // namespace modules::common
