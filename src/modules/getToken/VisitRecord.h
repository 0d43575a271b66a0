#pragma once
// The record of a visit in progress: the three pictures, the tokens each phase gives, the token
// item and the phases done.
#include <array>
#include <string>

#include "platform/value/Value.h"

namespace modules::getToken {

struct VisitRecord {
  std::array<platform::Value, 3> heroIds;
  std::array<std::string, 3> tokenNumbers;
  // 1 to 3; 0 when the item is not a token (no icon, nothing dropped).
  int token = 0;
  // Phases done, 0 to 2.
  int phase = 0;

  static VisitRecord from(const platform::Value& v);
};

}  // namespace modules::getToken
