#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/value/Json.h"
#include "platform/value/Value.h"

using platform::Value;
namespace json = platform::json;

namespace {

// Names that share lengths, first bytes and prefixes: "n0".."n9", then "n0x".."n9x", "n0xx"...
std::string name(std::size_t i) { return "n" + std::to_string(i % 10) + std::string(i / 10, 'x'); }

// Close to every name and equal to none.
const char* const kMissing[] = {"", "n", "N0", "m0", "n0y", "0n", "n0xxxxx", "n00", "n9xxxx", "x"};

struct Built {
  const char* how;
  Value object;
};

// The same members, set one by one and parsed from text (the parser builds its own blocks).
std::vector<Built> objectsOf(std::size_t n) {
  Value byHand = Value::object();
  std::string text = "{";
  for (std::size_t i = 0; i < n; ++i) {
    byHand.set(name(i), static_cast<int>(i));
    text += (i ? ",\"" : "\"") + name(i) + "\":" + std::to_string(i);
  }
  auto parsed = json::parse(text + "}");
  EXPECT_TRUE(parsed.ok);
  return {{"set", byHand}, {"parsed", parsed.value}};
}

// Reads in an order that jumps about, so a search starts both before and after what it looks for.
std::vector<std::size_t> orders(std::size_t n) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(i);
  for (std::size_t i = n; i-- > 0;) out.push_back(i);
  for (std::size_t i = 0; i < n; ++i) out.push_back((i * 7 + 3) % n);
  for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), {i, i});
  return out;
}

void expectMembers(const Value& o, const std::vector<std::string>& names, const std::vector<int>& values) {
  ASSERT_EQ(o.keys(), names);
  for (std::size_t k : orders(names.size())) {
    EXPECT_EQ(o.get(names[k]).toInt(), values[k]) << names[k];
    EXPECT_TRUE(o.has(names[k])) << names[k];
    for (const char* m : kMissing) EXPECT_FALSE(o.has(m)) << m << " after " << names[k];
  }
}

// The names objectsOf(n) holds, with the value of each.
std::pair<std::vector<std::string>, std::vector<int>> membersOf(std::size_t n) {
  std::vector<std::string> names;
  std::vector<int> values;
  for (std::size_t i = 0; i < n; ++i) {
    names.push_back(name(i));
    values.push_back(static_cast<int>(i));
  }
  return {names, values};
}

}  // namespace

TEST(MemberLookup, EveryNameIsFoundAndNoOtherFromOneToFortyMembers) {
  for (std::size_t n = 1; n <= 40; ++n) {
    for (auto& [how, o] : objectsOf(n)) {
      SCOPED_TRACE(std::string(how) + " " + std::to_string(n));
      auto [names, values] = membersOf(n);
      expectMembers(o, names, values);
      EXPECT_TRUE(o.get("n0xxxxx").isUndefined());
    }
  }
}

TEST(MemberLookup, SetAndRemoveKeepOrderAndFindWhatIsLeft) {
  for (std::size_t n = 1; n <= 40; ++n) {
    for (auto& [how, o] : objectsOf(n)) {
      SCOPED_TRACE(std::string(how) + " " + std::to_string(n));
      auto [names, values] = membersOf(n);
      // Read the last member first, so that what follows starts its searches at the end.
      EXPECT_EQ(o.get(names.back()).toInt(), values.back());
      // A re-set member keeps its place.
      const std::size_t mid = n / 2;
      o.set(names[mid], 100);
      values[mid] = 100;
      expectMembers(o, names, values);
      // A removed one is gone, the rest move up; a new name goes to the end.
      EXPECT_TRUE(o.remove(names[mid]));
      EXPECT_FALSE(o.remove(names[mid]));
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(mid));
      values.erase(values.begin() + static_cast<std::ptrdiff_t>(mid));
      EXPECT_FALSE(o.has(name(mid)));
      o.set("n0z", -1);
      names.push_back("n0z");
      values.push_back(-1);
      expectMembers(o, names, values);
      // Emptied one by one from the front, nothing is found after the last goes.
      while (!names.empty()) {
        EXPECT_TRUE(o.remove(names.front()));
        names.erase(names.begin());
        values.erase(values.begin());
        if (!names.empty()) {
          EXPECT_EQ(o.get(names.back()).toInt(), values.back());
        }
      }
      EXPECT_EQ(o.size(), 0u);
      EXPECT_FALSE(o.has("n0z"));
    }
  }
}
