/*
 * Keeps one socket in a function-local static; link() hands out the owning pointer itself, which
 * lets dispose() empty it.
 */
#include "core/net/GameNet.h"

#include "conf/GameConfig.h"

namespace core::net {

std::unique_ptr<BinarySocketNet>& GameNet::link() {
  static std::unique_ptr<BinarySocketNet> socket;
  return socket;
}

BinarySocketNet& GameNet::getinstance() {
  auto& s = link();
  if (!s) {
    s = std::make_unique<BinarySocketNet>(conf::GameConfig::HOST, conf::GameConfig::PORT);
  }
  return *s;
}

}  // namespace core::net
