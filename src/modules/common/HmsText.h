#pragma once
// The countdown text of the sect and disciple screens: hours, minutes and seconds, two digits
// each (the hours may have more), joined by ":"; empty once nothing is left.
#include <cstdint>
#include <string>

namespace modules::common {

std::string hmsText(std::int64_t seconds);
// The shop's form: whole days first ("1天 ") when there are any, then hmsText of the rest.
std::string dayHmsText(std::int64_t seconds);

}  // namespace modules::common
