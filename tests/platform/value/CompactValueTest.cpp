#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "platform/value/Value.h"

using platform::Key;
using platform::Value;
namespace json = platform::json;

TEST(CompactValue, HandleIsSixteenBytes) { EXPECT_EQ(sizeof(Value), 16u); }

TEST(CompactValue, ParsedRowsShareTheirMemberNames) {
  auto r = json::parse(R"([{"id":"1","item_name":"剑"},{"id":"2","item_name":"刀"},{"item_name":"枪","id":"3"}])");
  ASSERT_TRUE(r.ok);
  const auto& a = r.value[0].members();
  const auto& b = r.value[1].members();
  const auto& c = r.value[2].members();
  EXPECT_TRUE(a[0].first.sameText(b[0].first));
  EXPECT_TRUE(a[1].first.sameText(b[1].first));
  // Another order of the same names still finds the shared ones.
  EXPECT_TRUE(c[0].first.sameText(a[1].first));
  EXPECT_TRUE(c[1].first.sameText(a[0].first));
  // A name outlives the tree it came from.
  Key kept = a[1].first;
  // This frees the tree that a, b and c refer into, so they must not be used below; kept is a copy
  // of the key.
  r = {};
  EXPECT_EQ(kept, "item_name");
  EXPECT_EQ(std::string(kept), "item_name");
}

TEST(CompactValue, RepeatedNamesKeepTheirFirstPlaceAndTakeTheLastValue) {
  std::string wide = "{";
  for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The repeat of k3 comes after 40 different names; its new value has to land in the fourth
  // place, not at the end.
  wide += "\"k3\":\"again\"}";
  std::string wideOut = "{";
  for (int i = 0; i < 40; ++i) wideOut += "\"k" + std::to_string(i) + "\":" + (i == 3 ? "\"again\"" : std::to_string(i)) + ",";
  // Turns the comma after the last member into the closing brace.
  wideOut.back() = '}';
  const std::pair<std::string, std::string> cases[] = {
      {R"({"a":1,"a":2,"b":3,"a":5})", R"({"a":5,"b":3})"},
      // The nested object takes the same name between the two occurrences.
      {R"({"a":1,"b":{"a":2,"c":3},"a":4})", R"({"a":4,"b":{"a":2,"c":3}})"},
      {R"([{"x":1,"y":2},{"y":3,"x":4,"y":5}])", R"([{"x":1,"y":2},{"y":5,"x":4}])"},
      {wide, wideOut},
  };
  for (const auto& [in, out] : cases) {
    auto r = json::parse(in);
    ASSERT_TRUE(r.ok) << in;
    EXPECT_EQ(json::stringify(r.value), out);
  }
  auto r = json::parse(wide);
  EXPECT_EQ(r.value["k3"].asString(), "again");
  EXPECT_EQ(r.value["k39"].toInt(), 39);
}

TEST(CompactValue, ObjectsAroundTheIndexThresholdFindEveryMember) {
  const std::size_t t = platform::ObjectData::kIndexThreshold;
  // Sizes on both sides of the threshold. For t + 1, removing every second member also takes the
  // object back below it.
  for (std::size_t n : {t - 1, t, t + 1, 4 * t}) {
    Value o = Value::object();
    for (std::size_t i = 0; i < n; ++i) o.set("m" + std::to_string(i), static_cast<int>(i));
    // Each removal moves the later members forward, so a lookup that remembers positions has to
    // follow them.
    for (std::size_t i = 0; i < n; i += 2) EXPECT_TRUE(o.remove("m" + std::to_string(i)));
    for (std::size_t i = 0; i < n; ++i) {
      const std::string k = "m" + std::to_string(i);
      if (i % 2) EXPECT_EQ(o[k].toInt(), static_cast<int>(i)) << n << " " << k;
      else EXPECT_FALSE(o.has(k)) << n << " " << k;
    }
    // A re-set member stays where it is; a returning one goes to the end.
    o.set("m1", "one");
    o.set("m0", "zero");
    EXPECT_EQ(o.members().front().first, "m1");
    EXPECT_EQ(o.members().back().first, "m0");
    EXPECT_EQ(o["m0"].asString(), "zero");
  }
}

TEST(CompactValue, CloneSharesNamesButNotContent) {
  auto r = json::parse(R"({"row":{"lv":"3","name":"侠客"}})");
  Value copy = r.value.clone();
  // A copy that shared the nested row would change the original's "3" as well.
  copy["row"].set("lv", 4);
  EXPECT_EQ(r.value["row"]["lv"].asString(), "3");
  EXPECT_TRUE(copy["row"].members()[0].first.sameText(r.value["row"].members()[0].first));
  EXPECT_EQ(json::stringify(copy), R"({"row":{"lv":4,"name":"侠客"}})");
}

namespace {
// About 40,000 rows of two members: a tree of a few megabytes from 1.2 MB of text.
std::string manyRows() {
  std::string t = "[";
  // The std::string around the literal is needed, as two plain character pointers cannot be added.
  // Row 7 comes out as ,{"id":7,"v":[1,2]}.
  for (int i = 0; i < 40000; ++i) t += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"v":[1,2]})";
  return t + "]";
}
}  // namespace

TEST(CompactValue, TreesPastTheMemoryBudgetAreRefused) {
  const std::string text = manyRows();
  // 2u << 20 is 2,097,152 bytes. The text itself is shorter than that, so it is the tree built
  // from it that passes the budget.
  auto small = json::parse(text, json::kDefaultMaxDepth, 2u << 20);
  EXPECT_FALSE(small.ok);
  // A refused document gives no partial tree.
  EXPECT_TRUE(small.value.isUndefined());
  EXPECT_NE(small.error.find("memory budget"), std::string::npos);
  EXPECT_TRUE(json::parse(text).ok);

  auto& settings = platform::Settings::instance();
  settings.set("json.memory_budget", 2 << 20);
  EXPECT_FALSE(json::parse(text).ok);
  EXPECT_TRUE(json::parse(R"({"small":"enough"})").ok);
  // The checks above do not end the test when they fail, so the small budget is still removed for
  // later tests.
  settings.clear();
  EXPECT_EQ(json::memoryBudget(), json::kDefaultMemoryBudget);
  EXPECT_TRUE(json::parse(text).ok);
}

TEST(CompactValue, NamesAndShortTextsOutliveEveryTreeAndThread) {
  // Later documents take the names and short texts the run already holds.
  auto first = json::parse(R"({"err":"","data":{"lv":"30"}})");
  auto second = json::parse(R"({"data":{"lv":"30"},"err":""})");
  EXPECT_TRUE(first.value.members()[0].first.sameText(second.value.members()[1].first));
  // The second tree shares names with this one and must stay whole when it goes.
  first = {};
  EXPECT_EQ(json::stringify(second.value), R"({"data":{"lv":"30"},"err":""})");
  Value lv = second.value["data"]["lv"];
  second = {};
  EXPECT_EQ(lv.asString(), "30");
  EXPECT_EQ(lv.toInt(), 30);

  // A tree built on another thread stays whole after that thread ends.
  Value fromThread;
  // join() makes sure the assignment has finished before fromThread is read; a thread destroyed
  // without it would end the program.
  std::thread([&] { fromThread = json::parse(R"([{"err":"x","lv":"7"},{"lv":"7","err":"x"}])").value; }).join();
  EXPECT_EQ(json::stringify(fromThread), R"([{"err":"x","lv":"7"},{"lv":"7","err":"x"}])");

  // Past what the run keeps, names and texts are still right.
  std::string many = "{";
  // 10,000 different names but only 9,999 different texts: n9999 holds "0", just as n0 does.
  for (int i = 0; i < 10000; ++i) many += (i ? ",\"n" : "\"n") + std::to_string(i) + "\":\"" + std::to_string(i % 9999) + "\"";
  many += "}";
  // The second pass parses the same text again, when the run may already hold some of its names.
  for (int pass = 0; pass < 2; ++pass) {
    auto r = json::parse(many);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.value.size(), 10000u);
    for (int i : {0, 4095, 4096, 8191, 9999}) EXPECT_EQ(r.value["n" + std::to_string(i)].toInt(), i % 9999) << i;
  }
}

namespace {
// Objects nested `depth` deep, `width` members at each level, each holding the next level.
std::string nestedWide(int width, int depth, const std::string& leaf) {
  if (depth == 0) return "\"" + leaf + "\"";
  std::string t = "{";
  for (int i = 0; i < width; ++i) t += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + nestedWide(width, depth - 1, leaf);
  return t + "}";
}
}  // namespace

TEST(CompactValue, DocumentsThatChangeShapeFromOneToTheNextReadRight) {
  // Names and texts are looked for first where the document before had them; whatever the
  // previous documents looked like, each one reads back exactly.
  std::string big = "{";
  for (int i = 0; i < 40; ++i)
    big += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"x\":{\"" + (i % 2 ? "y" : "z") + "\":\"a longer text " +
           std::to_string(i % 3) + "\"}}";
  big += "}";
  // What each reads back as: itself, but for repeated names.
  const std::pair<std::string, std::string> docs[] = {
      {R"({"err":"","data":{"bag_id":1,"list":[{"id":"1","n":"宝石"},{"id":"2","n":"宝石"}]},"synData":{"08002":{"lv":"30"},"08004":[{"type":1,"val":{"id":7}}]}})", ""},
      {R"({"err":"","data":{"list":[{"n":"宝石","id":"1"}],"bag_id":2},"synData":{"08004":[{"val":{"id":8},"type":2}]}})", ""},
      {R"({"data":[{"a":{"b":{"c":"deep enough text"}}},{"a":"flat but long text"},{"a":[{"b":1},{"c":"deep enough text"}]}]})", ""},
      // A repeated name drops a text the column remembers.
      {R"([{"a":"a long text value","b":0,"a":"another long text"},{"a":"a long text value"},{"b":"a long text value"}])",
       R"([{"a":"another long text","b":0},{"a":"a long text value"},{"b":"a long text value"}])"},
      {R"([{"a":{"t":"kept while the tree is built"},"a":1},{"a":{"t":"kept while the tree is built"}}])",
       R"([{"a":1},{"a":{"t":"kept while the tree is built"}}])"},
      {big, ""},
      {nestedWide(6, 3, "leaf text, long enough"), ""},
      // More places holding objects than the rows kept for them.
      {nestedWide(8, 4, "7"), ""},
  };
  for (int round = 0; round < 3; ++round)
    for (const auto& [in, out] : docs) {
      auto r = json::parse(in);
      ASSERT_TRUE(r.ok) << in.substr(0, 80);
      EXPECT_EQ(json::stringify(r.value), out.empty() ? in : out) << round << " " << in.substr(0, 80);
    }
  auto r = json::parse(big);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(r.value["k" + std::to_string(i)]["x"][i % 2 ? "y" : "z"].asString(), "a longer text " + std::to_string(i % 3));
}
