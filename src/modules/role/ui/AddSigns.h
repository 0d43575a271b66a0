#pragma once
// When the role page's empty heads and item slots carry the add sign.
#include <vector>

#include "platform/value/Value.h"

namespace modules::role::signs {

// Decided for every empty head by the last bench hero's row; `formation` is the head order.
bool emptyHead(const platform::Value& heroes, const std::vector<platform::Value>& formation);
// The hero's worn row of slot p (1-4 equipment, 5-8 manuals), or null.
platform::Value wornIn(const platform::Value& bag, const platform::Value& hero, int p);
// An unworn piece of the slot's kind the hero could wear, better than the worn one if any.
bool slot(const platform::Value& bag, const platform::Value& hero, int p);

}  // namespace modules::role::signs
