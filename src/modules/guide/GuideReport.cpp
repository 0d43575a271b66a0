/*
 * Packs the lesson step into one message and hands it to the current game link.
 */
#include "modules/guide/GuideReport.h"

#include "core/net/GameNet.h"
#include "platform/value/Value.h"

namespace modules::guide {

void report(int step) {
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(platform::Value::object({{"mod", 3}, {"act", 40}, {"step", step}}));
}

}  // namespace modules::guide
