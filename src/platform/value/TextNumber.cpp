#include "platform/value/TextNumber.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace platform::textnumber {

namespace {

// The length of the white space (ECMAScript's WhiteSpace and LineTerminator, in UTF-8) that s
// starts with, 0 if none.
std::size_t spaceAtFront(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c < 0xC2 || s.size() < 2) return 0;
  if (c == 0xC2) return b(1) == 0xA0 ? 2 : 0;  // U+00A0
  if (s.size() < 3) return 0;
  const unsigned char c1 = b(1), c2 = b(2);
  switch (c) {
    case 0xE1: return (c1 == 0x9A && c2 == 0x80) ? 3 : 0;  // U+1680
    case 0xE2:
      if (c1 == 0x80) return (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF) ? 3 : 0;  // U+2000-200A, 2028/9, 202F
      return (c1 == 0x81 && c2 == 0x9F) ? 3 : 0;                                              // U+205F
    case 0xE3: return (c1 == 0x80 && c2 == 0x80) ? 3 : 0;  // U+3000
    case 0xEF: return (c1 == 0xBB && c2 == 0xBF) ? 3 : 0;  // U+FEFF
    default: return 0;
  }
}

// The same at the end: every form is one, two or three bytes long, so try each tail.
std::size_t spaceAtBack(std::string_view s) {
  for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n)
    if (spaceAtFront(s.substr(s.size() - n)) == n) return n;
  return 0;
}

std::string_view trim(std::string_view s) {
  while (std::size_t n = spaceAtFront(s)) s.remove_prefix(n);
  while (std::size_t n = spaceAtBack(s)) s.remove_suffix(n);
  return s;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double general(std::string_view raw) {
  std::string_view s = trim(raw);
  if (s.empty()) return 0.0;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X' || s[1] == 'o' || s[1] == 'O' || s[1] == 'b' ||
                                       s[1] == 'B')) {
    int base = (s[1] == 'x' || s[1] == 'X') ? 16 : (s[1] == 'o' || s[1] == 'O') ? 8 : 2;
    double r = 0;
    for (char c : s.substr(2)) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return kNaN;
      if (d >= base) return kNaN;
      r = r * base + d;
    }
    return r;
  }
  bool neg = false;
  std::string_view body = s;
  if (body.front() == '+' || body.front() == '-') {
    neg = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // StrDecimalLiteral: digits [. digits] [e[+-]digits], with at least one digit in the mantissa.
  std::size_t i = 0, n = body.size();
  std::size_t mant = 0;
  while (i < n && body[i] >= '0' && body[i] <= '9') { ++i; ++mant; }
  if (i < n && body[i] == '.') {
    ++i;
    while (i < n && body[i] >= '0' && body[i] <= '9') { ++i; ++mant; }
  }
  if (mant == 0) return kNaN;
  if (i < n && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < n && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < n && body[i] >= '0' && body[i] <= '9') { ++i; ++exp; }
    if (exp == 0) return kNaN;
  }
  if (i != n) return kNaN;
  // from_chars rejects a leading '.', strtod handles every accepted form.
  std::string copy(body);
  double r = std::strtod(copy.c_str(), nullptr);
  return neg ? -r : r;
}

}  // namespace platform::textnumber
