#include "core/net/GameNet.h"

#include "platform/settings/Settings.h"

namespace core::net {

std::unique_ptr<BinarySocketNet>& GameNet::link() {
  static std::unique_ptr<BinarySocketNet> socket;
  return socket;
}

BinarySocketNet& GameNet::getinstance() {
  auto& s = link();
  if (!s) {
    const auto& settings = platform::Settings::instance();
    s = std::make_unique<BinarySocketNet>(settings.getString("game.host", "127.0.0.1"),
                                          static_cast<int>(settings.getInt("game.port", 9999)));
  }
  return *s;
}

}  // namespace core::net
