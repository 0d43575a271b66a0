#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/TextNumber.h"
#include "platform/value/Value.h"

using platform::Value;
namespace textnumber = platform::textnumber;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Equal as numbers and in sign, so -0 and 0 differ; NaN matches NaN.
bool sameNumber(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// Every white space ECMAScript trims, in UTF-8.
const std::vector<std::string> kSpaces = {
    " ", "\t", "\n", "\v", "\f", "\r",
    "\xC2\xA0",      // U+00A0
    "\xE1\x9A\x80",  // U+1680
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // U+2000-200A
    "\xE2\x80\xA8", "\xE2\x80\xA9",                                                  // U+2028/9
    "\xE2\x80\xAF",                                                                  // U+202F
    "\xE2\x81\x9F",                                                                  // U+205F
    "\xE3\x80\x80",                                                                  // U+3000
    "\xEF\xBB\xBF",                                                                  // U+FEFF
};

// Texts that look like white space and are not: the number next to them is not read.
const std::vector<std::string> kNotSpaces = {
    std::string(1, '\0'),
    "\xC2\x85",      // U+0085
    "\xE1\xA0\x8E",  // U+180E
    "\xE2\x80\x8B",  // U+200B
    "\xE2\x80\x8C",  // U+200C
    "\xE2\x81\xA0",  // U+2060
    "\xEF\xBC\x90",  // U+FF10, a full-width digit
};

// Texts around the plain-digit case: signs, every length up to past what a double holds exactly,
// and the shapes that must go to the general rule.
std::vector<std::string> texts() {
  std::vector<std::string> out = {
      "", "+", "-", "0", "-0", "+0", "00012", "-00012", "1e3", "1E3", "+5", "--5", "+-5", "5-", "5+",
      " 12 ", "0x1A", "0X1a", "0x", "-0x1A", "0b101", "0o17", "0b2", "0o8", "0xG", "12a", "a12", "1_000", "1,000",
      ".5", "5.", ".", "-.5", "1e", "1e+", "1e-3", "1.5e2", "Infinity", "-Infinity", "+Infinity", "infinity",
      "Inf", "NaN", "9007199254740993", "4294967296", "-2147483648", "2147483648", "-2147483649",
      "9223372036854775807", "9223372036854775808", "-9223372036854775808", "18446744073709551616",
      "\xEF\xBC\x91\xEF\xBC\x92",  // full-width "12"
      "\xD9\xA3",                  // Arabic-Indic three
      "\xE0\xA5\xA7",              // Devanagari one
      "一", "宝石", "１",
  };
  for (const char* run : {"1234567890123456789", "9999999999999999999", "0000000000000000007", "1000000000000000000"})
    for (std::size_t n = 1; n <= 19; ++n)
      for (const char* sign : {"", "-", "+"}) out.push_back(sign + std::string(run, n));
  for (const auto& sp : kSpaces) {
    out.push_back(sp);
    out.push_back(sp + "12");
    out.push_back("-7" + sp);
    out.push_back(sp + sp + "123456789012345" + sp);
    out.push_back("1" + sp + "2");
  }
  for (const auto& sp : kNotSpaces) {
    out.push_back(sp + "12");
    out.push_back("12" + sp);
  }
  return out;
}

}  // namespace

TEST(TextToNumber, EdgeTextsReadAsEcmaScriptDoes) {
  const std::pair<std::string, double> rows[] = {
      {" 12 ", 12}, {"0x1A", 26}, {"", 0}, {"12a", kNaN}, {"-0", -0.0}, {"+0", 0}, {"00012", 12},
      {"1e3", 1000}, {"+5", 5}, {"-5", -5}, {"Infinity", kInf}, {"-Infinity", -kInf}, {"+Infinity", kInf},
      {"infinity", kNaN}, {"0x", kNaN}, {"-0x1A", kNaN}, {"0b101", 5}, {"0o17", 15}, {"+", kNaN}, {"-", kNaN},
      {"--5", kNaN}, {".5", 0.5}, {"5.", 5}, {".", kNaN}, {"1e", kNaN}, {"1_000", kNaN},
      {"999999999999999", 999999999999999.0}, {"-999999999999999", -999999999999999.0},
      {"+123456789012345", 123456789012345.0},
      // Past 15 digits the double rounds; the nearest one is what the text means.
      {"9999999999999999", 9999999999999999.0}, {"12345678901234567", 12345678901234567.0},
      {"9007199254740993", 9007199254740993.0},
      {"\xE3\x80\x80" "12\xE3\x80\x80", 12}, {"\xEF\xBC\x91\xEF\xBC\x92", kNaN}, {"\xD9\xA3", kNaN},
  };
  for (const auto& [text, expected] : rows) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(sameNumber(platform::textToNumber(text), expected)) << platform::textToNumber(text);
  }
}

TEST(TextToNumber, EveryEcmaScriptSpaceIsTrimmedAndNothingElse) {
  for (const auto& sp : kSpaces) {
    SCOPED_TRACE(testing::PrintToString(sp));
    EXPECT_EQ(platform::textToNumber(sp + "12" + sp), 12);
    EXPECT_EQ(platform::textToNumber(sp), 0);
    EXPECT_TRUE(std::isnan(platform::textToNumber("1" + sp + "2")));
  }
  for (const auto& sp : kNotSpaces) {
    SCOPED_TRACE(testing::PrintToString(sp));
    EXPECT_TRUE(std::isnan(platform::textToNumber(sp + "12")));
    EXPECT_TRUE(std::isnan(platform::textToNumber("12" + sp)));
  }
}

// The quick reading of plain digits is only a shortcut: over every text, the number and each
// integer conversion match the general rule.
TEST(TextToNumber, PlainDigitShortcutAgreesWithTheGeneralRule) {
  const auto all = texts();
  ASSERT_GT(all.size(), 300u);
  std::size_t shortcut = 0;
  for (const auto& text : all) {
    SCOPED_TRACE(testing::PrintToString(text));
    const double rule = textnumber::general(text);
    EXPECT_TRUE(sameNumber(platform::textToNumber(text), rule)) << platform::textToNumber(text) << " vs " << rule;
    const Value v(text);
    EXPECT_TRUE(sameNumber(v.toNumber(), rule));
    EXPECT_EQ(v.toInt(), platform::clampToInt(rule));
    EXPECT_EQ(v.toInt64(), platform::clampToInt64(rule));
    std::optional<std::int64_t> inRange;
    if (!std::isnan(rule) && rule < 9223372036854775808.0 && rule >= -9223372036854775808.0)
      inRange = static_cast<std::int64_t>(rule);
    EXPECT_EQ(v.toInt64InRange(), inRange);
    std::int64_t magnitude;
    bool negative;
    shortcut += textnumber::plainDecimal(text, magnitude, negative);
  }
  // The table exercises both sides of the shortcut.
  EXPECT_GT(shortcut, 100u);
  EXPECT_LT(shortcut, all.size() - 100);
}

TEST(TextToNumber, ShortcutTakesOnlySignedRunsOfUpToFifteenDigits) {
  std::int64_t magnitude = -1;
  bool negative = false;
  const std::pair<std::string, bool> rows[] = {
      {"0", true}, {"-0", true}, {"+7", true}, {"123456789012345", true}, {"-123456789012345", true},
      {"1234567890123456", false}, {"", false}, {"-", false}, {"+", false}, {" 1", false}, {"1 ", false},
      {"0x1", false}, {"1.0", false}, {"1e3", false}, {"--1", false}, {"\xEF\xBC\x91", false},
  };
  for (const auto& [text, taken] : rows) EXPECT_EQ(textnumber::plainDecimal(text, magnitude, negative), taken) << text;
  ASSERT_TRUE(textnumber::plainDecimal("-000120", magnitude, negative));
  EXPECT_EQ(magnitude, 120);
  EXPECT_TRUE(negative);
}
