#pragma once
// The heroes of the formation in the order hero rows show them: the main hero, then the front,
// middle and back rows, each in list order. Bench heroes are left out.
#include <vector>

#include "platform/value/Value.h"

namespace modules::common {

// `heroes`: an array of hero records (anything else gives none). The records are the ones given.
std::vector<platform::Value> formationOrder(const platform::Value& heroes);

}  // namespace modules::common
