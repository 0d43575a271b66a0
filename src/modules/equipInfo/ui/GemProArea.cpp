/*
 * Turns parsed gem entries into a column of text lines, one text field per entry. Fractions are
 * formatted through decimal digits instead of a floating-point product, so that halves round as
 * they are written.
 */
#include "modules/equipInfo/ui/GemProArea.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "modules/common/KitSupport.h"

namespace modules::equipInfo {

using platform::Value;

namespace {

// value x 100 rounded to two decimals, computed on the shortest decimal form of the double.
std::string hundredthsOfPercent(double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::abs(v));
  std::string s(buf, res.ptr);
  int exp = 0;
  // Small values may come in exponent form: "5e-05" leaves "5" with exp -5.
  if (const auto e = s.find_first_of("eE"); e != std::string::npos) {
    exp = std::atoi(s.c_str() + e + 1);
    s.resize(e);
  }
  std::string digits;
  if (const auto dot = s.find('.'); dot != std::string::npos) {
    exp -= static_cast<int>(s.size() - dot - 1);
    digits = s.substr(0, dot) + s.substr(dot + 1);
  } else {
    digits = s;
  }
  // value = digits x 10^exp; wanted: round(value x 10^4).
  exp += 4;
  // For 0.00125 the digits are "000125" and exp is now -1: one digit is dropped, 12 is kept, and
  // the dropped 5 rounds it up to 13, giving "0.13".
  long long n = 0;
  if (exp >= 0) {
    n = std::atoll(digits.c_str());
    for (int i = 0; i < exp; ++i) n *= 10;
  } else {
    const std::size_t drop = static_cast<std::size_t>(-exp);
    // More places to drop than digits means the value is below a tenth of the last shown unit, so
    // it is zero. With equal counts the first digit can still round up: 0.00005 gives "0.01".
    if (drop > digits.size()) {
      n = 0;
    } else {
      const std::string kept = digits.substr(0, digits.size() - drop);
      n = kept.empty() ? 0 : std::atoll(kept.c_str());
      if (digits[digits.size() - drop] >= '5') ++n;
    }
  }
  std::string out = std::to_string(n / 100) + "." + (n % 100 < 10 ? "0" : "") + std::to_string(n % 100);
  // The sign is left off when rounding reaches zero, which avoids "-0.00".
  return (v < 0 && n != 0 ? "-" : "") + out;
}

}  // namespace

std::string GemProArea::valueText(const Value& val) {
  const double v = val.toNumber();
  // The lower bound keeps value x 10^4 within long long. Negative values count as below 1, so -5
  // reads "-500.00%", while 1 itself stays as stored.
  if (std::isfinite(v) && v < 1 && v > -1e12) return hundredthsOfPercent(v) + "%";
  return val.toText();
}

GemProArea::GemProArea(const Value& lines) {
  setName("gemProArea");
  if (!lines.isArray()) return;
  double y = 0;
  for (const auto& e : lines.items()) {
    auto t = common::kit::text(300, 26, e.get("gemName").toText() + "+" + valueText(e.get("val")), 0, y,
                               platform::text::HAlign::Left, 20, COLOR);
    addChild(t);
    _lines.push_back(t);
    y += LINE_H;
  }
}

}  // namespace modules::equipInfo
