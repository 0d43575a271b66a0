#pragma once
// The one error test of every battle reply: a non-empty err becomes a toast, exactly as received.
#include "platform/value/Value.h"

namespace modules::fight {

class FightError {
 public:
  // False (toast shown, loading bar hidden) when the reply carries a non-empty err.
  static bool parseError(const platform::Value& reply);
};

}  // namespace modules::fight
