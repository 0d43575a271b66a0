/*
 * Pins down how a Value converts to numbers, integers, text and a truth flag, how loose equality
 * compares two of them, and how arrays and objects behave when shared, cloned or edited out of
 * range. The conversion tests are tables: a loop runs each row through the calls, and a trace or
 * message names the row that failed. The sharing tests build small graphs by hand, edit through
 * one handle and read through another. Where a value is made to contain itself, the test takes
 * that inner reference out again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/value/Value.h"

using platform::Value;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One row per input: what each loose conversion makes of it.
struct Row {
  Value in;
  double number;  // NaN where ToNumber is NaN
  // Truncated toward zero and clamped to the range of int, with NaN giving 0: 2.9 gives 2, -2.9
  // gives -2, and 2^40 gives 2147483647.
  int integer;
  // The same rule with 64-bit limits, so 2^40 comes through whole as 1099511627776 while 1e21
  // still clamps.
  std::int64_t integer64;
  const char* text;
  bool truthy;
};

TEST(ValueConversions, Table) {
  const Row rows[] = {
      {"12", 12, 12, 12, "12", true},
      {"007", 7, 7, 7, "007", true},
      {"1.50", 1.5, 1, 1, "1.50", true},
      {"1e3", 1000, 1000, 1000, "1e3", true},
      {"+5", 5, 5, 5, "+5", true},
      {"-5", -5, -5, -5, "-5", true},
      {"", 0, 0, 0, "", false},
      {"   ", 0, 0, 0, "   ", true},
      {"abc", kNaN, 0, 0, "abc", true},
      {"12a", kNaN, 0, 0, "12a", true},
      {"0", 0, 0, 0, "0", true},  // a non-empty text is truthy even when it reads as 0
      {"0x1A", 26, 26, 26, "0x1A", true},
      {"-0x1A", kNaN, 0, 0, "-0x1A", true},
      {".5", 0.5, 0, 0, ".5", true},
      {"5.", 5, 5, 5, "5.", true},
      {"1e", kNaN, 0, 0, "1e", true},
      {"Infinity", kInf, 2147483647, std::numeric_limits<std::int64_t>::max(), "Infinity", true},
      {"\t42\n", 42, 42, 42, "\t42\n", true},
      {"\xC2\xA0" "8", 8, 8, 8, "\xC2\xA0" "8", true},
      {Value(kNaN), kNaN, 0, 0, "NaN", false},
      {Value(std::pow(2.0, 40)), std::pow(2.0, 40), 2147483647, 1099511627776LL, "1099511627776", true},
      {Value(-std::pow(2.0, 40)), -std::pow(2.0, 40), std::numeric_limits<int>::min(), -1099511627776LL,
       "-1099511627776", true},
      {Value(-0.0), 0, 0, 0, "0", false},
      {Value(2.9), 2.9, 2, 2, "2.9", true},
      {Value(-2.9), -2.9, -2, -2, "-2.9", true},
      {Value(2147483647.5), 2147483647.5, 2147483647, 2147483647, "2147483647.5", true},
      {Value(kInf), kInf, 2147483647, std::numeric_limits<std::int64_t>::max(), "Infinity", true},
      {Value(-kInf), -kInf, std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min(), "-Infinity", true},
      {Value(1e21), 1e21, 2147483647, std::numeric_limits<std::int64_t>::max(), "1e+21", true},
      {Value(), kNaN, 0, 0, "", false},
      {Value::null(), 0, 0, 0, "null", false},
      {true, 1, 1, 1, "true", true},
      {false, 0, 0, 0, "false", false},
      {Value::array(), 0, 0, 0, "", true},
      {Value::array({7}), 7, 7, 7, "7", true},
      {Value::array({1, Value::null(), "a"}), kNaN, 0, 0, "1,,a", true},
      {Value::object(), kNaN, 0, 0, "[object Object]", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    double n = r.in.toNumber();
    // NaN is unequal even to itself, so those rows need isnan. In the other branch 0 equals -0.0,
    // so the sign of a zero is not checked here.
    if (std::isnan(r.number)) {
      EXPECT_TRUE(std::isnan(n));
    } else {
      EXPECT_EQ(n, r.number);
    }
    EXPECT_EQ(r.in.toInt(), r.integer);
    EXPECT_EQ(r.in.toInt64(), r.integer64);
    EXPECT_EQ(r.in.toText(), r.text);
    EXPECT_EQ(r.in.truthy(), r.truthy);
  }
}

TEST(ValueConversions, LooseEqualityTable) {
  struct Case {
    Value a, b;
    bool equal;
  };
  // Named so that one row can hold the same object on both sides. A separate empty object is
  // unequal to it, since objects compare by identity and not by content.
  Value obj = Value::object();
  // Two texts compare as texts, so "12" and "12.0" differ although both read as 12. A boolean
  // compares as its number: true equals "1" but not 2, even though 2 is truthy.
  const Case cases[] = {
      {"0", 0, true},        {"007", 7, true},          {"1.50", 1.5, true},       {"", 0, true},
      {"abc", 0, false},     {Value(kNaN), Value(kNaN), false},                    {"1e3", 1000, true},
      {Value(), Value::null(), true},                   {Value::null(), 0, false}, {Value(), 0, false},
      {true, "1", true},     {false, "", true},         {true, 2, false},          {"12", "12.0", false},
      {Value::array({5}), 5, true},                     {Value::array({5}), "5", true},
      {obj, obj, true},      {obj, Value::object(), false},                        {Value(-0.0), 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.looseEquals(c.b), c.equal) << c.a.toText() << " == " << c.b.toText();
    // Swapped operands must give the same answer, whichever side needs converting.
    EXPECT_EQ(c.b.looseEquals(c.a), c.equal) << c.b.toText() << " == " << c.a.toText();
  }
}

TEST(ValueSharing, EditsThroughOneHandleAreSeenThroughAnother) {
  Value hero = Value::object({{"id", 7}, {"hero_lv", 1}});
  Value bag = Value::array({hero});
  Value store = Value::object({{"hero", bag}});
  // The widget keeps the record; the screen edits it through the store.
  Value kept = bag[0];
  // The store, the bag, hero and kept all lead to one record, so this write shows in kept, and the
  // push below makes the bag's size 2.
  store["hero"][0].set("hero_lv", 9);
  store["hero"].push(Value::object({{"id", 8}}));
  EXPECT_EQ(kept["hero_lv"].toInt(), 9);
  EXPECT_EQ(bag.size(), 2u);
  // Re-setting a member keeps its place.
  hero.set("id", 70);
  EXPECT_EQ(hero.keys(), (std::vector<std::string>{"id", "hero_lv"}));
  // Texts are values: a copied text is not changed by a later set on the original member.
  Value name = hero["id"];
  hero.set("id", "x");
  EXPECT_EQ(name.toInt(), 70);
}

// A clone must copy each part once and point repeated references at that copy. Copying "a" and "b"
// separately would lose their sharing, and following "self" naively would never end.
TEST(ValueSharing, CloneKeepsSharedPartsAndCycles) {
  Value shared = Value::object({{"n", 1}});
  Value root = Value::object({{"a", shared}, {"b", shared}, {"list", Value::array({1, 2})}});
  root.set("self", root);
  Value copy = root.clone();
  EXPECT_FALSE(copy.sameRef(root));
  EXPECT_FALSE(copy["a"].sameRef(shared));
  EXPECT_TRUE(copy["a"].sameRef(copy["b"]));
  // The cycle must close on the copy; a reference back to root would tie the two graphs together.
  EXPECT_TRUE(copy["self"].sameRef(copy));
  copy["a"].set("n", 2);
  EXPECT_EQ(shared["n"].toInt(), 1);
  EXPECT_EQ(copy["b"]["n"].toInt(), 2);
  // Break the cycles so the values are freed.
  root.remove("self");
  copy.remove("self");
}

TEST(ValueSharing, AnArrayInsideItselfJoinsWithoutRecursing) {
  Value a = Value::array({1});
  a.push(a);
  // The array is now 1 followed by itself, and the inner occurrence joins as empty text, which
  // leaves just the comma after 1.
  EXPECT_EQ(a.toText(), "1,");
  a.removeAt(1);
}

TEST(ValueArrays, WritesPastTheEndPadAndBadIndicesAreHarmless) {
  Value a = Value::array();
  // Writing index 3 of an empty array makes its length 4. Slots 0 to 2 are undefined and join as
  // empty text, hence three commas before x.
  a.setAt(3, "x");
  EXPECT_EQ(a.size(), 4u);
  EXPECT_TRUE(a[0].isUndefined());
  EXPECT_EQ(a.toText(), ",,,x");
  a.removeAt(99);
  // An insert position past the end appends, so the text lands at index 4. The removal at 99
  // before it changed nothing.
  a.insertAt(99, "end");
  EXPECT_EQ(a[4].toText(), "end");
  EXPECT_TRUE(a[-1].isUndefined());
  EXPECT_TRUE(a[100].isUndefined());
  // Array operations on a non-array do nothing.
  Value text = "abc";
  text.push(1);
  text.setAt(0, 1);
  text.set("k", 1);
  EXPECT_EQ(text.toText(), "abc");
  EXPECT_TRUE(text["k"].isUndefined());
}

// The unclamped integer read: none where a clamp would invent a number.
TEST(ValueConversions, Int64InRange) {
  // Doubles just below 2^63 are 1024 apart, so this is 2^63 - 1024. The range is lopsided: -2^63
  // fits in 64 bits and is accepted, while 2^63 does not and gives none.
  const std::int64_t maxExact = 9223372036854774784LL;  // the largest double below 2^63
  const struct {
    Value in;
    std::optional<std::int64_t> out;
  } rows[] = {
      {Value("12"), 12},          {Value(-1), -1},          {Value(2.9), 2},
      {Value("x"), std::nullopt}, {Value(), std::nullopt},  {Value(1e30), std::nullopt},
      {Value(std::pow(2.0, 63)), std::nullopt},             {Value(-std::pow(2.0, 63)), std::numeric_limits<std::int64_t>::min()},
      {Value(static_cast<double>(maxExact)), maxExact},     {Value(-kInf), std::nullopt},
      {Value::null(), 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in.toText());
    // Comparing optionals keeps none apart from 0: null reads as 0, undefined as none.
    EXPECT_EQ(r.in.toInt64InRange(), r.out);
  }
}

TEST(ValueObjects, ManyMembersKeepOrderAndLookupAfterRemoval) {
  Value o = Value::object();
  for (int i = 0; i < 40; ++i) o.set("k" + std::to_string(i), i);
  EXPECT_TRUE(o.remove("k3"));
  EXPECT_FALSE(o.remove("k3"));
  EXPECT_TRUE(o["k3"].isUndefined());
  EXPECT_EQ(o["k39"].toInt(), 39);
  // Removing k3 moves the later members up one place, so k4 now sits at index 3, and lookup by
  // name must still find k39 after the shift. Setting k3 again adds it at the end, bringing the 39
  // members back to 40.
  EXPECT_EQ(o.keys()[3], "k4");
  o.set("k3", 3);
  EXPECT_EQ(o.keys().back(), "k3");
  EXPECT_EQ(o.size(), 40u);
}

}  // namespace
