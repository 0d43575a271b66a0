#pragma once
// Holder of the one game-server socket, which lives for the whole run once created.
#include <memory>

#include "core/net/BinarySocketNet.h"

namespace core::net {

class GameNet {
 public:
  GameNet() = delete;

  // The socket; the first call creates it and starts connecting to HOST and PORT of the
  // game constants.
  static BinarySocketNet& getinstance();
  // The socket if one exists yet, without creating it.
  static BinarySocketNet* myLink() { return link().get(); }
  // Ends the socket (process shutdown and tests); the next getinstance() makes a new one.
  static void dispose() { link().reset(); }

 private:
  static std::unique_ptr<BinarySocketNet>& link();
};

}  // namespace core::net
