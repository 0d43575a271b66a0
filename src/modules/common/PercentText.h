#pragma once
// A fraction as the figure of a percentage: 0.05 -> "5", 0.005 -> "0.5", without the "%".
#include <string>

namespace modules::common {

// fraction x 100, rounded to six decimals so that 0.29 reads "29" and not the binary neighbour,
// then written in its shortest form.
std::string percentText(double fraction);

}  // namespace modules::common
