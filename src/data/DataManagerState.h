#pragma once
// Internal state of DataManager, shared by its source files.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/value/Value.h"

namespace data::detail {

struct DataState {
  std::map<std::string, platform::Value, std::less<>> store;
  std::map<std::string, platform::Value, std::less<>> tables;
  std::unordered_map<std::int64_t, platform::Value> baseItemCache;
};

DataState& dataState();

inline bool sameInt(const platform::Value& a, const platform::Value& b) { return a.toInt64() == b.toInt64(); }

// The rows of a stored table, or an empty array.
platform::Value rowsOf(std::string_view table);

}  // namespace data::detail
