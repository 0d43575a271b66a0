/*
 * A short pass over the basics of Value and its JSON form: sharing against cloning, conversion to
 * int and text, loose equality, and member order through a parse and print. The conversions run
 * from small tables of input and expected result. The equality and refusal checks are single
 * assertions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/value/Json.h"
#include "platform/value/Value.h"

using platform::Value;

TEST(Value, ArraysAndObjectsAreSharedByReference) {
  Value a = Value::object({{"lv", 1}});
  Value b = a;
  b.set("lv", 2);
  EXPECT_EQ(a["lv"].toInt(), 2);
  // The assignment to b shares the object, while clone makes a separate one, so the 3 written to c
  // leaves a at 2.
  Value c = a.clone();
  c.set("lv", 3);
  EXPECT_EQ(a["lv"].toInt(), 2);
  EXPECT_TRUE(a.sameRef(b));
  EXPECT_FALSE(a.sameRef(c));
}

struct IntCase {
  Value in;
  int out;
};

TEST(Value, ToIntFollowsTheLooseRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const IntCase cases[] = {
      {"12", 12},   {"007", 7},  {"1.50", 1},    {"1e3", 1000}, {"+5", 5},          {"", 0},
      {"abc", 0},   {"12a", 0},  {Value(nan), 0}, {Value(std::pow(2.0, 40)), 2147483647},
      {Value(-0.0), 0}, {Value(-2.9), -2}, {Value(), 0}, {Value::null(), 0}, {true, 1}, {" 42 ", 42},
      {Value(-1e300), std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.toInt(), c.out) << c.in.toText();
}

TEST(Value, ToTextFollowsNumberToString) {
  // Exponent form starts at 1e21 and below 0.000001, so 1e20 is spelled out and 1e-7 is not. The
  // digits are the fewest that read back as the same double, which is why 0.1 + 0.2 shows its
  // rounding error.
  const std::pair<double, const char*> cases[] = {
      {1, "1"}, {0.5, "0.5"}, {1e21, "1e+21"}, {-0.0, "0"}, {123456789012, "123456789012"},
      {1e-7, "1e-7"}, {0.000001, "0.000001"}, {1.5e-10, "1.5e-10"}, {0.1 + 0.2, "0.30000000000000004"},
      {-42.25, "-42.25"}, {1e20, "100000000000000000000"},
  };
  for (const auto& [d, s] : cases) EXPECT_EQ(Value(d).toText(), s);
}

TEST(Value, LooseEquality) {
  EXPECT_TRUE(Value("0").looseEquals(0));
  EXPECT_TRUE(Value().looseEquals(Value::null()));
  EXPECT_TRUE(Value(true).looseEquals("1"));
  // "a" reads as NaN, which equals nothing. Null converts to 0 yet is not loosely equal to it.
  EXPECT_FALSE(Value("a").looseEquals(0));
  EXPECT_FALSE(Value::null().looseEquals(0));
}

TEST(Json, KeepsMemberOrderThroughParseAndPrint) {
  const char* text = R"({"z":1,"a":{"y":[1,"二",null],"b":true},"m":-0.5})";
  auto r = platform::json::parse(text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value.keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(platform::json::stringify(r.value), text);
}

TEST(Json, RefusesMalformedAndTooDeepInput) {
  EXPECT_FALSE(platform::json::parse("{\"a\":").ok);
  EXPECT_FALSE(platform::json::parse("").ok);
  std::string deep(1000, '[');
  deep += std::string(1000, ']');
  EXPECT_FALSE(platform::json::parse(deep).ok);
}
