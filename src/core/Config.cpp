/*
 * Copies the server address from the settings into the static fields; until it runs, SERVER_IP is
 * empty.
 */
#include "core/Config.h"

#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"

namespace core {

void Config::loadSettings() {
  const auto& s = platform::Settings::instance();
  SERVER_IP = s.getString("config.server_ip", "127.0.0.1");
  SERVER_PORT = platform::truncToInt32(static_cast<double>(s.getInt("config.server_port", 8090)));
}

}  // namespace core
