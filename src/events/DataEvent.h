#pragma once
// The data store's keys and their change events (key + SIGN).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// clang-format off
#define JH_DATA_EVENTS(X) \
  X(SIGN, "_change") \
  X(ROLE_DATA, "role_data") \
  X(ROLE_DATA_CHANGE, "role_data_change") \
  X(HERO_DATA, "hero_data") \
  X(HERO_DATA_CHANGE, "hero_data_change") \
  X(BAG_DATA, "bag_data") \
  X(BAG_DATA_CHANGE, "bag_data_change") \
  X(BOOK_DATA, "book_data") \
  X(BOOK_DATA_CHANGE, "book_data_change") \
// clang-format on

namespace events {

struct DataEvent {
#define JH_X(name, value) static constexpr const char* name = value;
  JH_DATA_EVENTS(JH_X)
#undef JH_X

  static const std::vector<std::pair<const char*, const char*>>& all();
  // The change event of a store key: "bag_data" -> "bag_data_change".
  static std::string changeOf(std::string_view key) { return std::string(key) + SIGN; }
};

}  // namespace events
