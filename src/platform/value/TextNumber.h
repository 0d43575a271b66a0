#pragma once
// Reading a text as a number (ECMAScript ToNumber), in two steps: the plain decimal digits that
// tables and replies carry, read directly, and the general rule for every other text.
#include <cstdint>
#include <string_view>

namespace platform::textnumber {

// An optional sign and 1 to 15 ASCII digits, nothing else: exact in a double, so reading it
// directly gives what the general rule gives. False for any other text.
inline bool plainDecimal(std::string_view s, std::int64_t& magnitude, bool& negative) {
  std::size_t i = 0;
  negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    i = 1;
  }
  const std::size_t digits = s.size() - i;
  if (digits == 0 || digits > 15) return false;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(s[i]) - unsigned('0');
    if (d > 9) return false;
    v = v * 10 + static_cast<std::int64_t>(d);
  }
  magnitude = v;
  return true;
}

// ECMAScript StringToNumber for any text: white space trimmed, "0x"/"0o"/"0b" forms, signs,
// "Infinity", decimal literals with fraction and exponent; "" -> 0, anything else NaN.
double general(std::string_view s);

}  // namespace platform::textnumber
