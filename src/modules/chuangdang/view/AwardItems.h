#pragma once
// The first two items of an award text ("id:count;id:count;..."), as their "base_item" rows;
// an id without a row is left out.
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace modules::chuangdang {

std::vector<platform::Value> firstTwoItems(const std::string& award);
// The role's id (even ids see the awards ending in 1).
std::int64_t roleId();

}  // namespace modules::chuangdang
