#pragma once
// One way of sending a request: the socket takes a request object, the HTTP class a text.
#include "platform/value/Value.h"

namespace core::net {

class INetMessage {
 public:
  virtual ~INetMessage() = default;
  virtual void sendMsg(const platform::Value& data = platform::Value()) = 0;
};

}  // namespace core::net
