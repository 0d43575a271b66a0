#pragma once
// The countdown text of the sect and disciple screens: hours, minutes and seconds, two digits
// each (the hours may have more), joined by ":"; empty once nothing is left.
#include <cstdint>
#include <string>

namespace modules::common {

std::string hmsText(std::int64_t seconds);

}  // namespace modules::common
