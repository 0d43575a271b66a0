/*
 * Checks the JSON reader and writer against each other and against fixed texts. Good input is
 * parsed, inspected as a Value and often printed again, so an exact text match covers both
 * directions. Refused input must yield an undefined value together with an error message. The
 * writer tests start from values built in code, which can hold things JSON has no form for, such
 * as undefined, NaN, broken UTF-8 and cycles.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/value/Json.h"

using platform::Value;
namespace json = platform::json;

namespace {

TEST(JsonRead, TextRoundTripsExactly) {
  // Member order, nesting, unicode and escapes survive a parse and print.
  const char* texts[] = {
      R"({"synData":{"08004":[{"type":1,"val":{"id":3}}],"08002":{"lv":2}},"err":"","data":{}})",
      R"(["江湖","a\"b","\\","\n\t",null,true,false,0,-1,0.5,1e+21])",
      R"({"b":1,"a":2,"c":{"z":[],"y":{}}})",
      R"("\u0001")",
  };
  for (const char* t : texts) {
    auto r = json::parse(t);
    ASSERT_TRUE(r.ok) << t << ": " << r.error;
    // The output is compared byte for byte, so the samples are already in the writer's own form:
    // no spaces, 1e+21 with its plus sign, and Chinese text unescaped.
    EXPECT_EQ(json::stringify(r.value), t);
  }
}

TEST(JsonRead, ParsedValues) {
  auto r = json::parse(R"({"a":1,"a":2,"n":"12","big":18446744073709551615,"esc":"\u6c5f"})");
  ASSERT_TRUE(r.ok);
  // A repeated member takes the last value at the first position.
  EXPECT_EQ(r.value.keys(), (std::vector<std::string>{"a", "n", "big", "esc"}));
  EXPECT_EQ(r.value["a"].toInt(), 2);
  EXPECT_TRUE(r.value["n"].isString());
  // 2^64 - 1 has no exact double; it and the literal here both round to 2^64.
  EXPECT_EQ(r.value["big"].asNumber(), 18446744073709551615.0);
  EXPECT_EQ(r.value["esc"].asString(), "江");
  // A leading UTF-8 byte order mark is skipped.
  EXPECT_TRUE(json::parse("\xEF\xBB\xBF{\"a\":1}").ok);
}

TEST(JsonRead, IntegersPastSixtyFourBitsAreReadAsReals) {
  auto r = json::parse(R"({"id":123456789012345678901234567890,"s":"123456789012345678901234567890","n":[-100000000000000000000,1]})");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["id"].asNumber(), 1.2345678901234568e29);
  EXPECT_EQ(r.value["s"].asString(), "123456789012345678901234567890");
  EXPECT_EQ(r.value["n"][0].asNumber(), -1e20);
  // What we write for large doubles reads back.
  Value big = Value::array({1e20, 1.8446744073709552e19, 1e21});
  // 1e20 is written as 21 plain digits, too long for a 64-bit integer, so reading it back depends
  // on the fallback to reals.
  auto back = json::parse(json::stringify(big));
  ASSERT_TRUE(back.ok) << json::stringify(big);
  EXPECT_EQ(json::stringify(back.value), json::stringify(big));
  EXPECT_FALSE(json::parse("[1e400]").ok);
  // Beside a long integer, a fraction or an exponent with many digits stays as it was.
  auto mixed = json::parse("[99967059995999910000,-0.00005999905999907697,1.5e-1234567890123456789012]");
  ASSERT_TRUE(mixed.ok) << mixed.error;
  EXPECT_EQ(mixed.value[1].asNumber(), -0.00005999905999907697);
  // An exponent this far below the double range underflows to 0 and is accepted, unlike 1e400
  // above, which overflows and is refused.
  EXPECT_EQ(mixed.value[2].asNumber(), 0);
  // A negative of 19 digits below the 64-bit minimum, and the minimum itself.
  auto low = json::parse("[-9905999909906000000,-9223372036854775808,9999999999999999999]");
  ASSERT_TRUE(low.ok) << low.error;
  EXPECT_EQ(low.value[0].asNumber(), -9.905999909906e18);
  EXPECT_EQ(low.value[1].asNumber(), -9223372036854775808.0);
  EXPECT_EQ(low.value[2].asNumber(), 1e19);
  // The writer prints the shortest digits that identify the double and pads with zeros, so the
  // 64-bit minimum ends in 6000 and not 5808.
  EXPECT_EQ(json::stringify(low.value), "[-9905999909906000000,-9223372036854776000,10000000000000000000]");
}

TEST(JsonRead, MalformedInputIsRefusedWithAReason) {
  std::string deep(300, '[');
  deep += std::string(300, ']');
  const std::string cases[] = {
      "", "   ", "{", "{\"a\":}", "[1,]", "{'a':1}", "[1] x", "nul", "\"\xff\"", "\"abc", "01", deep,
      std::string("{\"a\":1}\0", 8),
  };
  for (const auto& c : cases) {
    auto r = json::parse(c);
    EXPECT_FALSE(r.ok) << c;
    EXPECT_TRUE(r.value.isUndefined()) << c;
    EXPECT_FALSE(r.error.empty()) << c;
  }
  // The 300 levels are well formed; only the default depth cap refused them.
  EXPECT_TRUE(json::parse(deep, 400).ok);
  EXPECT_TRUE(json::parseOrUndefined("{]").isUndefined());
}

TEST(JsonWrite, ValuesBuiltInCode) {
  Value o = Value::object({{"u", Value()}, {"n", Value::null()}, {"nan", Value(0.0 / 0.0)},
                           {"arr", Value::array({Value(), 1})}, {"bad", "a\xff"}, {"neg0", -0.0}});
  // An undefined member is left out, but an undefined array element becomes null so that later
  // elements keep their index. The stray byte turns into U+FFFD, which keeps the output valid
  // UTF-8.
  EXPECT_EQ(json::stringify(o), "{\"n\":null,\"nan\":null,\"arr\":[null,1],\"bad\":\"a\xEF\xBF\xBD\",\"neg0\":0}");
  EXPECT_TRUE(json::parse(json::stringify(o)).ok);
  EXPECT_EQ(json::stringify(Value()), "null");
}

TEST(JsonWrite, AValueInsideItselfIsWrittenAsNull) {
  Value o = Value::object({{"a", 1}});
  o.set("self", o);
  Value a = Value::array();
  a.push(a);
  EXPECT_EQ(json::stringify(o), "{\"a\":1,\"self\":null}");
  EXPECT_EQ(json::stringify(a), "[null]");
  // The same part twice, side by side, is no cycle.
  Value part = Value::array({1});
  // Only a value found inside itself becomes null, so the writer must look at the containers
  // currently open, not at everything it has already written.
  EXPECT_EQ(json::stringify(Value::array({part, part})), "[[1],[1]]");
  o.remove("self");
  a.removeAt(0);
}

}  // namespace
