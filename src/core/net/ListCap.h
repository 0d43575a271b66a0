#pragma once
// The bound on the records of one list reply. Setting "net.list_cap" (rows), default 2,000: far
// above any list the game shows, low enough that a screen's rows and records stay small.
#include <cstddef>
#include <string_view>

#include "platform/value/Value.h"

namespace core::net {

constexpr std::size_t kDefaultListCap = 2000;
std::size_t listCap();

// Drops the entries past the cap from the array itself (every reader of the reply then sees the
// same list), traced once naming the reply; anything but an array is given back as it is. The
// list comes back by value (a handle to the same array), so a call on a temporary stays safe.
platform::Value capList(const platform::Value& list, std::string_view reply);

}  // namespace core::net
