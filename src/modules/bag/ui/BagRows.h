#pragma once
// The bag's rows of one tab read from the store, apart from the screen that draws them.
#include <vector>

#include "platform/value/Value.h"

namespace modules::bag {

// The rows of the tab worn by no hero, newest (greatest id) first.
std::vector<platform::Value> bagRows(int tab);

}  // namespace modules::bag
