#pragma once
// An item id as a request carries it: a number, whether the record held it as "3101" or 3101.
#include <optional>

#include "platform/value/Value.h"

namespace modules::common {

// The id as a number, or nothing (traced on `channel`) when it is no whole positive number.
std::optional<platform::Value> itemIdField(const platform::Value& id, const char* channel);

}  // namespace modules::common
