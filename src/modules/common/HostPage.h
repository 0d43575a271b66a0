#pragma once
// The first page of a host with tabs (the equipment and gem hosts), read from its opening
// arguments by one rule.
#include <optional>

#include "platform/value/Value.h"

namespace modules::common {

// Absent or null is page 0; a whole number, or a text holding one, is that page; anything else
// is no page (traced on `channel`). The caller checks the range.
std::optional<int> hostPage(const platform::Value& page, const char* channel);

}  // namespace modules::common
