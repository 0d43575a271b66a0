// The reader's number, text and nesting rules, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "platform/value/Json.h"

using platform::Value;
namespace json = platform::json;

namespace {

struct NumberCase {
  const char* text;
  std::optional<double> value;  // none: the text is refused
};

TEST(JsonNumbers, ReadAsDoublesOrRefused) {
  const NumberCase cases[] = {
      {"0", 0.0},
      // An integer has no sign of zero; a real keeps it.
      {"-0", 0.0},
      {"-0.0", -0.0},
      {"7", 7.0},
      {"-12", -12.0},
      {"1e3", 1000.0},
      {"1E+3", 1000.0},
      {"-1.5e-3", -0.0015},
      {"0.1", 0.1},
      {"123.456e2", 12345.6},
      {"2.2250738585072014e-308", 2.2250738585072014e-308},
      {"4.9e-324", 4.9e-324},
      {"1e-400", 0.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      // 2^53 + 1 rounds to the nearest double, as any reader of doubles does.
      {"9007199254740993", 9007199254740992.0},
      {"9223372036854775807", 9223372036854775807.0},
      {"-9223372036854775808", -9223372036854775808.0},
      {"18446744073709551615", 18446744073709551615.0},
      // Past 64 bits: read as reals.
      {"18446744073709551616", 18446744073709551616.0},
      {"-9223372036854775809", -9223372036854775809.0},
      {"100000000000000000000000", 1e23},
      {"1.8e308", std::nullopt},
      {"-1e309", std::nullopt},
      {"01", std::nullopt},
      {"-01", std::nullopt},
      {"1.", std::nullopt},
      {".5", std::nullopt},
      {"-", std::nullopt},
      {"+1", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"0x10", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const auto& c : cases) {
    // Alone, inside an array and as a member: the same rules everywhere.
    const std::string texts[] = {c.text, std::string("[") + c.text + "]", std::string("{\"n\":") + c.text + "}"};
    for (const auto& t : texts) {
      auto r = json::parse(t);
      if (!c.value) {
        EXPECT_FALSE(r.ok) << t;
        EXPECT_FALSE(r.error.empty()) << t;
        continue;
      }
      ASSERT_TRUE(r.ok) << t << ": " << r.error;
      const Value n = r.value.isArray() ? r.value[0] : r.value.isObject() ? r.value["n"] : r.value;
      ASSERT_TRUE(n.isNumber()) << t;
      EXPECT_EQ(n.asNumber(), *c.value) << t;
      EXPECT_EQ(std::signbit(n.asNumber()), std::signbit(*c.value)) << t;
    }
  }
}

struct TextCase {
  std::string json;                 // the body of a JSON string, between its quotes
  std::optional<std::string> text;  // none: refused
};

TEST(JsonTexts, EscapesAndUtf8) {
  const std::string nul("a\0b", 3);
  const TextCase cases[] = {
      {"", ""},
      {"abcd", "abcd"},
      {"abcde", "abcde"},
      {"fifteen bytes..", "fifteen bytes.."},
      {"sixteen bytes...", "sixteen bytes..."},
      {std::string(100, 'x'), std::string(100, 'x')},
      {R"(\"\\\/\b\f\n\r\t)", "\"\\/\b\f\n\r\t"},
      {R"(a\u0000b)", nul},
      {R"(\u00e9)", "\xC3\xA9"},
      {R"(\u6C5F\u6e56)", "江湖"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {R"(x\uDBFF\uDFFFy)", "x\xF4\x8F\xBF\xBFy"},
      {"江湖\xF0\x9F\x98\x80", "江湖\xF0\x9F\x98\x80"},
      // Lone or reversed surrogates.
      {R"(\ud83d)", std::nullopt},
      {R"(\ude00)", std::nullopt},
      {R"(\ude00\ud83d)", std::nullopt},
      {R"(\ud83dx)", std::nullopt},
      // Bad escapes and raw control characters.
      {R"(\x41)", std::nullopt},
      {R"(\u12)", std::nullopt},
      {R"(\u12G4)", std::nullopt},
      {"tab\there", std::nullopt},
      {"\x01", std::nullopt},
      // Malformed UTF-8: overlong, an encoded surrogate, past U+10FFFF, cut short, a stray byte.
      {"\xC0\xAF", std::nullopt},
      {"\xE0\x80\xAF", std::nullopt},
      {"\xED\xA0\x80", std::nullopt},
      {"\xF4\x90\x80\x80", std::nullopt},
      {"\xE6\xB1", std::nullopt},
      {"a\x80z", std::nullopt},
      {"\xFF", std::nullopt},
  };
  for (const auto& c : cases) {
    // As a value and as a member name, alone and beside others, so that both the shared and the
    // unshared texts are read.
    const std::string q = "\"" + c.json + "\"";
    const std::string texts[] = {q, "[" + q + "," + q + "]", "{" + q + ":1}", "{\"a\":" + q + ",\"b\":" + q + "}"};
    for (const auto& t : texts) {
      auto r = json::parse(t);
      if (!c.text) {
        EXPECT_FALSE(r.ok) << t;
        EXPECT_FALSE(r.error.empty()) << t;
        continue;
      }
      ASSERT_TRUE(r.ok) << t << ": " << r.error;
      const Value& v = r.value;
      if (v.isString()) EXPECT_EQ(v.asString(), *c.text) << t;
      else if (v.isArray()) EXPECT_TRUE(v[0].asString() == *c.text && v[1].asString() == *c.text) << t;
      else if (v.size() == 1) EXPECT_EQ(v.members()[0].first.str(), *c.text) << t;
      else EXPECT_TRUE(v["a"].asString() == *c.text && v["b"].asString() == *c.text) << t;
    }
  }
}

TEST(JsonTexts, ShortTextsReadBackAsWritten) {
  // Texts of one to four bytes are shared by the run: ones that differ only in leading zeros,
  // in length or in one byte must stay apart.
  const std::string cases[] = {"",    "0",    "7",    "9",    "00",   "01",   "1",    "10",  "99",  "007",
                               "100", "999",  "0000", "0001", "1000", "9999", "12a",  "a1",  "-1",  "1.5",
                               "+1",  " 1",   "1 ",   "ab",   "江",   "/",    ":",    "0:",  "9/",  "1e3"};
  std::string row = "{";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    row += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":\"" + cases[i] + "\"";
  row += "}";
  // A column of the same texts row after row, and the whole table twice, so that both the texts
  // met first and the ones the run already keeps are read.
  const std::string table = "[" + row + "," + row + "," + row + "]";
  auto check = [&] {
    for (int pass = 0; pass < 2; ++pass) {
      auto r = json::parse(table);
      ASSERT_TRUE(r.ok) << r.error;
      for (int k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < std::size(cases); ++i)
          EXPECT_EQ(r.value[k]["m" + std::to_string(i)].asString(), cases[i]) << "pass " << pass << " row " << k;
      EXPECT_EQ(json::stringify(r.value), table);
    }
  };
  check();
  std::thread(check).join();
}

// depth levels of alternating arrays and objects around a number.
std::string nested(std::size_t depth) {
  std::string open, close;
  for (std::size_t i = 0; i < depth; ++i) {
    open += i % 2 ? "{\"k\":" : "[";
    close.insert(0, i % 2 ? "}" : "]");
  }
  return open + "1" + close;
}

TEST(JsonNesting, RefusedAtTheCap) {
  struct Case {
    std::size_t depth;
    std::size_t cap;
    bool ok;
  };
  const Case cases[] = {
      {json::kDefaultMaxDepth - 1, json::kDefaultMaxDepth, true},
      {json::kDefaultMaxDepth, json::kDefaultMaxDepth, false},
      {9, 10, true},
      {10, 10, false},
      {1, 2, true},
      {1, 1, false},
      {0, 1, true},
  };
  for (const auto& c : cases) {
    const std::string t = nested(c.depth);
    auto r = json::parse(t, c.cap);
    EXPECT_EQ(r.ok, c.ok) << c.depth << " at cap " << c.cap << ": " << r.error;
    if (!r.ok) {
      EXPECT_FALSE(r.error.empty());
      continue;
    }
    // The innermost value is there.
    Value v = r.value;
    for (std::size_t i = 0; i < c.depth; ++i) v = i % 2 ? v["k"] : v[0];
    EXPECT_EQ(v.toInt(), 1) << c.depth;
    EXPECT_EQ(json::stringify(r.value), t);
  }
  // A cap used once does not stay for the next text.
  EXPECT_FALSE(json::parse(nested(12), 10).ok);
  EXPECT_TRUE(json::parse(nested(12)).ok);
  EXPECT_TRUE(json::parse(nested(json::kDefaultMaxDepth + 10), json::kDefaultMaxDepth + 11).ok);
}

}  // namespace
