// Parsed trees share their storage with the trees parsed before and after them on the same
// thread: whatever part is kept, dropped, or dropped elsewhere, the rest reads right.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/value/Json.h"

using platform::Value;
namespace json = platform::json;

namespace {

// Twenty rows with texts long enough to need storage of their own.
std::string rows(int doc) {
  std::string t = "[";
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(doc * 100 + i);
    t += (i ? "," : "") + std::string(R"({"id":")") + n + R"(","name":"侠客之名第)" + n + R"(号","v":[1,"two",{"x":"three)" +
         n + R"("}]})";
  }
  return t + "]";
}

void expectRow(const Value& row, int doc, int i) {
  const std::string n = std::to_string(doc * 100 + i);
  EXPECT_EQ(row["id"].asString(), n);
  EXPECT_EQ(row["name"].asString(), "侠客之名第" + n + "号");
  EXPECT_EQ(row["v"][2]["x"].asString(), "three" + n);
  EXPECT_EQ(row["v"][1].asString(), "two");
}

TEST(ParsedTrees, ARecordKeptFromEachTreeOutlivesTheRest) {
  std::vector<Value> kept;
  for (int doc = 0; doc < 300; ++doc) {
    auto r = json::parse(rows(doc));
    ASSERT_TRUE(r.ok) << r.error;
    kept.push_back(r.value[doc % 20]);
  }
  for (std::size_t k = 0; k < kept.size(); k += 2) kept[k] = Value();
  for (std::size_t k = 1; k < kept.size(); k += 2) expectRow(kept[k], static_cast<int>(k), static_cast<int>(k % 20));
}

TEST(ParsedTrees, TreesDroppedOnAnotherThreadWhileMoreAreParsed) {
  std::vector<Value> first;
  for (int doc = 0; doc < 100; ++doc) first.push_back(json::parse(rows(doc)).value);
  std::thread dropper([&first] { first.clear(); });
  std::vector<Value> second;
  for (int doc = 100; doc < 200; ++doc) second.push_back(json::parse(rows(doc)).value);
  dropper.join();
  for (int doc = 100; doc < 200; ++doc)
    for (int i : {0, 19}) expectRow(second[doc - 100][i], doc, i);

  // And the other way round: built on a thread that has ended, dropped here piece by piece.
  std::vector<Value> built;
  std::thread([&built] {
    for (int doc = 0; doc < 50; ++doc) built.push_back(json::parse(rows(doc)).value);
  }).join();
  for (int doc = 0; doc < 50; ++doc) {
    Value row = built[doc][7];
    built[doc] = Value();
    expectRow(row, doc, 7);
  }
}

TEST(ParsedTrees, ARepeatedMemberDropsTheValueItReplaces) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"a":"the first text, long enough","a":"the second text, long enough"})",
       R"({"a":"the second text, long enough"})"},
      {R"({"a":{"b":"an object that goes","c":[1,2]},"z":0,"a":[{"d":"an array that stays"}]})",
       R"({"a":[{"d":"an array that stays"}],"z":0})"},
  };
  for (const auto& [in, out] : cases) {
    auto r = json::parse(in);
    ASSERT_TRUE(r.ok) << in;
    EXPECT_EQ(json::stringify(r.value), out);
  }
}

TEST(ParsedTrees, AMessageDroppedBeforeTheNextLeavesItsRoomOnlyWhenWhollyGone) {
  // Messages read one at a time reuse the room of the one before, but never while any part of
  // it is alive, here or on another thread.
  for (int doc = 0; doc < 40; ++doc) {
    auto dropped = json::parse(rows(doc));
    ASSERT_TRUE(dropped.ok);
    if (doc % 2) std::thread([d = std::move(dropped)]() mutable { d = {}; }).join();
    else dropped = {};
    auto kept = json::parse(rows(doc + 1));
    ASSERT_TRUE(kept.ok);
    // One small part alive: a text, a row, or the row's nested object.
    const Value part = doc % 3 == 0 ? kept.value[5]["name"] : doc % 3 == 1 ? kept.value[5] : kept.value[5]["v"];
    kept = {};
    for (int next = doc + 2; next < doc + 5; ++next) {
      auto r = json::parse(rows(next));
      ASSERT_TRUE(r.ok);
      expectRow(r.value[3], next, 3);
    }
    const std::string n = std::to_string((doc + 1) * 100 + 5);
    if (doc % 3 == 0) EXPECT_EQ(part.asString(), "侠客之名第" + n + "号") << doc;
    else if (doc % 3 == 1) expectRow(part, doc + 1, 5);
    else EXPECT_EQ(part[2]["x"].asString(), "three" + n) << doc;
  }
}

TEST(ParsedTrees, ObjectsEditedPastTheRoomTheyWereParsedWith) {
  // A parsed object's members share the tree's storage until an edit needs more room; the edits
  // read the same as on an object built by hand, wherever the object is dropped.
  for (int n : {0, 1, 2, 5, 31, 32, 33, 42, 43, 60}) {
    std::string text = "[{";
    Value byHand = Value::object();
    for (int i = 0; i < n; ++i) {
      const std::string v = "member text number " + std::to_string(i);
      text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"" + v + "\"";
      byHand.set("k" + std::to_string(i), v);
    }
    text += "},\"the rest of the tree, dropped first\"]";
    auto r = json::parse(text);
    ASSERT_TRUE(r.ok) << r.error;
    Value parsed = r.value[0];
    r = {};
    auto edit = [](const Value& o, int n) {
      for (int i = n; i < n + 12; ++i) o.set("k" + std::to_string(i), "added " + std::to_string(i));
      for (int i = 0; i < n + 12; i += 3) o.remove("k" + std::to_string(i));
      o.set("k1", "set again");
      o.set("k0", "back at the end");
    };
    edit(parsed, n);
    edit(byHand, n);
    EXPECT_EQ(json::stringify(parsed), json::stringify(byHand)) << n;
    EXPECT_EQ(parsed.size(), byHand.size()) << n;
    for (const auto& [key, value] : byHand.members()) EXPECT_EQ(parsed[key].asString(), value.asString()) << n << key;
    std::thread([moved = std::move(parsed)]() mutable { moved = Value(); }).join();
  }
}

TEST(ParsedTrees, NamesTheRunDoesNotKeepAreReadAfreshInEachTree) {
  // Names longer than any the run keeps, and any name on a thread other than the main one, live
  // only as long as their tree; the next tree at the same place must not take the old one.
  const std::string name(40, 'n');
  std::string other = name;
  other.back() = 'o';
  auto check = [&] {
    for (int i = 0; i < 3; ++i) {
      const std::string& k = i == 1 ? other : name;
      auto r = json::parse("[{\"" + k + "\":" + std::to_string(i) + ",\"lv\":\"" + std::to_string(i) + "\"}]");
      ASSERT_TRUE(r.ok);
      ASSERT_EQ(r.value[0].members().size(), 2u);
      EXPECT_EQ(r.value[0].members()[0].first.str(), k);
      EXPECT_EQ(r.value[0][k].toInt(), i);
      EXPECT_EQ(r.value[0]["lv"].toInt(), i);
    }
  };
  check();
  std::thread(check).join();
}

}  // namespace
