#pragma once
// The event's rankings page, opened over the ready screen. Filled by the rankings work; shows
// nothing yet.
#include "core/View.h"

namespace modules::activity::guangmingding {

class RankPage : public core::View {};

}  // namespace modules::activity::guangmingding
